// Writes the CSV logs of the kRotor health checks into the folder given:
// a No Load run on a two-tank planter, a Full Load run on a one-tank
// planter and an insecticide run, each of four rows answering with sound
// readings on a simulated clock; an insecticide calibration run of rows 5
// and 10 of twelve, both answering; then the Lintrel test log of a power,
// stability, wiring and orientation run on two modules; then the Kalvorn
// module tests' logs of a run of each, four modules answering and one
// present module silent; then the Vellox log of a run of four rows; then
// the system voltage/current log of a two-tank Kalvorn and Vellox planter
// of four rows and the PDM module. The end-to-end checks read them back.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <vector>

#include "dataproc/health_checks/kalvorn/kalvorn_tests.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_calibration_test.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_voltage_current_test.h"
#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"
#include "dataproc/health_checks/lintrel/lintrel_orientation_test.h"
#include "dataproc/health_checks/lintrel/lintrel_power_test.h"
#include "dataproc/health_checks/lintrel/lintrel_stability_test.h"
#include "dataproc/health_checks/lintrel/lintrel_wiring_test.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "support/health_check_run.h"
#include "support/lintrel_check_run.h"
#include "packets/dc_srm_packets.h"

namespace {

constexpr int kRows = 4;
// One minute of simulated time, in microseconds: the limit given to the runs, so that a check that
// never finishes cannot loop forever.
constexpr int64_t kLongestRunUs = 60'000'000;

// One tick's input for a drive check: its state is updated first, then every row's samples are fed
// for the stage that results. Stages up to kData1 get the first speed and later ones the second,
// which relies on the order of the stage values. Rows count from 0 and modules from 1, so row 0
// answers as module 1.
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
    // The simulated drives follow the check's own requests: once the latest one has device mask 2,
    // the rows answer as device 10, otherwise as device 9. The empty test comes first because
    // back() on an empty list is undefined, and until a request is made device 9 answers.
    const bool tank_2 = !outputs.requests.empty() && outputs.requests.back().device_mask == 2;
    feed_rows(test, info, tank_2 ? 10 : 9, rps);
  });
}

void run_insecticide(ManualClock& clock, const system_info_data& info) {
  RecordingHealthCheckOutputs outputs;
  KRotorInsecticideVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(insecticide_health_check_planter({true, true, true, true})));
  // The speeds come from the check's own targets, so the readings stay in step with them if the
  // targets change.
  run_health_check(test, clock, info, kLongestRunUs,
                   [&] { feed_rows(test, info, 11, KRotorInsecticideVoltageCurrentTest::kTargetRps); });
}

