// The test stand's calls from the data processing thread: start and end,
// the tick of the test state machine, the stand's data, ready and
// notification packets and the drive status that tells the motor type.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "config/test_stand/test_stand_speed_limit.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/test_stand/stand_commands.h"
#include "dataproc/test_stand/stand_data.h"
#include "dataproc/test_stand/test_stand.h"
#include "dataproc/test_stand/test_stand_internal.h"
#include "dataproc/test_stand/test_stand_outputs.h"
#include "debuglog/debug_log.h"
#include "dataproc/test_stand/test_stand_debug.h"
#include "options/options.h"
#include "packets/dc_cx_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_body_fields.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "syslog/system_time.h"

namespace {

// Compared with the meter_type setting: the finger type keeps the blower off, the white type turns
// the motor counter-clockwise.
constexpr int32_t kMeterTypeFinger = 0;
constexpr int32_t kMeterTypeWhite = 2;
// Both delays are the time a reading must stay off its target before its alarm is raised; a
// shorter deviation raises none.
constexpr int64_t kSpeedAlarmDelayUs = 3'000'000;
constexpr int64_t kVacuumAlarmDelayUs = 2'000'000;
constexpr int64_t kRecordPostPeriodUs = 200'000;
constexpr int32_t kDriveRunningState = 4;
constexpr int32_t kMotorTileLayout = 10;
constexpr int32_t kMotorTilePosition = 13;
constexpr int32_t kElectricMotorTile = 60;
constexpr int32_t kMotorTile = 17;
constexpr const char* kWhiteModeText =
    "White Mode has been selected. The motor will now rotate counter-clockwise.";


// Converts ground speed in mph to meter rpm. At 5 mph, 40 cells and 0.5 ft, one turn covers 20 ft
// and the ground passes at 7.33 ft/s, which gives 22 rpm. Missing cells or spacing give 0 instead
// of a division by zero.
void take_rpm_target(CalvexUltraTestStand& stand, float ground_speed_target) {
  const int32_t cells = stand.record.cells_per_revolution;
  const float spacing = stand.record.set_nominal_spacing_distance;
  const float rpm =
      cells > 0 && spacing > 0
          ? static_cast<float>(ground_speed_target / static_cast<double>(cells) * 60.0 / spacing / 3600.0 * 5280.0)
          : 0.0F;
  stand.status.meter_speed_target = rpm;
  stand.record.rotational_speed_target = rpm;
}

// The stand's data in every state but 4: speeds, torque and vacuum, and the
// buttons' changes of the targets.
void take_measurements(CalvexUltraTestStand& stand, const CalvexStandData& data, const TestStandInputs& in) {
  CalvexUltraTestRecord& record = stand.record;
  CalvexUltraTestStatus& status = stand.status;
  const double rpm = data.meter_rpm;
  const auto& settings = in.settings;
  record.rotational_speed = static_cast<float>(rpm);
  // A speed-dependent term is taken off before the operator's zero offset and scale apply: 250
  // hundredths at 100 rpm give 2.5 + 0.17 - 0.28 = 2.39. The offset is subtracted before scaling,
  // so it is in unscaled units.
  record.meter_motor_torque = static_cast<float>(
      (data.torque_hundredths / 100.0 + rpm * rpm * 0.000017 - rpm * 0.0028 - settings.torque_zero_offset) *
      settings.torque_scale);
  const float spacing = record.set_nominal_spacing_distance;
  // The inverse of take_rpm_target: 22 rpm with 40 cells at 0.5 ft comes back as 5 mph.
  record.ground_speed = static_cast<float>(record.cells_per_revolution * rpm / 60.0 * spacing * 3600.0 / 5280.0);
  // Buttons 0 and 1 hold press counts up and down, so three up and one down make two steps and
  // equal counts cancel out.
  const int32_t speed_steps = data.buttons[0] - data.buttons[1];
  // The speed target can be stepped in idle alone, which holds it fixed for the length of a run.
  // The new rpm target reaches the stand through the motor command sent later in the same data
  // packet.
  if (status.test_state == CXULTRA_TEST_IDLE && speed_steps != 0) {
    const float maximum = max_ground_speed_mph(record.cells_per_revolution, spacing);
    const float target = stand.outputs->step_ground_speed_target(speed_steps, maximum);
    status.ground_speed_target = target;
    record.ground_speed_target = target;
    take_rpm_target(stand, target);
  }
  record.vacuum_level = static_cast<float>(data.vacuum_tenths / 10.0);
  const int32_t output = data.blower_output;
  // Undoes the manual encoding of the vacuum command: 255 is 0 percent and 64 is 100 percent. A
  // raw 0 is handled apart, because the formula would clamp it to 100 percent.
  record.vacuum_output_pct =
      output == 0 ? 0.0F : static_cast<float>(std::clamp((255 - output) * 100.0 / 191.0, 0.0, 100.0));
  const int32_t vacuum_steps = data.buttons[2] - data.buttons[3];
  // A target of 0 or more is automatic and is stepped itself. A negative one means manual control,
  // where the presses move the manual output, provided the control mode is 1.
  if (vacuum_steps != 0 && status.vacuum_target >= 0) {
    const float target = stand.outputs->step_vacuum_target(vacuum_steps);
    status.vacuum_target = target;
    record.vacuum_target = target;
  } else if (vacuum_steps != 0 && settings.blower_control_mode == 1) {
    status.blower_manual_output = stand.outputs->step_blower_manual_target(vacuum_steps);
  }
  // Samples are summed during the run only; end_test divides the sums by the sample count to
  // replace the last readings with averages.
  if (status.test_state == CXULTRA_TEST_RUNNING) {
    stand.torque_sum += record.meter_motor_torque;
    stand.meter_speed_sum += record.rotational_speed;
    stand.ground_speed_sum += record.ground_speed;
    stand.vacuum_sum += record.vacuum_level;
    ++stand.samples;
  }
}

// The stand's clock is a fallback for a display whose own clock is not yet set. Once the wall
// clock has reached the threshold, the stand's time is no longer taken.
void take_stand_clock(const CalvexStandData& data, const TestStandInputs& in, TestStandOutputs& outputs) {
  // The closing bytes of a data packet change their meaning with closing_use, so they must not be
  // read as a time under another use.
  if (data.closing_use() != kStandBytesUseClock) return;
  const bool display_clock_unset = in.wall_seconds < kSyslogClockSetFromSeconds;
  if (!display_clock_unset && opt::d_cxultra == 0) return;
  const std::optional<int64_t> stand_seconds = stand_clock_seconds(data);
  // The stand's own time must also reach the threshold; otherwise an unset stand clock would
  // replace an unset display clock.
  if (!stand_seconds || !display_clock_unset || *stand_seconds < kSyslogClockSetFromSeconds) return;
  outputs.set_clock(*stand_seconds);
  const std::time_t time = static_cast<std::time_t>(*stand_seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  debug_printf(DLOG_TS "System date/time set from Calvex Ultra RTC:  %s\n", get_current_time_us(), text);
}

// Adds the pulse counts of a packet to the record and counts down a temporary data mode.
void take_pulse_data(CalvexUltraTestStand& stand, const CalvexStandData& data) {
  const int32_t use = data.closing_use();
  CalvexUltraTestRecord& record = stand.record;
  CalvexUltraTestStatus& status = stand.status;
  if (use == kStandBytesUsePulses) {
    // Bytes 0, 1 and 3 are increments and are accumulated; byte 2 and the low four bits of byte 4
    // are current values that replace the previous ones.
    record.pulse_totals[0] += data.closing[0];
    record.pulse_totals[1] += data.closing[1];
    record.pulse_totals[2] += data.closing[3];
    record.pulse_level = data.closing[2];
    record.pulse_code = data.closing[4] & 0x0F;
    if (test_stand_logs_detail()) {
      debug_printf(DLOG_TS "CX Pulse Data:  %d %d  %d  %d %d\n", get_current_time_us(), +record.pulse_totals[0],
                   +record.pulse_totals[1], +record.pulse_totals[2], static_cast<int>(data.closing[2]),
                   +record.pulse_code);
    }
  }
  // Mode 1 is the resting mode. Another mode lasts for pulse_packets_left packets whose closing
  // bytes have that same use; packets of other uses do not count. With 3 left, the third match
  // returns the mode to 1, and the motor command that follows in the data handler sends the
  // change.
  if (status.pulse_packets_left > 0 && status.pulse_data_mode != 1 && use == status.pulse_data_mode) {
    if (--status.pulse_packets_left == 0) status.pulse_data_mode = 1;
  }
}

// The flag is derived from the state and the selected test, so this has to run after either may
// have changed. The texts are logged on a change only, and they differ by caller to show which
// path made it.
void set_completed_selected(CalvexUltraTestStand& stand, const char* true_text, const char* false_text) {
  const int32_t selected = stand.status.test_state == CXULTRA_TEST_COMPLETE && stand.selected_test > 0 ? 1 : 0;
  if (selected != stand.status.completed_test_selected && opt::d_cxultra != 0) {
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), selected != 0 ? true_text : false_text);
  }
  stand.status.completed_test_selected = selected;
}

