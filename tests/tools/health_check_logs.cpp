// Writes the CSV logs of the kRotor health checks into the folder given:
// a No Load run on a two-tank planter, a Full Load run on a one-tank
// planter and an insecticide run, each of four rows answering with sound
// readings on a simulated clock; an insecticide calibration run of rows 5
// and 10 of twelve, both answering; then the Lintrel test log of a power,
// stability, wiring and orientation run on two modules. The end-to-end
// checks read them back.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <vector>

#include "dataproc/health_checks/krotor_insecticide_calibration_test.h"
#include "dataproc/health_checks/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor_voltage_current_test.h"
#include "dataproc/health_checks/lintrel_orientation_test.h"
#include "dataproc/health_checks/lintrel_power_test.h"
#include "dataproc/health_checks/lintrel_stability_test.h"
#include "dataproc/health_checks/lintrel_wiring_test.h"
#include "support/health_check_run.h"
#include "support/lintrel_check_run.h"

namespace {

constexpr int kRows = 4;
constexpr int64_t kLongestRunUs = 60'000'000;

template <typename Test>
void feed_rows(Test& test, const system_info_data& info, uint8_t device, const float (&rps)[2]) {
  test.update_state(kAutoloadHeld, info);
  const double speed = rps[test.stage() <= Test::kData1 ? 0 : 1];
  for (int row = 0; row < kRows; ++row) {
    for (const HighSpeedSample& sample : sound_drive_samples(static_cast<uint16_t>(row + 1), device, speed)) {
      test.process_srm_high_speed_data(sample, info);
    }
  }
}

void run_krotor(ManualClock& clock, const system_info_data& info, uint32_t type,
                veltrin::config::PlanterConfig_Planter::DriveSystem drive) {
  RecordingHealthCheckOutputs outputs;
  KRotorVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(krotor_health_check_planter(kRows, drive)), type);
  const float rps[2] = {30.0f, 80.0f};
  run_health_check(test, clock, info, kLongestRunUs, [&] {
    const bool tank_2 = !outputs.requests.empty() && outputs.requests.back().device_mask == 2;
    feed_rows(test, info, tank_2 ? 10 : 9, rps);
  });
}

void run_insecticide(ManualClock& clock, const system_info_data& info) {
  RecordingHealthCheckOutputs outputs;
  KRotorInsecticideVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(insecticide_health_check_planter({true, true, true, true})));
  run_health_check(test, clock, info, kLongestRunUs,
                   [&] { feed_rows(test, info, 11, KRotorInsecticideVoltageCurrentTest::kTargetRps); });
}

void run_insecticide_calibration(ManualClock& clock) {
  constexpr int kCalibrationRows = 12;
  RecordingHealthCheckOutputs outputs;
  KRotorInsecticideCalibrationTest test(clock, outputs);
  auto planter = insecticide_health_check_planter(std::vector<bool>(kCalibrationRows, true));
  planter.mutable_insecticide()->mutable_section(0)->mutable_product()->set_name("Bugbane");
  const auto info = health_check_info(kCalibrationRows);
  tick_health_check(test, clock, *info, 0);
  std::array<uint8_t, 54> rows{};
  rows[4] = rows[9] = 1;
  test.start_test(health_check_config(planter), rows);
  for (int64_t elapsed = 0; elapsed <= kLongestRunUs && test.state() == KRotorInsecticideCalibrationTest::ACTIVE;
       elapsed += kHealthCheckTickUs) {
    for (const uint16_t module : {5, 10}) {
      test.process_srm_high_speed_data(high_speed_sample(module, 11, {kHighSpeedSpeed, 320, 320}, {}, 1), *info);
    }
    tick_health_check(test, clock, *info, 0);
  }
}

// Ticks the check every 50 ms until it is in state; at most ten minutes.
template <typename Check>
void run_lintrel_check(Check& check, ManualClock& clock, int state) {
  for (int tick = 0; tick < 12'000 && check.state() != state; ++tick) {
    clock.advance_us(50'000);
    check.update_state();
  }
}

void run_lintrel(ManualClock& clock) {
  using Swath = veltrin::config::PlanterConfig_SwathControl;
  RecordingHealthCheckOutputs outputs;
  FakeLintrelInputs inputs;
  inputs.present = {true, true};
  inputs.readings = {sound_lintrel_reading(), sound_lintrel_reading()};
  inputs.hardware_ids = {1, 2};
  inputs.drives[0] = {2.0f, 0.1f, 2.5f, 30.0f};
  inputs.drives[1] = {2.0f, 0.2f, -1.5f, 45.0f};
  LintrelTestHolder results(outputs);
  const LintrelCheckContext context{clock, outputs, inputs, results};
  auto planter = lintrel_planter(kRows, {1, 1});
  set_lintrel_swath(planter, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, {0, 1, 2, 3}, kRows);
  for (const int drive : {0, 0, 1, 1}) planter.mutable_variable_rate()->add_row_section(drive);
  const veltrin::config::ConfigRef config = health_check_config(planter);

  LintrelPowerTest power(context);
  power.start_test(config);
  power.process_variable_rate_state(lintrel_vr_state(true));
  run_lintrel_check(power, clock, 19);
  LintrelStabilityTest stability(context);
  stability.start_test(config);
  run_lintrel_check(stability, clock, 10);
  LintrelWiringTest wiring(context);
  wiring.start_test(config);
  run_lintrel_check(wiring, clock, 14);
  LintrelOrientationTest orientation(context);
  orientation.start_test(config);
  orientation.process_speed(5.0f);
  run_lintrel_check(orientation, clock, 3);
  orientation.process_speed(0.0f);
  run_lintrel_check(orientation, clock, 6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  ::mkdir("data", 0755);
  ManualClock clock(1'000'000, 1'700'000'000'000'000);
  const auto info = health_check_info(kRows);
  run_krotor(clock, *info, 0, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  run_krotor(clock, *info, 1, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  run_insecticide(clock, *info);
  run_insecticide_calibration(clock);
  run_lintrel(clock);
  return 0;
}
