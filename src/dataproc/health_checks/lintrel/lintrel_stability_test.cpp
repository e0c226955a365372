/*
 * Runs the motor stability check as a state machine that advances when a test is started or
 * stopped and on each variable-rate report. State 1 sets up, 2 waits for the drives to settle,
 * then 3 measures a subtest and 4 moves to the next until none is left. States 5 to 9 end the run,
 * leaving it in 10 when completed or 11 otherwise. Planter control gets a new speed for each
 * subtest, and the drive figures are read once, as the subtest ends. The same record carries live
 * progress to the GUI and, on completion, the stored result.
 */
#include "dataproc/health_checks/lintrel/lintrel_stability_test.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"
#include "options/options.h"
#include "packets/gui_packets.h"

namespace {

using StabilityDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int64_t kStabilitySettleUs = 4'000'000;
// Counted from the start of each subtest, so a motor still at rest in the first five seconds is
// not marked.
constexpr int64_t kStabilityStallCheckUs = 5'000'000;
// In percent: the figure is multiplied by 100 before the comparison, so the limit corresponds to
// 0.5.
constexpr float kStabilityMaxPercent = 50.0f;
constexpr float kStabilityMaxAverageError = 50.0f;
constexpr float kStabilityMaxAbsoluteError = 500.0f;
constexpr double kStabilitySquareFeetPerAcre = 43560.0;
constexpr double kStabilityMphPerFootPerSecond = 0.6818182;
constexpr double kStabilityLengthMargin = 1.5;
// Keeps the scaled ratio within uint32_t, whose maximum is about 4.29e9, before the cast.
constexpr float kStabilityMaxGearX100 = 1e9f;
// A day: beyond any real subtest, within the 64-bit microseconds.
constexpr double kStabilityMaxLengthUs = 86'400e6;

bool stability_seeding_with_tank(const StabilityDriveSection& drive) {
  return drive.state() == StabilityDriveSection::VR_DRIVE_STATE_SEEDING && drive.tank_size() > 0;
}

}  // namespace

void LintrelStabilityTest::start_test(const veltrin::config::ConfigRef& config) {
  // A start during a run is ignored apart from the tick, so a running test keeps the configuration
  // it began with.
  if (lnm_present(0) && (state_ == 0 || state_ == 10 || state_ == 11)) {
    config_ = config;
    state_ = 1;
  }
  update_state();
}

void LintrelStabilityTest::stop_test() {
  // The tick that follows runs _finish at once, so the state is already 11 when the call returns.
  state_ = 6;
  update_state();
}

void LintrelStabilityTest::process_variable_rate_state(const ThreadComm::DcVrReportPacket&) { update_state(); }

void LintrelStabilityTest::update_state() {
  const int64_t now = now_us();
  if (take_state_change(now)) {
    // _finish sets state 10 after this check, so completion is recorded on a later tick.
    if (state_ == 10) record_completion();
    LINTREL_LOG("LNM Stability Test:  state -> %d", state_);
  }
  switch (state_) {
    case 1:
      _start();
      break;
    case 2:
      if (in_state_us(now) >= kStabilitySettleUs) {
        state_ = 3;
        record_.test_state = 2;
        record_.percent_complete = 0;
      }
      break;
    case 3:
      _run_subtest(now);
      break;
    case 4:
      _next_subtest();
      break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      _finish();
      break;
    default:
      // States 10 to 12 rest here until a new start; anything higher falls back to idle.
      if (state_ > 12) {
        state_ = 0;
        record_.test_state = 0;
      }
      break;
  }
  _send_data_to_gui();
}