// The completed run is left for idle.
void leave_completed_run(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  stand.status.test_state = CXULTRA_TEST_IDLE;
  stand.selected_test = -1;
  stand.status.loaded_from_log = 0;
  copy_test_settings(stand, in);
  initialize_test_data(stand);
  // end_test switched the live seeds off, so they have to be switched on again for idle.
  set_live_seed_data(true);
}

// Spends one button press on leaving the completed run. The press is removed from the packet so
// that it does not also step a target; the rest remain for take_measurements, which sees the idle
// state next. Three speed-up presses thus leave the run and raise the target by two steps.
void use_one_press(CalvexUltraTestStand& stand, CalvexStandData* data, const TestStandInputs& in) {
  for (uint8_t& presses : data->buttons) {
    if (presses == 0) continue;
    --presses;
    leave_completed_run(stand, in);
    return;
  }
}

// A run that ended before its first measurement has no samples and averages to 0.
float average(double sum, int32_t samples) { return samples > 0 ? static_cast<float>(sum / samples) : 0.0F; }

// Closes a run in a fixed order: motors off, record completed with whole-test figures, record
// inserted in the log, next test number set. An insert before the figures are complete would store
// the window's results and the last momentary readings.
void end_test(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  CalvexUltraTestRecord& record = stand.record;
  CalvexUltraTestStatus& status = stand.status;
  record.test_end_time = static_cast<int32_t>(in.wall_seconds);
  set_live_seed_data(false);
  // Motor control modes 1 and 2 stop the meter at the end of a test, and mode 2 stops the blower
  // as well; other modes leave both as they are.
  const int32_t motor_mode = in.settings.motor_control_mode;
  if (status.meter_motor_enabled != 0 && (motor_mode == 1 || motor_mode == 2)) {
    status.meter_motor_enabled = 0;
    send_meter_motor_commands(stand, true);
  }
  if (status.blower_enabled != 0 && motor_mode == 2) {
    status.blower_enabled = 0;
    send_vacuum_motor_commands(stand, false, true, status.vacuum_target, status.blower_manual_output);
  }
  // Replaces the rolling window's results, shown during the run, with those over the whole test.
  stand.statistics.finish_test(in.crop.figures, &record);
  record.meter_motor_torque = average(stand.torque_sum, stand.samples);
  record.rotational_speed = average(stand.meter_speed_sum, stand.samples);
  record.ground_speed = average(stand.ground_speed_sum, stand.samples);
  record.vacuum_level = average(stand.vacuum_sum, stand.samples);
  bool insufficient_space = false;
  // A stored test becomes the selected one, which is what lets completed_test_selected turn on.
  // The histogram gets the test number before it is posted, so that the display can match it to
  // the run.
  if (stand.log.insert(record, &insufficient_space, in.display.drive_usage_percent)) {
    stand.selected_test = static_cast<int32_t>(record.test_number);
    stand.statistics.set_histogram_test_number(static_cast<int32_t>(record.test_number));
    post_gui_block(GUI_DATA_IN_CXULTRA_HISTOGRAM, stand.statistics.histogram());
    status.loaded_from_log = 0;
  } else if (insufficient_space) {
    stand.outputs->show_popup("The test log cannot be saved due to insufficient disk space");
  }
  // The number moves on whether or not the insert succeeded.
  stand.outputs->set_test_number(record.test_number + 1);
  // The completed state compares later settings with this copy to notice an edit.
  stand.settings_copy = in.settings;
  debug_printf(DLOG_TS "Transitioning to completed state\n", get_current_time_us());
  status.test_state = CXULTRA_TEST_COMPLETE;
}

