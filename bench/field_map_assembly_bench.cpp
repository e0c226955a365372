// Assembling field-map records at 10 Hz locations with all 29 streams
// delivering and 54 rows: every event goes through the collector's
// processEvent, and each location's dispatch pass assembles, encodes and
// hands out one record (publishing itself is left out). Counter: the time
// per record (goal: well under 1 ms). Events are built beforehand, with the
// clock paused.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/high_speed_aux_data_event.h"
#include "comm/row_bus_events.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/events/performance_data_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "fieldmap/field_map_events.h"
#include "mapping/recording/field_map_collector.h"
#include "platform/clock_source.h"
#include "syslog/system_log_entry_event.h"
#include "util/protocol_packet.h"

namespace {

using namespace veltrin::event;

constexpr int kAssemblyRows = 54;
// At 100 ms a step, one batch covers 100 seconds of planting.
constexpr int kAssemblyStepsPerBatch = 1000;
constexpr uint64_t kAssemblyStepUs = 100'000;
constexpr uint64_t kAssemblyStartUs = 1'000'000'000;
// GPS times run on a base of their own, a fixed distance from the monotonic times, and advance by
// the same step.
constexpr int64_t kAssemblyGpsStartUs = 1'500'000'000'000'000;

// The program clock follows the locations' times.
class AssemblyBenchClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now; }
  int64_t wall_us() override { return now; }
  // Set by the benchmark loop as it reaches each location; it never advances by itself.
  int64_t now = static_cast<int64_t>(kAssemblyStartUs);
};

// Counts the records instead of publishing them.
class AssemblyBenchCollector : public veltrin::subscriber::FieldMapCollector {
 public:
  explicit AssemblyBenchCollector(ClockSource& clock) : FieldMapCollector(clock) {}
  // Takes the place of publishing. The record is freed on return, so freeing it is part of the
  // measured time.
  void publishRecord(std::unique_ptr<FieldMapProtoDataEvent> record) override {
    // Sums the encoded payload sizes, from which the benchmark derives the mean record size.
    bytes += record->packet()->payload().size();
    ++records;
  }
  uint64_t records = 0;
  uint64_t bytes = 0;
};

// Builds an event whose message carries its monotonic time at the top level; other event types are
// built by hand in addAssemblyStep.
template <typename E>
std::shared_ptr<E> assemblyModule(uint64_t time) {
  auto event = std::make_shared<E>();
  event->message().set_monotonic_time_usec(time);
  return event;
}

