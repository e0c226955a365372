// The field summary's share of one speed packet of a 54-row planter with 4
// hybrids and 2 liquid products: the summary's planting step and the
// counters' step, beside
// adding the same figures to a pass message through its setters in one
// loop (goal: at most 2x). And the summary's publication with the running
// pass added (the 60 s auto-save of a 54-row summary) beside serialising
// the same message (goal: at most 1.5x). Items are speed packets and
// publications.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/field_summary/counters.h"
#include "dataproc/field_summary/field_summary.h"
#include "dataproc/field_summary/summary_outputs.h"
#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "packets/population_status.h"

namespace {

// Measures two pairs: a planting step against plain message setters, and a publication against
// plain serialising. SummaryPlanting is the shared fixture: it holds one configuration snapshot,
// one location record, and the population and product figures, and feeds them to a FieldSummary
// and a Counters that report to the same SummaryBenchOutputs. The setter benchmark repeats the
// fixture's figures by hand (34000 population, 10 seeds a row, 7.3 ft, 0.5 of each liquid), so a
// change on one side has to be made on the other to keep the pair comparable. The serialising
// benchmark takes its message from the event that an auto-save leaves in the outputs.
constexpr int kSummaryRows = 54;
constexpr int kSummaryHybrids = 4;
constexpr int kSummaryLiquids = 2;
constexpr char kSummaryField[] = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Drops everything the summary sends out except the latest published event, so the cost of real
// receivers stays out of the timings.
class SummaryBenchOutputs final : public SummaryOutputs {
 public:
  void post_gui(int32_t, const void*, std::size_t) override {}
  void post_summary(std::unique_ptr<veltrin::protobuf::SummaryData>) override {}
  void show_popup(const std::string&) override {}
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override { last_event = std::move(event); }
  // A clock that moves one second per call, not with real time: the first call returns
  // 1,700,000,001. Runs therefore do not depend on the wall clock, but each extra call shifts
  // later times.
  int64_t wall_seconds() override { return ++now_s_; }
  bool demo() override { return false; }

  // BM_SummarySerialise reads its message from here; each publication replaces the one before.
  std::shared_ptr<veltrin::event::EventObject> last_event;

 private:
  int64_t now_s_ = 1'700'000'000;
};

// Builds a consistent planter: 54 rows at 30 inches are 1620 inches, which is the 135 ft width set
// here. All four hybrids are assigned to all rows, and the choice per row comes from the record's
// row_bytes.
ThreadComm::ConfigData planter_snapshot() {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(kSummaryRows);
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  config.mutable_planter()->set_effective_planter_width(135.0f);
  for (int r = 0; r < kSummaryRows; ++r) config.mutable_planter()->add_row_active(true);
  auto* crop = config.add_crop();
  for (int h = 0; h < kSummaryHybrids; ++h) {
    auto* hybrid = crop->add_seed_hybrid();
    hybrid->mutable_ryzel()->set_name("Hybrid " + std::to_string(h));
    hybrid->set_rows(veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL);
    hybrid->set_active_tank(static_cast<uint32_t>(h));
    hybrid->set_seeds_per_pound(2000.0);
    for (int r = 0; r < kSummaryRows; ++r) hybrid->add_row_active(true);
    crop->add_seed_active_index(h);
  }
  for (int k = 0; k < kSummaryLiquids; ++k) {
    config.mutable_fertility()->add_product()->set_blend_name("Liquid " + std::to_string(k));
  }
  ThreadComm::ConfigData snapshot;
  // The configuration is copied into shared ownership, so the snapshot stays valid after the local
  // message is gone.
  snapshot.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                               std::make_shared<veltrin::config::CTDependencyList>());
  snapshot.selected_field.mutable_field()->set_uuid(kSummaryField);
  return snapshot;
}

// The order of the members matters: outputs comes before summary and counters, which are
// constructed with it, and everything is initialised before the constructor body fills the inputs
// and loads the summary from the snapshot.
struct SummaryPlanting {
  SummaryPlanting() {
    population.state = 1;
    population.planter_interval_ms = 100;
    for (int r = 0; r < kSummaryRows; ++r) {
      population.row[static_cast<std::size_t>(r)].state = 1;
      population.row[static_cast<std::size_t>(r)].flags = kRowPlanting;
      population.row[static_cast<std::size_t>(r)].population = 34000.0;
      record.row_seed_counts[static_cast<std::size_t>(r)] = 10;
      // Puts row % 4 into the bits from bit 2 up: row 7 gives 3 << 2 = 12. With 54 rows, hybrids 0
      // and 1 get 14 rows each, and hybrids 2 and 3 get 13.
      record.row_bytes[static_cast<std::size_t>(r)] = static_cast<uint8_t>((r % kSummaryHybrids) << 2);
    }
    record.valid = 1;
    record.planting = 1;
    record.distance_ft = 7.3f;
    for (LiquidProductStatus& liquid : products.liquids) {
      liquid.present = true;
      liquid.rows = kSummaryRows;
      liquid.row_applying.fill(1.0f);
    }
    summary.load(snapshot, {2026, false, false});
  }

  // The modules' totals grow between speed packets.
  void dispense() {
    for (LiquidProductStatus& liquid : products.liquids) {
      liquid.volume += 0.5;
      // The shares of 54 rows add up to the 0.5 added to the product's volume, so the row totals
      // and the product total stay in step.
      for (double& row : liquid.row_volume) row += 0.5 / kSummaryRows;
    }
  }