// The settings apart from the test number.
bool settings_changed(veltrin::config::CalvexUltraSettings now, const veltrin::config::CalvexUltraSettings& kept) {
  // The parameter is a copy, so levelling the number here touches nothing outside. Without it, the
  // number raised by end_test would count as an edit and end the completed state at once.
  now.test_number = kept.test_number;
  return !(now == kept);
}

// Takes one step of the test state machine per tick. An ending set in one tick is carried out in
// the next, and the data handler can also set it between ticks.
void run_state(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  CalvexUltraTestStatus& status = stand.status;
  switch (status.test_state) {
    case CXULTRA_TEST_IDLE:
      // Copied on each idle tick, so the record follows edits until a run starts.
      copy_test_settings(stand, in);
      stand.settings_copy = in.settings;
      status.live_settings = 1;
      break;
    case CXULTRA_TEST_START:
      initialize_test_data(stand);
      // The totals must be empty before the state turns to running; the previous test's count
      // would otherwise meet the end condition on the first running tick.
      stand.statistics.clear_live_seed_data();
      copy_test_settings(stand, in);
      stand.settings_copy = in.settings;
      set_live_seed_data(true);
      status.live_settings = 1;
      status.test_state = CXULTRA_TEST_RUNNING;
      break;
    case CXULTRA_TEST_RUNNING:
      // The run ends when sensor A's opportunities reach the seeds per test, or earlier when the
      // stand reports the motor stopped. With 1000 seeds per test, the first tick that sees 1000
      // or more ends it.
      if (stand.statistics.totals()[0].opportunities >= stand.record.seeds_per_test || status.meter_motor_running == 0) {
        status.test_state = CXULTRA_TEST_ENDING;
      }
      break;
    case CXULTRA_TEST_ENDING:
      end_test(stand, in);
      break;
    case CXULTRA_TEST_COMPLETE:
      // Editing a setting after a run discards the completed view and returns to idle with the new
      // settings.
      if (settings_changed(in.settings, stand.settings_copy)) {
        copy_test_settings(stand, in);
        initialize_test_data(stand);
        status.test_state = CXULTRA_TEST_IDLE;
      }
      break;
    default:
      status.test_state = CXULTRA_TEST_IDLE;
  }
}

