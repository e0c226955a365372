/*
 * Loads the Lintrel modules in stages and compares their voltage and current readings with limits.
 * The order is no load, sensor outputs, each drive motor, each swath section, then full load; a
 * stage sets its outputs in one state and reads them in the next after a wait. The sensor output
 * stage must come before the motors and sections, whose battery A currents have its reading
 * subtracted. With a drive configured, the auto-load input must be on to begin and stay on, or the
 * run is canceled. _finish ends each run in state 19 (judged) or 20 (canceled).
 */
#include "dataproc/health_checks/lintrel/lintrel_power_test.h"

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/swath/swath_outputs.h"
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_packets.h"

namespace {

using PowerSwath = veltrin::config::PlanterConfig_SwathControl;
using PowerDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int64_t kPowerReadingWaitUs = 3'000'000;
constexpr int64_t kPowerSectionReadWaitUs = 2'000'000;
constexpr int64_t kPowerSectionGapUs = 1'000'000;
constexpr int kPowerMotorsPerModule = 3;
constexpr int kPowerSectionsPerModule = 24;
// The last index of the kLintrelOutputs (54) output bytes.
constexpr int kPowerLastSection = 53;

// Per output of a module in section mode 0: its battery (0 = A, 1 = B) and its section.
constexpr std::array<uint8_t, kPowerSectionsPerModule> kPowerOutputBattery{0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
                                                                           1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0};
constexpr std::array<uint8_t, kPowerSectionsPerModule> kPowerOutputSection{0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
                                                                           1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};

}  // namespace

void LintrelPowerTest::start_test(const veltrin::config::ConfigRef& config) {
  if (lnm_present(0) && (state_ == 0 || state_ == 19 || state_ == 20)) {
    config_ = config;
    state_ = 1;
  }
  update_state();
}

void LintrelPowerTest::stop_test() {
  state_ = 16;
  update_state();
}

void LintrelPowerTest::process_variable_rate_state(const ThreadComm::DcVrReportPacket& packet) {
  autoload_ = (packet.flags & ThreadComm::kVrReportAutoloadActive) != 0;
  update_state();
}

// Moves the state together with the stage shown by the GUI. The GUI numbers do not follow the
// running order: no load is 2, sensor outputs 4, motors 5, sections 6 and full load 3. Steps
// within a stage assign state_ alone and leave the GUI number as it is.
void LintrelPowerTest::go(int state, int gui_state) {
  state_ = state;
  record_.test_state = gui_state;
}

void LintrelPowerTest::update_state() {
  const int64_t now = now_us();
  // Stands before take_state_change so that the cancel is taken up and finished in this same call.
  // State 2 is left out because it is still waiting for auto-load, and a run without drives does
  // not depend on it.
  if (state_ >= 3 && state_ <= 14 && drive_configured_ && !autoload_) state_ = 17;
  if (take_state_change(now)) {
    // _finish sets 19 late in a call, so the completion is recorded on the next call, once per
    // run.
    if (state_ == 19) record_completion();
    LINTREL_LOG("LNM Power Test:  state -> %d", state_);
  }
  if (state_ > 21) {
    go(0, 0);
  } else {
    switch (state_) {
      case 1:
        _start();
        break;
      case 2:
        if (autoload_) go(3, 2);
        break;
      case 3:
        post_sensor_outputs(0);
        _send_clutches(-1, 1, 1);
        _send_motors(-1, 0, 0);
        state_ = 4;
        break;
      case 4:
        // The entry time of state 4 is set on the first call that finds it, so the outputs have
        // had at least three seconds to settle before the reading.
        if (!waited_more_than(now, kPowerReadingWaitUs)) break;
        read_stage(record_.no_load, record_.no_load_test_passed, LintrelPowerTestResults::no_load_limits(), "No Load");
        go(5, 4);
        break;
      case 5:
        post_sensor_outputs(1);
        state_ = 6;
        break;
      case 6:
        if (!waited_more_than(now, kPowerReadingWaitUs)) break;
        read_stage(record_.sensor_output, record_.sensor_output_test_passed,
                   LintrelPowerTestResults::sensor_output_limits(), "Sensor Output");
        go(7, 5);
        break;
      case 7:
        // One before the first motor, as next_motor increments before it looks.
        record_.active_drive_motor = -1;
        post_sensor_outputs(1);
        state_ = 8;
        break;
      case 8:
        next_motor();
        break;
      case 9:
        if (!waited_more_than(now, kPowerReadingWaitUs)) break;
        read_motor();
        // The motor goes off before the next is chosen, so each one is measured alone.
        _send_motors(-1, 0, 0);
        state_ = 8;
        break;
      case 10:
        set_up_sections();
        break;
      case 11:
        next_section(now);
        break;
      case 12:
        if (!waited_more_than(now, kPowerSectionReadWaitUs)) break;
        read_section();
        _send_clutches(-1, 1, 1);
        state_ = 11;
        break;
      case 13:
        // Clutch byte 0 is the loaded level in this test: the no-load stage sends all 1, full load
        // all 0, and a section under test gets 0 among 1s.
        _send_clutches(-1, 0, 0);
        _send_motors(-1, 1, 1);
        post_sensor_outputs(1);
        // Set after _send_motors, which looks at state_ to decide the flag bytes.
        state_ = 14;
        break;
      case 14:
        if (!waited_more_than(now, kPowerReadingWaitUs)) break;
        read_stage(record_.full_load, record_.full_load_test_passed, LintrelPowerTestResults::full_load_limits(),
                   "Full Load");
        state_ = 15;
        break;
      case 15:
      case 16:
      case 17:
      case 18:
        _finish();
        break;
      default:
        break;
    }
  }
  _send_data_to_gui();
}