  // One pass committed and one more step planted: a summary to publish.
  void plant_a_pass_and_a_step() {
    AreaResult increment;
    summary.update_planting(record, false, snapshot, population, products, 5.0f, increment);
    // The save has to stand between the two updates: the step before it goes into the committed
    // pass, and the step after it leaves a running pass for the publication to add.
    summary.save(snapshot, true, false, false);
    summary.update_planting(record, false, snapshot, population, products, 5.0f, increment);
  }

  SummaryBenchOutputs outputs;
  ThreadComm::ConfigData snapshot = planter_snapshot();
  FieldSummary summary{outputs};
  Counters counters{outputs};
  population_status_t population{};
  AppliedProducts products;
  LocationRecord record;
};

void BM_SummaryPlantingStep(benchmark::State& state) {
  SummaryPlanting planting;
  AreaResult increment;
  for (auto _ : state) {
    planting.dispense();
    // The same increment goes through both calls, the summary's first and then the counters', as
    // one speed packet would take them.
    planting.summary.update_planting(planting.record, false, planting.snapshot, planting.population, planting.products,
                                     5.0f, increment);
    planting.counters.update_planting(true, increment);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SummaryPlantingStep);

// Keeps a distance-weighted sum and its weight, so the mean is value / distance: one step adds
// 34000 * 7.3 = 248200 to the value and 7.3 to the distance, and their quotient is 34000 again.
void add_to(veltrin::protobuf::SummaryData_SummaryValue* value, double figure, double weight) {
  value->set_value(value->value() + figure * weight);
  value->set_distance(value->distance() + weight);
}

// The figures one planting step adds, straight into the message.
void BM_PassMessageSetters(benchmark::State& state) {
  veltrin::protobuf::SummaryData_PassData pass;
  // The repeated entries are added before the timing, so the loop updates existing entries and
  // does not grow the lists.
  for (int h = 0; h < kSummaryHybrids; ++h) pass.add_seed_hybrid();
  for (int k = 0; k < kSummaryLiquids; ++k) pass.add_liquid_product();
  for (int r = 0; r < kSummaryRows; ++r) pass.add_row();
  const double d = 7.3;
  // Feet travelled times a 2.5 ft (30 inch) row, over 43560 square feet to the acre: 18.25 /
  // 43560, about 0.00042 acres per row and 0.0226 for 54 rows.
  const double row_acres = d * 2.5 / 43560.0;
  int32_t now_s = 1'700'000'000;
  for (auto _ : state) {
    pass.set_end_time(++now_s);
    pass.set_planting_time(pass.planting_time() + 1);
    for (int r = 0; r < kSummaryRows; ++r) {
      auto* row = pass.mutable_row(r);
      add_to(row->mutable_population(), 34000.0, d);
      add_to(row->mutable_population_set_point(), 34000.0, d);
      add_to(row->mutable_population_deviation(), 0.0, d);
      auto* hybrid = pass.mutable_seed_hybrid(r % kSummaryHybrids);
      hybrid->set_seeds(hybrid->seeds() + 10);
      hybrid->set_pounds(hybrid->pounds() + 10 / 2000.0);
      hybrid->set_acres(hybrid->acres() + row_acres);
      pass.set_seeds(pass.seeds() + 10);
      pass.set_pounds(pass.pounds() + 10 / 2000.0);
    }
    add_to(pass.mutable_average()->mutable_population(), 34000.0, d);
    add_to(pass.mutable_average()->mutable_population_set_point(), 34000.0, d);
    add_to(pass.mutable_average()->mutable_population_deviation(), 0.0, d);
    add_to(pass.mutable_speed(), 5.0, d);
    pass.set_acres(pass.acres() + row_acres * kSummaryRows);
    for (int k = 0; k < kSummaryLiquids; ++k) {
      auto* liquid = pass.mutable_liquid_product(k);
      liquid->set_acres(liquid->acres() + row_acres * kSummaryRows);
      liquid->set_gallons(liquid->gallons() + 0.5);
    }
    // Makes the compiler treat the message as used, so the setters are not optimised away.
    benchmark::DoNotOptimize(pass);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PassMessageSetters);

void BM_SummaryPublication(benchmark::State& state) {
  SummaryPlanting planting;
  planting.plant_a_pass_and_a_step();
  // Nothing is planted between iterations, so every publication covers the same committed pass and
  // running step.
  for (auto _ : state) planting.summary.auto_save(planting.snapshot);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SummaryPublication);

void BM_SummarySerialise(benchmark::State& state) {
  SummaryPlanting planting;
  planting.plant_a_pass_and_a_step();
  // Must come before the parse: it publishes the event whose bytes are read back.
  planting.summary.auto_save(planting.snapshot);
  // The very message the publication serialises.
  veltrin::protobuf::SummaryData summary;
  summary.ParseFromString(
      std::dynamic_pointer_cast<veltrin::event::FieldMapSummaryDataEvent>(planting.outputs.last_event)->bytes());
  std::string bytes;
  for (auto _ : state) {
    // The string is reused and keeps its capacity, so later iterations measure serialising and not
    // allocation.
    summary.SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SummarySerialise);

}  // namespace
