// Rate control's share of a GPS fix on a 54-row kRotor planter with two
// kDose products in automatic mode over a prescription of alternating zone
// stripes, so that every record looks ahead and finds the next zone. The
// whole-fix goal (at most 0.5 ms) covers this. Items are fixes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/autoload/autoload.h"
#include "dataproc/check_strip/check_strip.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "dataproc/rate_control/rate_control.h"
#include "dataproc/vr_mode/vr_control_mode.h"
#include "packets/comm_in_srm_packets.h"
#include "support/manual_clock.h"
#include "support/striped_prescription.h"

namespace {

constexpr int kRateBenchRows = 54;
constexpr int kRateBenchProducts = 2;
constexpr uint32_t kRateBenchOrigin23 = kStripedPrescriptionOrigin23;
constexpr int64_t kRateBenchStripePx = 64;      // zone stripes north to south, at zoom 20
constexpr int64_t kRateBenchPathPx = 1024;      // the path north before it starts again
constexpr uint32_t kRateBenchStepPx23 = 8 * 4;  // 4 pixels at zoom 20 a fix

veltrin::config::ConfigRef rate_bench_config() {
  using namespace veltrin::config;
  PlanterConfig config;
  PlanterConfig_Planter* planter = config.mutable_planter();
  planter->set_num_rows(kRateBenchRows);
  planter->set_effective_row_spacing(30.0f);
  planter->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  PlanterConfig_VariableRate* rate = config.mutable_variable_rate();
  PlanterConfig_VariableRate_DriveSection* drive = rate->add_planting_drive_section();
  drive->set_state(PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  drive->add_tank()->set_default_population(34000.0);
  PlanterConfig_SwathControl* swath = config.mutable_swath_control();
  swath->set_control_style(PlanterConfig_SwathControl::CONTROL_KROTOR);
  swath->set_section_count(kRateBenchRows);
  for (int row = 0; row < kRateBenchRows; ++row) {
    planter->add_row_active(true);
    planter->add_row_y_offset((static_cast<float>(row) - (kRateBenchRows - 1) / 2.0f) * 2.5f);
    rate->add_row_section(0);
    swath->add_row_swath_section(row);
  }
  config.mutable_fertility()->set_fertility_system(PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE);
  for (int p = 0; p < kRateBenchProducts; ++p) {
    auto* product = config.mutable_fertility()->add_product();
    product->set_enabled(true);
    product->set_blend_name(std::to_string(p));
    product->set_section_count(kRateBenchRows);
    for (int row = 0; row < kRateBenchRows; ++row) product->add_row_section(row);
  }
  return ConfigRef(std::make_shared<const PlanterConfig>(config), nullptr);
}

void rate_bench_automatic(VRControlMode& mode) {
  mode.set_ln(1);
  mode.set_vr_conf(1);
  mode.set_safety();
  mode.set_rx_loaded(1);
  mode.set_loc_usable(1);
  mode.set_user_mode(2);
}

// Every row, drive section and kDose section element at its place on the
// path, heading north.
void rate_bench_place(PlanterLocationRecord& fix, uint32_t north_px23) {
  using veltrin::planting::planter_model::PlanterElementState;
  const auto place = [north_px23](PlanterElementState& e, int row) {
    e.map_x = kRateBenchOrigin23 - 8 * 256 + static_cast<uint32_t>(row) * 8 * 5;
    e.map_y = kRateBenchOrigin23 - 8 - north_px23;
    e.heading = 0.0f;
    e.speed = 5.0f;
    e.flags |= kLocationUsable;
  };
  for (int row = 0; row < kRateBenchRows; ++row) {
    place(fix.rows[row].state, row);
    for (auto& product : fix.products) place(product.rows[row].state, row);
  }
  place(fix.drive_sections[0], kRateBenchRows / 2);
}

void BM_RateControlFix(benchmark::State& state) {
  ManualClock clock;
  Autoload autoload(posting_autoload_outputs(), clock);
  CheckStrip strip(field_check_strip_status_sink(), clock);
  VRControlMode seeding("seeding"), liquid("liquid"), kdose0("kdose 1"), kdose1("kdose 2"), insecticide("insecticide");
  for (VRControlMode* mode : {&seeding, &kdose0, &kdose1}) rate_bench_automatic(*mode);
  RateControl rate(clock);
  rate.configure(rate_bench_config());
  rate.set_prescription(striped_prescription_map(kRateBenchStripePx, kRateBenchPathPx / 256 + 1),
                        striped_prescription_table());
  PlanterLocationRecord fix;
  fix.elapsed_us = 200'000;
  fix.speed_mph = 5.0f;
  fix.section_count = kRateBenchRows;
  ThreadComm::comm_in_srm_motor_control command;
  int64_t step = 0;
  int64_t next_zones = 0;
  for (auto _ : state) {
    clock.advance_us(200'000);
    rate_bench_place(fix, static_cast<uint32_t>((step++ * kRateBenchStepPx23) % (kRateBenchPathPx * 8)));
    const RateFixInputs in{
        fix, RateCommand{&command, nullptr}, {seeding, liquid, {&kdose0, &kdose1}, insecticide}, 0, autoload, 0, strip};
    const RateFixResult result = rate.update(in);
    next_zones += result.records->drives[0].next_zone != 0 ? 1 : 0;
    benchmark::DoNotOptimize(command);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["next_zone_share"] = benchmark::Counter(static_cast<double>(next_zones) /
                                                         static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}
BENCHMARK(BM_RateControlFix)->Unit(benchmark::kMicrosecond);

}  // namespace