void LintrelPowerTest::_start() {
  record_.clear();
  record_.test_date = wall_s();
  // The second module counts only when the first is present, so modules 0 to lnm_count_ - 1 are
  // the ones to read.
  lnm_count_ = lnm_present(0) ? (lnm_present(1) ? 2 : 1) : 0;
  record_.lnm_count = static_cast<uint8_t>(lnm_count_);
  record_.drive_motors_tested = 0;
  // The motor and section verdicts start as passed and are only ever cleared during a run, so a
  // planter without drives or sections does not fail for lack of them.
  record_.drive_motor_test_passed = 1;
  record_.swath_sections_tested = 0;
  record_.swath_section_test_passed = 1;
  const PowerSwath& swath = planter_config().swath_control();
  record_.swath_control_style = static_cast<uint8_t>(swath.control_style());
  record_.swath_clutch_type = static_cast<uint8_t>(swath.clutch_type());
  for (int m = 0; m < lnm_count_; ++m) {
    record_.lnm_hardware_id[static_cast<std::size_t>(m)] = inputs().module_hardware_id(m);
  }
  if (lnm_count_ == 0) {
    LINTREL_LOG("LNM Power Test:  no LNMs are present");
    state_ = 18;
    return;
  }
  post_start(kCode);
  drive_configured_ = false;
  const auto& drives = veltrin::config::active_drive_sections(planter_config());
  // The same bound as in next_motor, so a drive beyond the motors that can be tested does not make
  // the run wait for auto-load.
  for (int i = 0; i < drives.size() && i < kLintrelDriveMotors; ++i) {
    if (drives.Get(i).state() != PowerDriveSection::VR_DRIVE_STATE_DISABLED) drive_configured_ = true;
  }
  if (drive_configured_) {
    go(2, 1);
  } else {
    go(3, 2);
  }
}

void LintrelPowerTest::read_stage(std::array<LintrelPowerReading, kLintrelTestModules>& stage, int32_t& passed,
                                  const LintrelPowerLimits& limits, const char* stage_name) {
  // One module outside the limits fails the stage for all; the remaining modules are still read
  // and recorded.
  passed = 1;
  for (int m = 0; m < lnm_count_; ++m) {
    LintrelPowerReading& reading = stage[static_cast<std::size_t>(m)];
    reading = inputs().module_reading(m);
    if (!LintrelPowerTestResults::reading_within(limits, reading)) passed = 0;
    LINTREL_LOG("LNM Power Test:  LNM %d %s:  %.2f  %.3f  %.2f  %.3f  %.2f  %.2f  %.2f  %d", m, stage_name,
                static_cast<double>(reading.battery_a_voltage), static_cast<double>(reading.battery_a_current),
                static_cast<double>(reading.battery_b_voltage), static_cast<double>(reading.battery_b_current),
                static_cast<double>(reading.protected_12v_voltage), static_cast<double>(reading.controller_12v_voltage),
                static_cast<double>(reading.aux_harness_ground_voltage), passed);
  }
}