// The events of one 100 ms step, in the order they would arrive: the
// module data first, the location last.
void addAssemblyStep(std::vector<std::shared_ptr<EventObject>>& out, uint32_t step) {
  const uint64_t time = kAssemblyStartUs + step * kAssemblyStepUs;
  const int64_t gps_time = kAssemblyGpsStartUs + static_cast<int64_t>(step * kAssemblyStepUs);
  // Module data are stamped 20 ms before their location. For step 3 the location is at
  // 1,000,300,000 and the data at 1,000,280,000.
  const uint64_t data_time = time - 20'000;

  // The seed data come in four parts with interleaved rows: part 0 holds rows 0, 4 up to 52 and
  // part 1 rows 1, 5 up to 53. Parts 0 and 1 have 14 rows each, parts 2 and 3 have 13, which makes
  // 54.
  for (uint32_t part = 0; part < 4; ++part) {
    auto seed = assemblyModule<RowSeedDataEvent>(data_time);
    // All four parts and the row-unit event below carry the same number, starting at 1. Change
    // them together, or the two kinds of data no longer match.
    seed->message().set_sequence_number(step + 1);
    seed->message().set_source_index(part);
    for (int row = static_cast<int>(part); row < kAssemblyRows; row += 4) {
      auto* details = seed->message().add_row();
      details->set_planter_row(row);
      details->set_seed_pulses(12 + row % 3);
      details->set_skips(row % 2);
      details->set_spacing_sri_x10(900 + row);
    }
    out.push_back(seed);
  }
  auto rows = assemblyModule<RowUnitDataEvent>(data_time);
  rows->message().set_sequence_number(step + 1);
  for (int row = 0; row < kAssemblyRows; ++row) {
    auto* details = rows->message().add_row();
    details->set_planter_row(row);
    details->set_down_force_average_lbs(120.0f + static_cast<float>(row));
    for (int sample = 0; sample < 4; ++sample) details->add_down_force_minimum_lbs(80 + sample);
  }
  out.push_back(rows);
  // Stamped 1 us after the row-unit data and queued right behind them.
  out.push_back(std::make_shared<RowUnitDataDoneEvent>(data_time + 1));

  // Its time sits inside the data1 submessage, so assemblyModule cannot build it.
  auto lintrel = std::make_shared<LintrelModuleDataEvent>();
  lintrel->message().mutable_data1()->set_monotonic_time_usec(data_time);
  out.push_back(lintrel);
  out.push_back(assemblyModule<NimbrelDataEvent>(data_time));
  out.push_back(assemblyModule<LiftForceDataEvent>(data_time));
  out.push_back(assemblyModule<SrmDataEvent>(data_time));
  out.push_back(assemblyModule<kRotorDataEvent>(data_time));
  out.push_back(assemblyModule<InsecticideDataEvent>(data_time));
  out.push_back(assemblyModule<VelloxDataEvent>(data_time));
  out.push_back(assemblyModule<kDoseDataEvent>(data_time));
  out.push_back(assemblyModule<wPrismDataEvent>(data_time));
  out.push_back(assemblyModule<RowLiquidDataEvent>(data_time));

  // Carries both time bases, and its GPS time equals the one given to this step's location.
  auto planting = std::make_shared<PlantingDataEvent>(static_cast<int64_t>(data_time), gps_time - 20'000);
  planting->message().mutable_population()->set_average(34000 + step % 100);
  out.push_back(planting);
  // Processed figures come from every tenth sequence.
  if ((step + 1) % 10 == 0) {
    out.push_back(std::make_shared<ProcessedSeedDataEvent>(static_cast<int64_t>(data_time)));
    out.push_back(std::make_shared<ProcessedRowUnitDataEvent>(static_cast<int64_t>(data_time)));
  }
  out.push_back(std::make_shared<DiagnosticDataEvent>(static_cast<int64_t>(data_time)));
  out.push_back(std::make_shared<WheelForceDataEvent>(static_cast<int64_t>(data_time)));
  out.push_back(std::make_shared<WeightMgmtAppliedForceDataEvent>(static_cast<int64_t>(data_time)));
  out.push_back(assemblyModule<LiveSeedDataEvent>(data_time));
  out.push_back(assemblyModule<AccelAndGyroDataEvent>(data_time));
  out.push_back(assemblyModule<HighSpeedAuxDataEvent>(data_time));
  out.push_back(assemblyModule<FirmerDataEvent>(data_time));
  out.push_back(assemblyModule<RetrovelDataEvent>(data_time));
  out.push_back(assemblyModule<FlowReducerDataEvent>(data_time));
  out.push_back(assemblyModule<BlowerControlDataEvent>(data_time));
  out.push_back(std::make_shared<PerformanceDataEvent>(static_cast<int64_t>(data_time)));
  auto entry = std::make_shared<SystemLogEntryEvent>();
  // A new id each step makes every log entry a distinct one.
  entry->message().set_internal_id(step);
  entry->message().set_start_time_since_startup(static_cast<int64_t>(data_time));
  out.push_back(entry);

  auto location = std::make_shared<SystemLocationDataEvent>(false);
  location->message().set_monotonic_time_usec(time);
  location->message().mutable_gps()->set_gps_time_usec(gps_time - 20'000);
  // Must agree with kAssemblyStepUs: 100 ms between locations is 10 Hz.
  location->message().mutable_gps()->set_data_frequency(10);
  out.push_back(location);
}

// Each iteration builds a batch of 1,000 steps with the timing paused, feeds it to a new collector
// with the timing running, then pauses again to add up the results and free everything.
void BM_FieldMapAssembly(benchmark::State& state) {
  uint64_t records = 0;
  uint64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Row-unit data are matched to the seed data by sequence number.
    std::vector<std::shared_ptr<EventObject>> events{std::make_shared<FieldMapFormatEvent>(0, 0, 1)};
    for (uint32_t step = 0; step < kAssemblyStepsPerBatch; ++step) addAssemblyStep(events, step);
    // A new clock and collector per batch, because the event times start over each time. The clock
    // is declared first so that it outlives the collector, which was given a reference to it.
    AssemblyBenchClock clock;
    auto collector = std::make_unique<AssemblyBenchCollector>(clock);
    state.ResumeTiming();

    for (const std::shared_ptr<EventObject>& event : events) {
      if (const auto* location = dynamic_cast<const SystemLocationDataEvent*>(event.get())) {
        // The clock moves just before the location is processed. Module events therefore run with
        // the clock at the previous location: step 1 data stamped 1,000,080,000 are handled at
        // 1,000,000,000.
        clock.now = static_cast<int64_t>(location->message().monotonic_time_usec());
      }
      collector->processEvent(event);
    }

    state.PauseTiming();
    // The totals are read before the reset below destroys the collector that holds them.
    records += collector->records;
    bytes += collector->bytes;
    // The collector and the events are freed while the timing is paused, so their teardown is not
    // charged to the records.
    collector.reset();
    events.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(records));
  // A rate counter divides the records by the elapsed seconds, and inverting it gives seconds per
  // record. For example, 1,000 records in 0.02 s give 0.00002, which the console shows as 20u.
  state.counters["us_per_record"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
  // Guards against dividing by zero when no record came out.
  state.counters["bytes_per_record"] = records ? static_cast<double>(bytes) / static_cast<double>(records) : 0.0;
}
BENCHMARK(BM_FieldMapAssembly)->Unit(benchmark::kMillisecond);

}  // namespace