void LintrelStabilityTest::_start() {
  record_.clear();
  // Starts as passed and is only ever lowered during the run, so one bad motor in one subtest
  // fails the test.
  record_.test_passed = 1;
  record_.test_date = wall_s();
  clutches_commanded_ = false;
  // lengthen_subtests only raises lengths, so without this reset a run would inherit those of the
  // previous one.
  lengths_us_ = kDefaultLengthsUs;
  const auto& drives = veltrin::config::active_drive_sections(planter_config());
  for (int i = 0; i < drives.size() && i < kLintrelDriveMotors; ++i) {
    const StabilityDriveSection& drive = drives.Get(i);
    if (drive.state() != StabilityDriveSection::VR_DRIVE_STATE_DISABLED) ++record_.drive_motor_count;
    if (drive.state() == StabilityDriveSection::VR_DRIVE_STATE_SEEDING) lengthen_subtests(drive);
  }
  for (int s = 0; s < kLintrelStabilitySubtests; ++s) {
    LINTREL_LOG("LNM Stability Test:  subtest %d length:  %" PRId64, s, lengths_us_[static_cast<std::size_t>(s)]);
  }
  if (!lnm_present(0)) {
    LINTREL_LOG("LNM Stability Test:  no LNMs are present");
    state_ = 9;
    return;
  }
  if (record_.drive_motor_count == 0) {
    LINTREL_LOG("LNM Stability Test:  no drive motors are present");
    state_ = 9;
    return;
  }
  if (swath_sections_configured()) {
    // Remembered in clutches_commanded_ so that _finish sets the outputs back to 1 even after a
    // cancel.
    _send_clutches(0);
    clutches_commanded_ = true;
  }
  post_start(kCode, kSubtestSpeedsMph[0]);
  record_.test_state = 1;
  state_ = 2;
}

// Long enough for 50 seeds (200 when a seed is fewer than 10 encoder
// pulses) at each subtest's speed, with half as much again.
void LintrelStabilityTest::lengthen_subtests(const StabilityDriveSection& drive) {
  const double spacing_in = planter_config().planter().effective_row_spacing();
  // Each of these is a divisor below or leads to one; with any missing, the default lengths stay.
  if (drive.tank_size() == 0 || drive.tank(0).default_population() <= 0 || drive.seeds_per_revolution() == 0 ||
      spacing_in <= 0) {
    return;
  }
  // A damaged gear ratio (negative, not a number, beyond reach) counts as 0.
  const float gear_x100_float = drive.gear_ratio() * 100.0f;
  const uint32_t gear_x100 = std::isfinite(gear_x100_float) && gear_x100_float > 0
                                 ? static_cast<uint32_t>(std::min(gear_x100_float, kStabilityMaxGearX100))
                                 : 0;
  // Adding 50 rounds to the nearest pulse. A ratio of 2.5, 360 pulses and 30 seeds give 250 * 360
  // / 30 = 3000, then 3050 / 100 = 30 pulses per seed, so 50 seeds are enough.
  const uint32_t pulses_per_seed =
      (gear_x100 * drive.encoder_pulses_per_rev() / drive.seeds_per_revolution() + 50) / 100;
  const double seeds = pulses_per_seed < 10 ? 200.0 : 50.0;
  // Area per seed divided by row width: 43560 / 32000 / (30 / 12) is 0.5445 feet. At 5 mph, 7.33
  // feet per second, 50 seeds take 3.71 s, or 5.57 s with the margin.
  const double feet_per_seed = kStabilitySquareFeetPerAcre / drive.tank(0).default_population() / (spacing_in / 12.0);
  for (int s = 0; s < kLintrelStabilitySubtests; ++s) {
    const double feet_per_second = kSubtestSpeedsMph[static_cast<std::size_t>(s)] / kStabilityMphPerFootPerSecond;
    const double length = seeds * feet_per_seed / feet_per_second * 1'000'000.0 * kStabilityLengthMargin;
    int64_t& current = lengths_us_[static_cast<std::size_t>(s)];
    // Keeps the longest need over all seeding drives, so the slowest one sets the length.
    if (length > static_cast<double>(current)) {
      current = static_cast<int64_t>(std::min(length, kStabilityMaxLengthUs));
    }
  }
}

void LintrelStabilityTest::_run_subtest(int64_t now) {
  const int subtest = std::clamp(record_.active_subtest, 0, kLintrelStabilitySubtests - 1);
  const int64_t elapsed = in_state_us(now);
  const int64_t length = lengths_us_[static_cast<std::size_t>(subtest)];
  // Must come before record_subtest, which relies on the stall marks, including those made on this
  // last tick.
  if (elapsed >= kStabilityStallCheckUs) check_stalls();
  record_.percent_complete =
      length == 0 ? 0 : static_cast<int32_t>(std::clamp<int64_t>(elapsed * 100 / length, 0, 100));
  if (elapsed < length) return;
  record_subtest(subtest);
  state_ = 4;
}