// Returns whether the White Mode popup is due.
bool keep_meter_motor(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  CalvexUltraTestStatus& status = stand.status;
  const int32_t state = status.test_state;
  // The tank may change unless a test is starting or is running with the motor turning. The send
  // is not forced, since the tank is part of the compared drive values.
  if (state != CXULTRA_TEST_START && !(state == CXULTRA_TEST_RUNNING && status.meter_motor_running != 0) &&
      static_cast<int32_t>(in.settings.kprism_select_tank) != status.tank) {
    status.tank = static_cast<int32_t>(in.settings.kprism_select_tank);
    send_meter_motor_commands(stand, false);
  }
  const int32_t wanted = static_cast<int32_t>(in.settings.meter_type) == kMeterTypeWhite ? 1 : 0;
  bool white_popup = false;
  // The direction is changed only at standstill. A turning motor is first disabled, and later
  // ticks wait here until the stand reports it stopped; then the direction is switched and the
  // motor enabled again. The popup is due on that switch, not on the request.
  if (status.counter_clockwise != wanted) {
    if (status.meter_motor_enabled != 0) {
      status.meter_motor_enabled = 0;
      send_meter_motor_commands(stand, true);
    }
    if (status.meter_motor_enabled == 0 && status.meter_motor_running == 0) {
      status.counter_clockwise = wanted;
      white_popup = wanted == 1;
      status.meter_motor_enabled = 1;
      send_meter_motor_commands(stand, true);
    }
  } else if (status.meter_motor_enabled == 0 && status.meter_motor_running == 0) {
    // With the direction right, a motor that is disabled and reported stopped is enabled again,
    // whatever the test state.
    status.meter_motor_enabled = 1;
    send_meter_motor_commands(stand, true);
  }
  return white_popup;
}