void run_insecticide_calibration(ManualClock& clock) {
  constexpr int kCalibrationRows = 12;
  RecordingHealthCheckOutputs outputs;
  KRotorInsecticideCalibrationTest test(clock, outputs);
  auto planter = insecticide_health_check_planter(std::vector<bool>(kCalibrationRows, true));
  planter.mutable_insecticide()->mutable_section(0)->mutable_product()->set_name("Bugbane");
  // Twelve rows need their own system information; the one main shares among the other drive runs
  // is built for four.
  const auto info = health_check_info(kCalibrationRows);
  tick_health_check(test, clock, *info, 0);
  std::array<uint8_t, 54> rows{};
  // The array counts from 0, so entries 4 and 9 select rows 5 and 10, the same two modules that
  // answer in the loop below. The other entries stay 0.
  rows[4] = rows[9] = 1;
  test.start_test(health_check_config(planter), rows);
  // Ends as soon as the check leaves ACTIVE, or after kLongestRunUs if it never does.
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
  // The clock moves before each update, so every update sees 50 ms more than the last; 12,000 of
  // them make 600 s. Running out of ticks is not reported, and the caller simply goes on to its
  // next step.
  for (int tick = 0; tick < 12'000 && check.state() != state; ++tick) {
    clock.advance_us(50'000);
    check.update_state();
  }
}

// Runs four checks one after the other on the same clock, inputs and results holder, so each adds
// to what the earlier ones left in the holder. The state number passed to run_lintrel_check
// belongs to that check's own class and cannot be carried over to another.
void run_lintrel(ManualClock& clock) {
  using Swath = veltrin::config::PlanterConfig_SwathControl;
  RecordingHealthCheckOutputs outputs;
  FakeLintrelInputs inputs;
  // Presence, readings, hardware ids and drives are matched by index, so entry 0 of each describes
  // the first module and entry 1 the second.
  inputs.present = {true, true};
  inputs.readings = {sound_lintrel_reading(), sound_lintrel_reading()};
  inputs.hardware_ids = {1, 2};
  inputs.drives[0] = {2.0f, 0.1f, 2.5f, 30.0f};
  inputs.drives[1] = {2.0f, 0.2f, -1.5f, 45.0f};
  LintrelTestHolder results(outputs);
  // The context ties together objects of this function, so they are declared before it and outlive
  // the checks that use it.
  const LintrelCheckContext context{clock, outputs, inputs, results};
  auto planter = lintrel_planter(kRows, {1, 1});
  set_lintrel_swath(planter, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, {0, 1, 2, 3}, kRows);
  // One entry per row, in row order: rows 0 and 1 belong to drive 0, rows 2 and 3 to drive 1.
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
  // The orientation check needs a drive and then a stop: the speed stays at 5 until state 3 is
  // reached, and only then drops to 0 for the rest of the run.
  orientation.process_speed(5.0f);
  run_lintrel_check(orientation, clock, 3);
  orientation.process_speed(0.0f);
  run_lintrel_check(orientation, clock, 6);
}

// Modules 1 to 4 answer running, then done with sound voltages.
template <typename Test, typename Answer>
void run_kalvorn(Test& test, ManualClock& clock, const system_info_data& info, std::vector<int32_t> values,
                 Answer answer) {
  // Five rows are planned but only modules 1 to 4 answer below, which leaves module 5 as the
  // silent one.
  auto planter = krotor_health_check_planter(kRows + 1);
  planter.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  // The loop includes kRows, so each of the five planter rows gets its flag.
  for (int row = 0; row <= kRows; ++row) planter.mutable_kalvorn()->add_row_enabled(true);
  test.start_test(health_check_config(planter), values);
  tick_health_check(test, clock, info);
  tick_health_check(test, clock, info);
  // The status is the outer loop, so all four modules have reported running before the first one
  // reports done.
  for (const int status : {1, 2}) {
    for (int module = 1; module <= kRows; ++module) answer(module, status);
  }
}

void run_kalvorn_tests(ManualClock& clock) {
  RecordingHealthCheckOutputs outputs;
  auto info = health_check_info(kRows + 1);
  // Fills entries 0 to 5: the five row modules and entry 0. The silent module is included, so it
  // counts as present although it never answers.
  for (int module = 0; module <= kRows + 1; ++module) info->srm_features[static_cast<std::size_t>(module)][0] = 0x01;
  // Both force tests take the same packet type, so they share this answer and differ only in the
  // method it is handed to.
  auto force_answer = [](int module, int status) {
    ThreadComm::DcSrmForceTestResponsePacket packet{};
    packet.module = static_cast<uint8_t>(module);
    packet.data[0] = 1;
    packet.data[1] = static_cast<uint8_t>(status);
    packet.data[2] = 50;
    return packet;
  };
  KalvornAppliedForceTest applied_force(clock, outputs);
  // run_kalvorn knows only module and status; the lambda builds the packet and calls the method of
  // the test at hand, which lets one driver serve three tests with different responses.
  run_kalvorn(applied_force, clock, *info, {1500, 10, 5, 2}, [&](int module, int status) {
    applied_force.process_applied_force_response(force_answer(module, status), *info);
  });
  KalvornAdvancedAppliedForceTest advanced(clock, outputs);
  run_kalvorn(advanced, clock, *info, {2000, 25}, [&](int module, int status) {
    advanced.process_advanced_applied_force_response(force_answer(module, status), *info);
  });
  KalvornVoltageCurrentTest voltage_current(clock, outputs);
  run_kalvorn(voltage_current, clock, *info, {1000, 8, 12}, [&](int module, int status) {
    ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet{};
    packet.module = static_cast<uint8_t>(module);
    packet.status = static_cast<uint8_t>(status);
    // The off voltage differs by module, so the log's rows can be told apart: module 3 reports
    // 1303, that is 13.03 V, while the on voltage is 12.50 V for all.
    packet.off_x100 = static_cast<uint16_t>(1300 + module);
    packet.on_x100 = 1250;
    voltage_current.process_voltage_current_response(packet, *info);
  });
}

// Rows 0 to 3 on modules 1 to 4, each answering with sound belt readings.
void run_vellox(ManualClock& clock) {
  RecordingHealthCheckOutputs outputs;
  auto info = health_check_info(kRows);
  info->feature_status[4] = 0x02;
  for (int row = 0; row < kRows; ++row) {
    // row_srm is indexed by row and holds a module number, while srm is indexed by module number.
    // Row 0 thus maps to module 1, and entry 1 of srm is marked active.
    info->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
    info->srm[static_cast<std::size_t>(row + 1)].periph_state = PERIPH_ACTIVE;
  }
  VelloxVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(krotor_health_check_planter(kRows)), *info);
  // The tick limit ends the loop if the check stays active.
  for (int tick = 0; tick < 2000 && test.state() == VelloxState::Active; ++tick) {
    tick_health_check(test, clock, *info, 0);
    // Read after the tick, so the samples fit the stage the check has just entered. From kPreData2
    // on the current reading rises from 20 to 150; this too relies on the order of the stages.
    const bool fast = test.stage() >= VelloxVoltageCurrentTest::kPreData2;
    for (int row = 0; row < kRows; ++row) {
      const auto module = static_cast<uint16_t>(row + 1);
      // A sample has room for two kinds of reading, so each module sends two: voltage with
      // current, then duty cycle with speed.
      test.process_srm_high_speed_data(
          high_speed_sample(module, 12, {kHighSpeedVoltage, 520, 524}, {kHighSpeedCurrent, static_cast<uint16_t>(fast ? 150 : 20), 0}), *info);
      test.process_srm_high_speed_data(
          high_speed_sample(module, 12, {kHighSpeedDutyCycle, 200, 210}, {kHighSpeedSpeed, 900, 910}), *info);
    }
  }
}