void LintrelStabilityTest::check_stalls() {
  const auto& drives = veltrin::config::active_drive_sections(planter_config());
  bool any_turning = false;
  for (int j = 0; j < drives.size() && j < kLintrelDriveMotors; ++j) {
    if (!stability_seeding_with_tank(drives.Get(j))) continue;
    if (opt::x86 || inputs().drive_figures(j).speed > 0) {
      any_turning = true;
      continue;
    }
    // The mark lasts until the next _start clears the record, so a motor that stalls once is also
    // skipped in later subtests.
    int32_t& stalled = record_.drive_motor_stalled[static_cast<std::size_t>(j)];
    if (stalled == 0) {
      LINTREL_LOG("LNM Stability Test %d Motor %d stalled", record_.active_subtest, j);
      stalled = 1;
    }
  }
  if (!any_turning) LINTREL_LOG("LNM Stability Test:  all motors stalled");
}

void LintrelStabilityTest::record_subtest(int subtest) {
  const auto& drives = veltrin::config::active_drive_sections(planter_config());
  const auto s = static_cast<std::size_t>(subtest);
  for (int j = 0; j < kLintrelDriveMotors; ++j) {
    const auto at = static_cast<std::size_t>(j);
    const bool seeding = j < drives.size() && drives.Get(j).state() == StabilityDriveSection::VR_DRIVE_STATE_SEEDING;
    // A drive that is not seeding is just left untested, while a seeding drive that stalled also
    // fails the test.
    if (!seeding || record_.drive_motor_stalled[at] != 0) {
      record_.drive_motor_tested[at] = 0;
      if (seeding) record_.test_passed = 0;
      continue;
    }
    const LintrelDriveFigures figures = inputs().drive_figures(j);
    record_.drive_motor_tested[at] = 1;
    float& stability = record_.stability[at][s];
    float& average_error = record_.average_error[at][s];
    float& absolute_error = record_.absolute_error[at][s];
    stability = figures.stability * 100.0f;
    average_error = figures.average_error;
    absolute_error = figures.absolute_error;
    // Values exactly at a limit pass.
    if (stability > kStabilityMaxPercent || average_error > kStabilityMaxAverageError ||
        absolute_error > kStabilityMaxAbsoluteError) {
      record_.test_passed = 0;
    }
    LINTREL_LOG("LNM Stability Test %d Motor %d:  %.3f %.3f %.3f", subtest, j, static_cast<double>(stability),
                static_cast<double>(average_error), static_cast<double>(absolute_error));
  }
}

void LintrelStabilityTest::_next_subtest() {
  ++record_.active_subtest;
  record_.percent_complete = 0;
  if (record_.active_subtest >= kLintrelStabilitySubtests) {
    state_ = 5;
    return;
  }
  // Subtests 0 and 1 run with the clutch outputs at 0; from index 2 on they are at 1.
  if (record_.active_subtest == 2 && lnm_present(0) && record_.drive_motor_count > 0 && swath_sections_configured()) {
    _send_clutches(1);
  }
  post_start(kCode, kSubtestSpeedsMph[static_cast<std::size_t>(record_.active_subtest)]);
  state_ = 3;
}

void LintrelStabilityTest::_finish() {
  // Without a module or a drive the run never started planter control.
  if (state_ != 9) post_stop(kCode);
  if (clutches_commanded_) _send_clutches(1);
  if (state_ == 5) {
    post_result_event(record_.test_passed == 1 ? "Motor: Passed" : "Motor: Failed");
    record_.test_state = 3;
    state_ = 10;
    // Stored only after test_state is set, so the saved record already reads as complete.
    results().store(record_);
    return;
  }
  post_result_event("Motor: Canceled");
  // 7 means there was no module or drive to test, 4 that the run was canceled.
  record_.test_state = state_ == 9 ? 7 : 4;
  state_ = 11;
}

void LintrelStabilityTest::_send_clutches(uint8_t value) {
  LintrelOutputBytes clutches{};
  clutches.fill(value);
  post_clutches(0, clutches);
  LINTREL_LOG("LNM Stability Test Clutches:  %d", value);
}

void LintrelStabilityTest::_send_data_to_gui() {
  // Sends only when the state or percentage has changed. A new stall mark alone does not trigger a
  // send and goes out with the next such change.
  if (state_ == sent_state_ && record_.percent_complete == sent_progress_) return;
  post_gui(GUI_DATA_IN_LNM_STABILITY_TEST, &record_, sizeof record_);
  sent_progress_ = record_.percent_complete;
}