void keep_blower(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  CalvexUltraTestStatus& status = stand.status;
  // A finger meter keeps the blower off unless the option lifts this. The command is unforced, so
  // repeating it each tick posts nothing new while its content stays the same.
  if (opt::disable_cx_ultra_safety == 0 && static_cast<int32_t>(in.settings.meter_type) == kMeterTypeFinger) {
    status.blower_enabled = 0;
    send_vacuum_motor_commands(stand, false, false, status.vacuum_target, status.blower_manual_output);
  } else if (status.blower_enabled == 0 && status.blower_running == 0) {
    // Waits until the stand reports the blower stopped before enabling it again, so a shutdown in
    // progress is not cut short.
    status.blower_enabled = 1;
    send_vacuum_motor_commands(stand, true, true, status.vacuum_target, status.blower_manual_output);
  }
}

// Raises an alarm when a reading stays off target longer than its delay while the motor concerned
// is enabled and running. Speed and vacuum follow the same scheme, and a completed run shows
// neither alarm.
void check_alarms(CalvexUltraTestStand& stand, const TestStandInputs& in) {
  CalvexUltraTestStatus& status = stand.status;
  const CalvexUltraTestRecord& record = stand.record;
  const bool shown = status.test_state != CXULTRA_TEST_COMPLETE;
  const float speed_target = status.ground_speed_target;
  // A new target restarts the delay, giving the motor time to reach it.
  if (speed_target != stand.speed_alarm_target) {
    stand.speed_alarm_target = speed_target;
    stand.speed_alarm_since_us = in.now_us;
  }
  // Off means more than 10 percent from the target: at 5 mph, below 4.5 or above 5.5. The check
  // for a positive target comes first and guards the division.
  const bool speed_off = speed_target > 0 && std::fabs(speed_target - record.ground_speed) / speed_target > 0.1F;
  if (shown && status.meter_motor_enabled != 0 && status.meter_motor_running != 0 && speed_off &&
      in.now_us - stand.speed_alarm_since_us > kSpeedAlarmDelayUs) {
    status.speed_alarm = 1;
  } else {
    status.speed_alarm = 0;
    // The start time moves on only while a condition is missing. During the wait itself it has to
    // stand still, or the delay would never run out.
    if (!speed_off || !shown || status.meter_motor_enabled == 0 || status.meter_motor_running == 0) {
      stand.speed_alarm_since_us = in.now_us;
    }
  }
  const float vacuum_target = status.vacuum_target;
  if (vacuum_target != stand.vacuum_alarm_target) {
    stand.vacuum_alarm_target = vacuum_target;
    stand.vacuum_alarm_since_us = in.now_us;
  }
  // The vacuum tolerance is 20 percent, so a target of 20 allows 16 to 24. Manual control has a
  // negative target and raises no alarm.
  const bool vacuum_off = vacuum_target > 0 && std::fabs(vacuum_target - record.vacuum_level) / vacuum_target > 0.2F;
  if (shown && status.blower_enabled != 0 && status.blower_running != 0 && vacuum_off &&
      in.now_us - stand.vacuum_alarm_since_us > kVacuumAlarmDelayUs) {
    status.vacuum_alarm = 1;
  } else {
    status.vacuum_alarm = 0;
    if (!vacuum_off || !shown || status.blower_enabled == 0 || status.blower_running == 0) {
      stand.vacuum_alarm_since_us = in.now_us;
    }
  }
}

}  // namespace