// Rows 0 to 3 on modules 1 to 4 and module 0 in the PDM, every device
// answering each tick.
void run_system(ManualClock& clock) {
  RecordingHealthCheckOutputs outputs;
  auto info = health_check_info(kRows);
  info->feature_status[4] = 0x02;
  for (int row = 0; row < kRows; ++row) info->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
  veltrin::config::PlanterConfig planter =
      krotor_health_check_planter(kRows, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM);
  planter.mutable_down_force()->set_down_force_system(veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  SystemVoltageCurrentTest test(clock, outputs);
  test.start_test(health_check_config(planter), *info);
  run_health_check(test, clock, *info, kLongestRunUs, [&] {
    // Asked anew on every tick, because the record's tank index can change during the run and the
    // drives must then answer as the other tank's device.
    const uint8_t drive = test.record().tank_index == 0 ? SystemVoltageCurrentTest::kTank1Device
                                                        : SystemVoltageCurrentTest::kTank2Device;
    for (int row = 0; row < kRows; ++row) {
      const auto module = static_cast<uint16_t>(row + 1);
      for (const uint8_t device : {SystemVoltageCurrentTest::kVelloxDevice, drive}) {
        test.process_srm_high_speed_data(high_speed_sample(module, device, {kHighSpeedVoltage, 520, 540}, {}, 1), *info);
      }
    }
    // Starts at 0 and includes kRows, giving five answers: position 0 is the PDM module and 1 to 4
    // are the row modules.
    for (int position = 0; position <= kRows; ++position) {
      ThreadComm::DcSrmVoltageCurrentTestResponsePacket answer{};
      answer.module = static_cast<uint8_t>(position);
      answer.off_x100 = 1300;
      answer.on_x100 = 1250;
      test.process_srm_voltage_current_response(answer);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  // The folder is entered before anything is written, so the data folder made below, like other
  // relative paths, lands inside it. The argument count is tested first, so argv[1] is used only
  // when it was given.
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  ::mkdir("data", 0755);
  // One clock serves all runs and is never set back, so each run starts at the time the one before
  // it ended. Its start values are fixed rather than taken from the system.
  ManualClock clock(1'000'000, 1'700'000'000'000'000);
  // Shared read-only by the first three runs; the later ones build their own because they need
  // other row counts or change its fields.
  const auto info = health_check_info(kRows);
  run_krotor(clock, *info, 0, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  run_krotor(clock, *info, 1, veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  run_insecticide(clock, *info);
  run_insecticide_calibration(clock);
  run_lintrel(clock);
  run_kalvorn_tests(clock);
  run_vellox(clock);
  run_system(clock);
  // Status 0 means that the runs were driven to their end or limit, not that the checks passed;
  // the logs tell that.
  return 0;
}