void LintrelPowerTest::next_motor() {
  const auto& drives = veltrin::config::active_drive_sections(planter_config());
  // A reference into the record, so the position survives between calls and goes out with the GUI
  // record. With motors 0 and 2 enabled and 1 disabled, the calls choose 0, then 2, and then move
  // on to the next stage.
  int& motor = record_.active_drive_motor;
  for (++motor; motor >= 0 && motor < kLintrelDriveMotors && motor < drives.size(); ++motor) {
    record_.drive_motors[static_cast<std::size_t>(motor)].tested = 0;
    if (drives.Get(motor).state() != PowerDriveSection::VR_DRIVE_STATE_DISABLED) {
      _send_motors(motor, 1, 0);
      state_ = 9;
      return;
    }
  }
  if (swath_sections_configured()) {
    go(10, 6);
  } else {
    go(13, 3);
  }
}

void LintrelPowerTest::read_motor() {
  const int motor = record_.active_drive_motor;
  const int module = motor / kPowerMotorsPerModule;
  // The test for a negative motor is needed because -1 / 3 is 0 in C++ and would pass as module 0.
  // A motor on a module that is not there stays untested and does not count as a failure.
  if (motor < 0 || motor >= kLintrelDriveMotors || module >= lnm_count_) return;
  const LintrelPowerReading reading = inputs().module_reading(module);
  LintrelDriveMotorPowerResult& result = record_.drive_motors[static_cast<std::size_t>(motor)];
  // The middle motor of each three is read from battery A, the others from battery B. Motor 4 is
  // on module 1, since 4 / 3 = 1, and 4 % 3 = 1 picks battery A. Only battery A's current has the
  // sensor output reading taken off.
  if (motor % kPowerMotorsPerModule == 1) {
    result.pwm_voltage = reading.battery_a_voltage;
    result.pwm_current =
        reading.battery_a_current - record_.sensor_output[static_cast<std::size_t>(module)].battery_a_current;
  } else {
    result.pwm_voltage = reading.battery_b_voltage;
    result.pwm_current = reading.battery_b_current;
  }
  result.sensor_voltage = reading.protected_12v_voltage;
  result.tested = 1;
  ++record_.drive_motors_tested;
  // These checks are given only the motor index, so the result must be in the record before they
  // run.
  if (!record_.drive_motor_pwm_voltage_ok(motor) || !record_.drive_motor_pwm_current_ok(motor) ||
      !record_.drive_motor_sensor_voltage_ok(motor)) {
    record_.drive_motor_test_passed = 0;
  }
  LINTREL_LOG("LNM Power Test:  LNM %d Motor %d:  %.2f  %.3f  %.2f  %d", module, motor,
              static_cast<double>(result.pwm_voltage), static_cast<double>(result.pwm_current),
              static_cast<double>(result.sensor_voltage), record_.drive_motor_test_passed);
}

void LintrelPowerTest::set_up_sections() {
  record_.active_swath_section = -1;
  const PowerSwath& swath = planter_config().swath_control();
  // With the three-output harness a section is a configured swath section and is read from the
  // first module; otherwise each single output is tested as a section of its own.
  if (swath.control_style() == PowerSwath::CONTROL_DRIVELINE_DISCONNECTS &&
      swath.clutch_type() == PowerSwath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS) {
    section_mode_ = 0;
    section_count_ = static_cast<int>(swath.section_count());
  } else {
    section_mode_ = 1;
    section_count_ = veltrin::config::swath_output_count(planter_config());
  }
  post_sensor_outputs(1);
  state_ = 11;
}

void LintrelPowerTest::next_section(int64_t now) {
  int& section = record_.active_swath_section;
  // The pause separates two sections; before the first one section is -1 and there is no wait.
  if (section >= 0 && !waited_more_than(now, kPowerSectionGapUs)) return;
  ++section;
  // The second limit keeps the index within the 54 output bytes when the configuration asks for
  // more. A count of 0 goes straight on to full load.
  if (section >= section_count_ || section > kPowerLastSection) {
    go(13, 3);
    return;
  }
  _send_clutches(section, 0, 1);
  state_ = 12;
}