// Brings the stand to idle with both motors disabled, loads the log's summaries and posts the
// first status, record and histogram.
void calvex_ultra_start(const TestStandInputs& in) {
  {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestStand& stand = calvex_ultra_test_stand();
    stand.inputs = in;
    stand.statistics.clear_live_seed_data();
    stand.record = CalvexUltraTestRecord{};
    stand.status.motor_type = 0;
    stand.status.tank = 0;
    initialize_test_data(stand);
    copy_test_settings(stand, in);
    CalvexUltraTestStatus& status = stand.status;
    status.blower_enabled = 0;
    status.meter_motor_enabled = 0;
    status.test_state = CXULTRA_TEST_IDLE;
    status.completed_test_selected = 0;
    status.loaded_from_log = 0;
    status.pulse_data_mode = 1;
    status.pulse_packets_left = 0;
    // Set directly from the settings, so the first tick finds no change of direction and a stand
    // started in white mode shows no popup.
    status.counter_clockwise = static_cast<int32_t>(in.settings.meter_type) == kMeterTypeWhite ? 1 : 0;
    send_test_commands(stand, static_cast<int32_t>(in.settings.cells_per_revolution),
                       static_cast<int32_t>(in.settings.seeds_per_drop), false);
    // The second test covers a log that was already open, whose summaries are loaded too.
    if (stand.log.open(in.display) || stand.log.is_open()) load_log_summaries(stand, in);
    set_live_seed_data(true);
    post_status(stand, true);
    post_record(stand, in.now_us);
    post_gui_block(GUI_DATA_IN_CXULTRA_HISTOGRAM, stand.statistics.histogram());
  }
  // Runs after the block has released the mutex, because the function takes it itself. The option
  // is cleared afterwards so that another start does not add the tests again.
  if (opt::generate_cxultra_runs > 0) {
    calvex_ultra_add_dummy_tests(in);
    opt::generate_cxultra_runs = 0;
  }
}

void calvex_ultra_add_dummy_tests(const TestStandInputs& in) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  const int32_t runs = opt::generate_cxultra_runs;
  debug_printf(DLOG_TS "CX Ultra: Adding %d dummy tests\n", get_current_time_us(), runs);
  // The inputs are a snapshot that does not follow set_test_number, so a local copy carries the
  // rising test number from one run to the next.
  TestStandInputs next = in;
  for (int32_t run = 1; run <= runs; ++run) {
    if (run % 100 == 0) {
      debug_printf(DLOG_TS "CX Ultra: Adding test %d of %d\n", get_current_time_us(), run, runs);
    }
    stand.record.test_end_time = static_cast<int32_t>(in.wall_seconds);
    stand.record.population = 18000.0 + std::rand() * 20000.0 / 32767.0;
    bool insufficient_space = false;
    stand.log.insert(stand.record, &insufficient_space, in.display.drive_usage_percent);
    next.settings.test_number = stand.record.test_number + 1;
    stand.outputs->set_test_number(next.settings.test_number);
    copy_test_settings(stand, next);
    initialize_test_data(stand);
  }
  debug_printf(DLOG_TS "CX Ultra: Added %d dummy tests\n", get_current_time_us(), runs);
}

void calvex_ultra_shutdown() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  debug_printf(DLOG_TS "Shutting down CX Ultra\n", get_current_time_us());
  stand.statistics.clear_live_seed_data();
  stand.log.close();
}

// Forces out the settings when the stand reports ready, since the baselines tell what was queued
// earlier and not what the stand holds now.
void calvex_ultra_ready(const TestStandInputs& in) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  stand.inputs = in;
  send_meter_motor_commands(stand, true);
  send_vacuum_motor_commands(stand, stand.status.blower_enabled != 0, true, stand.status.vacuum_target,
                             stand.status.blower_manual_output);
  // The -1 values repeat the last cells and seeds per drop sent.
  send_test_commands(stand, -1, -1, true);
  // A completed run keeps the live seeds off, as end_test left them.
  if (stand.status.test_state != CXULTRA_TEST_COMPLETE) set_live_seed_data(true);
  send_mp_thresholds(stand, in, true);
}

// Handles a data packet in an order that matters: running bits first, then the state changes that
// depend on them, then the measurements for the resulting state, and last the commands that carry
// changed targets back to the stand.
void calvex_ultra_process_data(const ThreadComm::DcBodyHeader& packet, const TestStandInputs& in) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  stand.inputs = in;
  CalvexStandData data = read_stand_data(ThreadComm::dc_body_as<ThreadComm::DcCxDataPacket>(packet));
  CalvexUltraTestStatus& status = stand.status;
  take_stand_clock(data, in, *stand.outputs);
  status.meter_motor_running = data.bit(1) ? 1 : 0;
  status.blower_running = data.bit(5) ? 1 : 0;
  status.stand_bit_3 = data.bit(3) ? 1 : 0;
  status.stand_bit_6 = data.bit(6) ? 1 : 0;
  // A motor that stops during a run ends the test. Clearing the enable makes the wanted state
  // agree with the stopped motor, and the next tick's run_state completes the record.
  if (status.test_state == CXULTRA_TEST_RUNNING && status.meter_motor_running == 0) {
    status.meter_motor_enabled = 0;
    status.test_state = CXULTRA_TEST_ENDING;
  } else if (status.test_state == CXULTRA_TEST_COMPLETE) {
    use_one_press(stand, &data, in);
  }
  set_completed_selected(stand, "Updating completed_test_selected to TRUE", "Updating completed_test_selected to FALSE");
  // A completed run shows its stored averages, which fresh readings would overwrite.
  if (status.test_state != CXULTRA_TEST_COMPLETE) take_measurements(stand, data, in);
  take_pulse_data(stand, data);
  // Bits 0 and 4 report the enables as the stand holds them. A difference from the wanted state
  // forces the command even when its content is unchanged, so a lost command is repeated with the
  // next data packet.
  send_meter_motor_commands(stand, data.bit(0) != (status.meter_motor_enabled != 0));
  send_vacuum_motor_commands(stand, status.blower_enabled != 0, data.bit(4) != (status.blower_enabled != 0),
                             status.vacuum_target, status.blower_manual_output);
  if (test_stand_logs_detail()) {
    debug_printf(DLOG_TS "CX Data: state=%d test=%u status=0x%02x rpm target=%.1f speed target=%.1f rpm=%.1f "
                         "speed=%.2f torque=%.2f vacuum=%.1f target=%.1f\n",
                 get_current_time_us(), +status.test_state, +stand.record.test_number,
                 static_cast<unsigned>(data.status), static_cast<double>(status.meter_speed_target),
                 static_cast<double>(status.ground_speed_target), static_cast<double>(stand.record.rotational_speed),
                 static_cast<double>(stand.record.ground_speed), static_cast<double>(stand.record.meter_motor_torque),
                 static_cast<double>(stand.record.vacuum_level), static_cast<double>(status.vacuum_target));
  }
  post_status(stand, false);
  post_record(stand, in.now_us);
}