void LintrelPowerTest::read_section() {
  const int section = record_.active_swath_section;
  if (section < 0 || section > kPowerLastSection) {
    record_.swath_section_test_passed = 0;
    return;
  }
  LintrelSectionPowerResult& result = record_.swath_sections[static_cast<std::size_t>(section)];
  const int module = section_mode_ == 1 ? section / kPowerSectionsPerModule : 0;
  // In mode 1 a section on an absent module is skipped without failing: with one module, section
  // 24 falls on module 1.
  const bool tested = section_mode_ == 0 || module < lnm_count_;
  if (tested) {
    result.clutch_count =
        section_mode_ == 1 ? 1 : veltrin::config::swath_section_output_count(planter_config(), section);
    const LintrelPowerReading reading = inputs().module_reading(module);
    const float sensor_a_current = record_.sensor_output[static_cast<std::size_t>(module)].battery_a_current;
    result.pwm_voltage = 0;
    result.pwm_current = 0;
    for (int output = 0; output < kPowerSectionsPerModule; ++output) {
      // In mode 1 exactly one output matches: section 30 is output 6 of module 1, as 30 / 24 = 1
      // and 30 % 24 = 6.
      const bool counted = section_mode_ == 1 ? output == section % kPowerSectionsPerModule
                                              : kPowerOutputSection[static_cast<std::size_t>(output)] == section;
      if (!counted) continue;
      if (kPowerOutputBattery[static_cast<std::size_t>(output)] == 0) {
        result.pwm_voltage = reading.battery_a_voltage;
        result.pwm_current = reading.battery_a_current - sensor_a_current;
      } else {
        // Zero means that no output has set a voltage yet. Otherwise battery B's replaces the held
        // one only when lower: 12.4 held and 12.1 from B give 12.1.
        if (result.pwm_voltage == 0 || result.pwm_voltage > reading.battery_b_voltage) {
          result.pwm_voltage = reading.battery_b_voltage;
        }
        result.pwm_current += reading.battery_b_current;
      }
    }
    result.tested = 1;
    ++record_.swath_sections_tested;
    if (!record_.swath_section_pwm_voltage_ok(section) || !record_.swath_section_pwm_current_ok(section)) {
      record_.swath_section_test_passed = 0;
    }
  }
  LINTREL_LOG("LNM Power Test:  LNM %d Section %d:  %.2f  %.3f  %d", module, section,
              static_cast<double>(result.pwm_voltage), static_cast<double>(result.pwm_current),
              record_.swath_section_test_passed);
}

void LintrelPowerTest::_finish() {
  // Without a module the run never started planter control.
  if (state_ != 18) {
    post_stop(kCode);
    _send_clutches(-1, 1, 1);
    _send_motors(-1, 0, 0);
    post_sensor_outputs(1);
  }
  // Only a run that came through all stages is judged and stored, and one failed stage fails it.
  // go comes before store so that the kept record shows the finished GUI state.
  if (state_ == 15) {
    const bool passed = record_.no_load_test_passed == 1 && record_.full_load_test_passed == 1 &&
                        record_.sensor_output_test_passed == 1 && record_.drive_motor_test_passed == 1 &&
                        record_.swath_section_test_passed == 1;
    post_result_event(passed ? "Power: Passed" : "Power: Failed");
    go(19, 7);
    results().store(record_);
    return;
  }
  post_result_event("Power: Canceled");
  // The argument is worked out before go changes state_: a user stop (16) gives 8, released
  // auto-load (17) gives 9, no module (18) gives 10.
  go(20, state_ == 16 ? 8 : (state_ == 17 ? 9 : 10));
}

void LintrelPowerTest::_send_clutches(int index, uint8_t selected, uint8_t others) {
  LintrelOutputBytes clutches{};
  for (int i = 0; i < kLintrelOutputs; ++i) clutches[static_cast<std::size_t>(i)] = i == index ? selected : others;
  post_clutches(section_mode_, clutches);
  LINTREL_LOG("LNM Power Test Clutches: %s", lintrel_bytes_text(clutches).c_str());
}

void LintrelPowerTest::_send_motors(int index, uint8_t selected, uint8_t others) {
  LintrelOutputBytes motors{};
  LintrelOutputBytes flags{};
  const bool full_load = state_ == 13 || state_ == 14;
  for (int i = 0; i < kLintrelOutputs; ++i) {
    const auto at = static_cast<std::size_t>(i);
    motors[at] = i == index ? selected : others;
    // A flag is set for a motor that is on and is either the selected one or part of the full
    // load. With motor 4 selected only flag 4 is 1; in state 13 all motors and flags are 1.
    flags[at] = motors[at] == 1 && (i == index || full_load) ? 1 : 0;
  }
  post_motors(motors, flags);
  LINTREL_LOG("LNM Power Test Motors: %s   0000", lintrel_bytes_text(motors).c_str());
}

// update_state handles one state per call, so each state a run stops at between calls is sent
// once, with the readings taken up to then.
void LintrelPowerTest::_send_data_to_gui() { send_gui_on_change(GUI_DATA_IN_LNM_POWER_TEST, &record_, sizeof record_); }