// Returns the state found on entry. Packets that arrive in the completed state are dropped, so
// late seeds cannot alter the finished results.
int32_t calvex_ultra_process_live_seeds(const ThreadComm::DcBodyHeader& packet, const TestStandInputs& in) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  const int32_t state = stand.status.test_state;
  if (state == CXULTRA_TEST_COMPLETE) return state;
  stand.statistics.process_live_seeds(ThreadComm::dc_body_as<ThreadComm::DcCxLiveSeedPacket>(packet), state,
                                      in.crop.figures, &stand.record);
  post_record(stand, in.now_us);
  return state;
}

// The periodic tick: the state machine runs first, so the motor, blower and alarm steps work with
// the state it has just set.
void calvex_ultra_update(const TestStandInputs& in) {
  bool white_popup = false;
  TestStandOutputs* outputs = nullptr;
  {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestStand& stand = calvex_ultra_test_stand();
    outputs = stand.outputs;
    stand.inputs = in;
    run_state(stand, in);
    white_popup = keep_meter_motor(stand, in);
    keep_blower(stand, in);
    // The selection belongs to the completed state and is dropped in the others, before the flag
    // derived from it is updated below.
    if (stand.status.test_state != CXULTRA_TEST_COMPLETE) {
      stand.selected_test = -1;
      stand.status.loaded_from_log = 0;
    }
    check_alarms(stand, in);
    set_completed_selected(stand, "Set completed_test_selected to TRUE", "Set completed_test_selected to FALSE");
    post_status(stand, false);
    // Limits the tick's own posts to one per 200 ms since the last recorded post; data and live
    // seed packets post without this check.
    if (in.now_us - stand.record_posted_us >= kRecordPostPeriodUs) post_record(stand, in.now_us);
    send_mp_thresholds(stand, in, false);
  }
  // Shown after the mutex is released, so the popup call does not hold up other users of the
  // stand.
  if (white_popup) outputs->show_popup(kWhiteModeText);
}

void calvex_ultra_notification(int32_t kind) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  TestStandOutputs& outputs = *calvex_ultra_test_stand().outputs;
  // Kinds other than 10 and 11 are ignored.
  if (kind == 10) {
    outputs.show_popup(
        "Blower motor has been shut down due to excessive temperature in the controller enclosure. To monitor "
        "temperature, goto Setup->Diagnose tab->Device Status");
  } else if (kind == 11) {
    outputs.show_popup(
        "The Meter Motor has been shut down because the safe operating range of motor torque has been exceeded.");
  }
}

void calvex_ultra_motor_status(const ThreadComm::DcBodyHeader& packet) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  const auto& drives = ThreadComm::dc_body_as<ThreadComm::DcKrotorStatusPacket>(packet);
  const bool first = drives.entries[0][0].state == kDriveRunningState;
  const bool second = drives.entries[0][1].state == kDriveRunningState;
  // The second drive takes precedence: with both running the type is 2, with the first alone 1,
  // with neither 0.
  const int32_t motor_type = second ? 2 : (first ? 1 : 0);
  if (motor_type == stand.status.motor_type) return;
  debug_printf(DLOG_TS "CXUltra: Motor type changed to %d\n", get_current_time_us(), motor_type);
  stand.status.motor_type = motor_type;
  post_status(stand, true);
  // Forced because the motor type is not among the compared values, so an ordinary send could find
  // nothing changed and post nothing.
  send_meter_motor_commands(stand, true);
  stand.outputs->set_dashboard_tile(kMotorTileLayout, kMotorTilePosition, first || second ? kElectricMotorTile : kMotorTile);
}
