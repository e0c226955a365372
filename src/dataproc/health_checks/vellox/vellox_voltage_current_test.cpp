/*
 * Runs a timed voltage and current check on planter rows: a warmup, then a pre-data, data and
 * post-data stage at each of two test speeds. start_test and stop_test set state_, and
 * _update_state compares it with acted_state_ to send the matching planter commands once per
 * change. Both update_state and arriving samples drive _update_state, so stage changes, CSV rows,
 * data requests and GUI records are all timed from there. record_ holds the plan, counters and
 * results sent to the GUI. A raised minimum ground speed is lowered at start and put back once the
 * test is no longer active.
 */
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

constexpr uint8_t kVelloxDetected = 0x02;
constexpr int kVelloxStatusByte = 4;
constexpr int64_t kVelloxPreDataUs = 4'000'000;
constexpr int64_t kVelloxPostDataUs = 1'000'000;
// While the test is active a GUI record falls due after 250 ms without one. Non-urgent records are
// held until more than 200 ms have passed since the last accepted one.
constexpr int64_t kVelloxGuiDueUs = 250'000;
constexpr int64_t kVelloxGuiMinGapUs = 200'000;
constexpr int64_t kVelloxDataRequestUs = 1'000'000;
constexpr float kVelloxSavedSpeedMax = 65.5f;
// 5280 feet over 3600 seconds, so 10 mph is about 14.67 feet per second.
constexpr double kVelloxFpsPerMph = 1.4666667;

}  // namespace

// Clears a record for a new run but keeps what start_test put there: durations, speeds, tested
// rows and the per-row limits. Whatever is not copied into fresh goes back to its default,
// including start time, packet counters and rows_reporting. A new record field that must survive
// entry into the Active state has to be copied here too.
void init_vellox_record(GuiVelloxVoltageCurrentTestRecord& record) {
  GuiVelloxVoltageCurrentTestRecord fresh{};
  fresh.stage = record.stage;
  fresh.warmup_us = record.warmup_us;
  fresh.pre_data_us = record.pre_data_us;
  fresh.data_us = record.data_us;
  fresh.post_data_us = record.post_data_us;
  std::copy(std::begin(record.speed_mph), std::end(record.speed_mph), fresh.speed_mph);
  std::copy(std::begin(record.expected_fps), std::end(record.expected_fps), fresh.expected_fps);
  fresh.total_us = record.total_us;
  fresh.tested_count = record.tested_count;
  std::copy(std::begin(record.tested_rows), std::end(record.tested_rows), fresh.tested_rows);
  for (int row = 0; row < kGuiVelloxRows; ++row) {
    const GuiVelloxRowRecord& old_row = record.rows[row];
    GuiVelloxRowRecord& row_record = fresh.rows[row];
    row_record.voltage_avg_max = old_row.voltage_avg_max;
    row_record.voltage_min = old_row.voltage_min;
    for (int s = 0; s < 2; ++s) {
      row_record.speeds[s].duty_min = old_row.speeds[s].duty_min;
      row_record.speeds[s].duty_max = old_row.speeds[s].duty_max;
      row_record.speeds[s].speed_min = old_row.speeds[s].speed_min;
      row_record.speeds[s].speed_max = old_row.speeds[s].speed_max;
    }
  }
  record = fresh;
}

VelloxVoltageCurrentTest::VelloxVoltageCurrentTest(ClockSource& clock, HealthCheckOutputs& outputs)
    : clock_(clock), outputs_(outputs) {
  init_vellox_record(record_);
}

const char* VelloxVoltageCurrentTest::state_name(uint32_t state) {
  return test_names::name_of(test_names::kVelloxStates, state);
}
const char* VelloxVoltageCurrentTest::stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kVelloxStages, stage);
}

bool VelloxVoltageCurrentTest::logging() const { return opt::d_vellox_health_check != 0 || opt::d_detailed_log != 0; }
// Needs both debug options. It lets the test run with the master plant switch off and lets end_run
// finish as Complete even when no row has reported.
bool VelloxVoltageCurrentTest::forced() const {
  return opt::d_vellox_health_check != 0 && opt::d_health_check_forced_finish != 0;
}
int64_t VelloxVoltageCurrentTest::now_us() const { return clock_.monotonic_us(); }

// Gives the planned length of a stage. The default branch serves both post-data stages, so a newly
// added stage would also get one second unless it has its own case. start_test adds up the same
// lengths for total_us, and the two must stay in step.
int64_t VelloxVoltageCurrentTest::stage_duration_us(uint32_t stage) const {
  switch (stage) {
    case kWarmup:
      return warmup_us_;
    case kPreData1:
    case kPreData2:
      return kVelloxPreDataUs;
    case kData1:
    case kData2:
      return data_us_;
    default:
      return kVelloxPostDataUs;
  }
}

// Urgency is sticky: a later non-urgent call cannot downgrade a pending urgent update.
// _send_data_to_gui clears both flags once a record has been accepted.
void VelloxVoltageCurrentTest::mark_gui_due(bool urgent) {
  gui_due_ = true;
  gui_urgent_ = gui_urgent_ || urgent;
}

// Takes a snapshot of the settings the test uses. Rows past the end of the configured row_active
// list count as inactive.
void VelloxVoltageCurrentTest::update_config(const veltrin::config::ConfigRef& config) {
  const auto& planter = config.config().planter();
  num_rows_ = planter.num_rows();
  for (int row = 0; row < kCsvRows; ++row) {
    row_active_[static_cast<std::size_t>(row)] = row < planter.row_active_size() && planter.row_active(row);
  }
  const auto& vellox = config.config().vellox();
  ground_speed_min_ = vellox.ground_speed_min();
  ground_speed_offset_ = vellox.ground_speed_offset();
  ground_speed_gain_ = vellox.ground_speed_gain();
}

// Prepares a run and marks it Active, but sends no planter commands itself. The next _update_state
// sees that state_ differs from acted_state_ and calls enter_active. A call during an active test
// changes nothing.
void VelloxVoltageCurrentTest::start_test(const veltrin::config::ConfigRef& config, const system_info_data& info) {
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest start_test state=%u=%s stage=%u=%s\n", get_current_time_us(),
                 static_cast<unsigned>(state_), state_name(static_cast<uint32_t>(state_)), stage_,
                 stage_name(stage_));
  }
  if (state_ == VelloxState::Active) return;
  update_config(config);
  // The stop texts name the durations, also of a refused start.
  warmup_us_ = opt::d_vellox_health_check != 0 ? 5'000'000 : 60'000'000;
  data_us_ = opt::d_vellox_health_check != 0 ? 5'000'000 : 10'000'000;
  // Without the detected bit the start is refused before the ground speed setting is touched. The
  // next _update_state then handles StoppedError like any other stop.
  if ((info.feature_status[kVelloxStatusByte] & kVelloxDetected) == 0) {
    state_ = VelloxState::StoppedError;
    mark_gui_due(false);
    return;
  }
  // Zero means there is nothing to restore. A configured minimum above kGroundSpeedMin is
  // remembered before the lower one is committed, because restore_ground_speed_min has no other
  // source for the old value.
  saved_ground_speed_min_ = 0.0f;
  if (ground_speed_min_ > kGroundSpeedMin) {
    saved_ground_speed_min_ = ground_speed_min_;
    outputs_.commit_vellox_ground_speed_min(kGroundSpeedMin);
    if (logging()) {
      debug_printf(DLOG_TS "VelloxVoltageCurrentTest start_test saving previous min ground speed %g setting to %g\n",
                   get_current_time_us(), static_cast<double>(saved_ground_speed_min_),
                   static_cast<double>(kGroundSpeedMin));
    }
  }
  record_.tested_count = 0;
  for (int row = 0; row < kCsvRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const uint8_t module = info.row_srm[r];
    // A row is tested when it is configured active, its module number is within the srm array and
    // at least one of the two low periph_state bits is set. The range check has to come before the
    // array access.
    tested_[r] = row_active_[r] && module < kSystemInfoSrms && (info.srm[module].periph_state & 0x03) != 0;
    if (!tested_[r]) continue;
    // Maps a row number to its place among the tested rows. If rows 0, 2 and 5 are tested, their
    // positions are 0, 1 and 2.
    tested_position_[r] = static_cast<int>(record_.tested_count);
    record_.tested_rows[record_.tested_count++] = static_cast<uint32_t>(row);
  }
  record_.warmup_us = static_cast<uint32_t>(warmup_us_);
  record_.pre_data_us = static_cast<uint32_t>(kVelloxPreDataUs);
  record_.data_us = static_cast<uint32_t>(data_us_);
  record_.post_data_us = static_cast<uint32_t>(kVelloxPostDataUs);
  for (int i = 0; i < 3; ++i) {
    record_.speed_mph[i] = kSpeedMph[i];
    // The offset is configured in miles per hour, so it is converted to feet per second before
    // being subtracted. The gain is then applied to the difference.
    record_.expected_fps[i] = ground_speed_gain_ * (kSpeedFps[i] - ground_speed_offset_ * static_cast<float>(kVelloxFpsPerMph));
  }
  // Normally 60 + 2 * 10 + 2 * (4 + 1) = 90 seconds. With the debug option it is 5 + 2 * 5 + 2 *
  // (4 + 1) = 25 seconds.
  record_.total_us = warmup_us_ + 2 * data_us_ + 2 * (kVelloxPreDataUs + kVelloxPostDataUs);
  state_ = VelloxState::Active;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest start_test results warmup=%.2lf pre_data=%.2lf data=%.2lf "
                         "post_data=%.2lf s1=%.1f s2=%.1f\n",
                 get_current_time_us(), warmup_us_ / 1e6, kVelloxPreDataUs / 1e6, data_us_ / 1e6,
                 kVelloxPostDataUs / 1e6, static_cast<double>(kSpeedMph[1]), static_cast<double>(kSpeedMph[2]));
  }
  mark_gui_due(true);
}

// Ends an active test at the user's request. It runs _update_state at once, so the planter stop,
// the event and the ground speed restore do not wait for the next periodic call.
void VelloxVoltageCurrentTest::stop_test() {
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest stop_test reason=%u=%s state=%u=%s stage=%u=%s\n",
                 get_current_time_us(), 3u, state_name(3), static_cast<unsigned>(state_),
                 state_name(static_cast<uint32_t>(state_)), stage_, stage_name(stage_));
  }
  if (state_ != VelloxState::Active) return;
  state_ = VelloxState::StoppedUser;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest stop_test changed state=%u=%s to state=%u=%s\n",
                 get_current_time_us(), static_cast<unsigned>(VelloxState::Active),
                 state_name(static_cast<uint32_t>(VelloxState::Active)), static_cast<unsigned>(state_),
                 state_name(static_cast<uint32_t>(state_)));
  }
  mark_gui_due(false);
  _update_state();
}

// stop_test returns early when no test is active, so the restore is called separately to cover a
// value still saved. If stop_test has already restored it, the second call finds zero and does
// nothing.
void VelloxVoltageCurrentTest::shutdown() {
  stop_test();
  restore_ground_speed_min();
}

// Feeds the latest switch and network status into the test. The result is stored even when idle,
// and _update_state ends an active run as soon as it turns false.
void VelloxVoltageCurrentTest::update_state(uint8_t switches, const system_info_data& info) {
  const bool ok = module_network_up(info) && ((switches & kSwitchMasterPlantOff) == 0 || forced());
  if (ok != switches_ok_) mark_gui_due(false);
  switches_ok_ = ok;
  record_.ssft = ok ? 1 : 0;
  _update_state();
}

// One pass of the state machine, and its order matters: first detect a stop or an elapsed stage,
// then act on the state change, then request data, send to the GUI and restore the setting. Acting
// before the GUI step lets the record show the new state in the same pass.
void VelloxVoltageCurrentTest::_update_state() {
  if (state_ == VelloxState::Active && !switches_ok_) {
    // The partial CSV period must be written while state_ is still Active, since _csv_period_write
    // discards the request in any other state.
    if (csv_next_write_us_ != 0) _csv_period_write();
    if (logging()) debug_printf(DLOG_TS "VelloxVoltageCurrentTest _update_state switches off during test\n", get_current_time_us());
    state_ = VelloxState::StoppedMasterPlantOff;
    mark_gui_due(true);
  }
  // The deadlines are valid only after enter_active has set them, which acted_state_ confirms. A
  // stage end takes precedence over a periodic CSV write because finish_stage writes its own
  // closing rows.
  if (state_ == acted_state_ && state_ == VelloxState::Active) {
    if (now_us() >= next_stage_us_) {
      finish_stage();
    } else if (csv_next_write_us_ != 0 && now_us() >= csv_next_write_us_) {
      _csv_period_write();
    }
  }
  if (state_ != acted_state_) act_on_state_change();
  if (state_ == VelloxState::Active && next_data_us_ != 0 && now_us() >= next_data_us_) request_module_data();
  _send_data_to_gui();
  if (state_ != VelloxState::Active) restore_ground_speed_min();
}

void VelloxVoltageCurrentTest::request_module_data() {
  const int64_t now = now_us();
  // Counted from now rather than from the previous deadline, so a late pass does not cause a burst
  // of catch-up requests.
  const int64_t next = now + kVelloxDataRequestUs;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _update_state setting ndwpu=%.6f after start\n",
                 get_current_time_us(), (next - record_.start_us) / 1e6);
  }
  _send_data_wanted_packet(true);
  next_data_us_ = next;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _update_state ndwpu=%.6f ctu=%.6f after start\n",
                 get_current_time_us(), (next_data_us_ - record_.start_us) / 1e6, (now - record_.start_us) / 1e6);
  }
}

void VelloxVoltageCurrentTest::trace_stage_set() const {
  if (!logging()) return;
  const int64_t now = now_us();
  debug_printf(DLOG_TS
               "VelloxVoltageCurrentTest current-start=%.2f duration=%.2f setting stage=%s next_change=%.2f "
               "from now\n",
               get_current_time_us(), (now - record_.start_us) / 1e6, stage_duration_us(stage_) / 1e6,
               stage_name(stage_), (next_stage_us_ - now) / 1e6);
}

// Closes the current stage and opens the next, or ends the run after the last one. It moves one
// stage per call, so after a long delay successive passes catch up. The increment relies on the
// stage constants being consecutive and in running order.
void VelloxVoltageCurrentTest::finish_stage() {
  if (logging()) {
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest at stage change warmup=%.2lf pre_data=%.2lf data=%.2lf "
                 "post_data=%.2lf\n",
                 get_current_time_us(), warmup_us_ / 1e6, kVelloxPreDataUs / 1e6, data_us_ / 1e6,
                 kVelloxPostDataUs / 1e6);
  }
  // Must run before stage_ and speed_index_ change, so that the remaining readings are labelled
  // with the stage they belong to.
  _csv_period_write();
  const uint32_t finished = stage_;
  if (finished == kPostData2) {
    csv_next_write_us_ = 0;
    if (logging()) {
      debug_printf(DLOG_TS "VelloxVoltageCurrentTest update_state finishing stage %s _csv_next_write_usec=0\n",
                   get_current_time_us(), stage_name(finished));
    }
    end_run();
    return;
  }
  csv_next_write_us_ = next_stage_us_ + kCsvPeriodUs;
  stage_ += 1;
  speed_index_ = stage_ >= kPreData2 ? 1 : 0;
  // Added to the planned end rather than to the current time, so late calls do not stretch the
  // run. With normal durations the stages end 60, 64, 74, 75, 79, 89 and 90 seconds after the
  // start.
  next_stage_us_ += stage_duration_us(stage_);
  mark_gui_due(true);
  if (logging()) {
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest update_state finishing stage %s _csv_next_write_usec=%.6f or %.6f "
                 "from now\n",
                 get_current_time_us(), stage_name(finished), csv_next_write_us_ / 1e6,
                 (csv_next_write_us_ - now_us()) / 1e6);
  }
  trace_stage_set();
  // The speed changes at the start of a pre-data stage, giving the planter four seconds at the new
  // speed before the data stage begins.
  if (stage_ == kPreData1) _planter_control_start_or_continue_test(kSpeedMph[1]);
  if (stage_ == kPreData2) _planter_control_start_or_continue_test(kSpeedMph[2]);
}

// Picks the final state. A single reporting row is enough for Complete; with none, the run ends as
// StoppedError unless forced. Results are computed here, before act_on_state_change announces the
// outcome.
void VelloxVoltageCurrentTest::end_run() {
  mark_gui_due(true);
  if (forced()) {
    if (logging()) {
      debug_printf(DLOG_TS "VelloxVoltageCurrentTest debug forced finish state changed to _COMPLETE\n",
                   get_current_time_us());
    }
    state_ = VelloxState::Complete;
  } else if (record_.rows_reporting != 0) {
    state_ = VelloxState::Complete;
  } else {
    state_ = VelloxState::StoppedError;
    if (logging()) {
      debug_printf(DLOG_TS "VelloxVoltageCurrentTest _update_state setting to STOPPED_ERROR tt=%.2f ted=%.2f\n",
                   get_current_time_us(), record_.total_us / 1e6, (now_us() - record_.start_us) / 1e6);
    }
  }
  if (state_ == VelloxState::Complete) _compute_results();
}

// Carries out the side effects of a new state. acted_state_ is brought up to date before the
// switch, so later passes do not repeat them. The stopped states free the collected readings,
// while Complete keeps them until the next run or a return to Idle.
void VelloxVoltageCurrentTest::act_on_state_change() {
  if (state_ == VelloxState::Complete) {
    outputs_.commit_timestamp(HealthCheckTimestamp::Vellox, static_cast<uint32_t>(clock_.wall_us() / 1'000'000));
  }
  mark_gui_due(true);
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _update_state state changed from %s to %s\n",
                 get_current_time_us(), state_name(static_cast<uint32_t>(acted_state_)),
                 state_name(static_cast<uint32_t>(state_)));
  }
  // Leaving Active cancels the pending CSV deadline.
  if (acted_state_ == VelloxState::Active) csv_next_write_us_ = 0;
  acted_state_ = state_;
  switch (state_) {
    case VelloxState::Idle:
      _planter_control_stop_test();
      init_vellox_record(record_);
      _free_speed_arrays();
      return;
    case VelloxState::Active:
      enter_active();
      return;
    case VelloxState::Complete:
      _planter_control_start_or_continue_test(0.0f);
      _planter_control_stop_test();
      return;
    case VelloxState::StoppedUser:
    case VelloxState::StoppedMasterPlantOff:
    case VelloxState::StoppedError:
    case VelloxState::StoppedUnknown:
      _planter_control_start_or_continue_test(0.0f);
      _planter_control_stop_test();
      if (state_ == VelloxState::StoppedError) {
        outputs_.post_event(1265, stop_text("error"));
      } else if (state_ == VelloxState::StoppedUser) {
        outputs_.post_event(1266, stop_text("user stopped"));
      } else if (state_ == VelloxState::StoppedMasterPlantOff) {
        outputs_.post_event(1266, stop_text("Master Plant OFF"));
      } else {
        outputs_.post_event(1266, stop_text("unknown reason"));
      }
      _free_speed_arrays();
      return;
  }
}

// Starts the clock for a run. The record is reset first, which also drops packets counted between
// start_test and this point, while the plan fields survive for total_us and the CSV header.
void VelloxVoltageCurrentTest::enter_active() {
  const int64_t now = now_us();
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _update_state entering state _ACTIVE warmup=%.2lf "
                         "pre_data=%.2lf data=%.2lf post_data=%.2lf swarm=%.1f s1=%.1f s2=%.1f\n",
                 get_current_time_us(), warmup_us_ / 1e6, kVelloxPreDataUs / 1e6, data_us_ / 1e6,
                 kVelloxPostDataUs / 1e6, static_cast<double>(kSpeedMph[0]), static_cast<double>(kSpeedMph[1]),
                 static_cast<double>(kSpeedMph[2]));
  }
  init_vellox_record(record_);
  record_.start_wall_s = static_cast<uint32_t>(clock_.wall_us() / 1'000'000);
  _free_speed_arrays();
  stage_ = kWarmup;
  speed_index_ = 0;
  record_.start_us = now;
  next_stage_us_ = now + warmup_us_;
  record_.remaining_us = record_.total_us;
  // Due immediately, so the same _update_state pass sends the first data request.
  next_data_us_ = now;
  trace_stage_set();
  _csv_clear();
  _csv_write_header();
  csv_next_write_us_ = now + kCsvPeriodUs;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _csv_next_write_usec=%.6f or %.6f from now\n", get_current_time_us(),
                 csv_next_write_us_ / 1e6, (csv_next_write_us_ - now) / 1e6);
  }
  _planter_control_start_or_continue_test(kSpeedMph[0]);
}

void VelloxVoltageCurrentTest::restore_ground_speed_min() {
  if (saved_ground_speed_min_ == 0.0f) return;
  if (saved_ground_speed_min_ > 0.0f && saved_ground_speed_min_ <= kVelloxSavedSpeedMax) {
    if (logging()) {
      debug_printf(DLOG_TS "VelloxVoltageCurrentTest update_state restoring previous minimum ground speed of %g\n",
                   get_current_time_us(), static_cast<double>(saved_ground_speed_min_));
    }
    outputs_.commit_vellox_ground_speed_min(saved_ground_speed_min_);
  }
  saved_ground_speed_min_ = 0.0f;
}

std::string VelloxVoltageCurrentTest::stop_text(const char* reason) const {
  // The speeds as whole miles per hour (0 and 10).
  char text[128];
  std::snprintf(text, sizeof text, "- %s - pre_data %.1f sec - data %.1f sec - %u then %u FPS", reason,
                kVelloxPreDataUs / 1e6, data_us_ / 1e6, static_cast<unsigned>(kSpeedMph[1]),
                static_cast<unsigned>(kSpeedMph[2]));
  return text;
}

// The same packet starts the test and changes its speed while it runs; a speed of zero is sent
// when stopping.
void VelloxVoltageCurrentTest::_planter_control_start_or_continue_test(float speed_mph) {
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = speed_mph;
  packet.tank = 1;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _planter_control_start_or_continue_test tss=%.2f sending "
                         "PLANTER_CONTROL_IN_START_CAL_OR_TEST cott=%d speed=%.2f ramp=%.2f\n",
                 get_current_time_us(), (now_us() - record_.start_us) / 1e6, kCode, static_cast<double>(speed_mph),
                 0.0);
  }
  outputs_.post_start_cal_or_test(packet);
}

// Turns off the data stream, then commands zero speed, and only then sends the stop for this test
// code.
void VelloxVoltageCurrentTest::_planter_control_stop_test() {
  _send_data_wanted_packet(false);
  _planter_control_start_or_continue_test(0.0f);
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _planter_control_stop_test tss=%.2f sending "
                         "PLANTER_CONTROL_IN_STOP_CAL_OR_TEST\n",
                 get_current_time_us(), (now_us() - record_.start_us) / 1e6);
  }
  outputs_.post_stop_cal_or_test(kCode);
}

// An empty field mask turns the high-speed data off again.
void VelloxVoltageCurrentTest::_send_data_wanted_packet(bool on) {
  const uint16_t fields = on ? 0x000F : 0;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _send_data_wanted_packet tss=%.2f state=%s stage=%s dev=%02x "
                         "fields=%04xh\n",
                 get_current_time_us(), (now_us() - record_.start_us) / 1e6,
                 state_name(static_cast<uint32_t>(state_)), stage_name(stage_), 0x04u, fields);
  }
  outputs_.post_high_speed_data_request(0x0004, fields);
}

// Sends the record when it is due. For example, a sample arriving 100 ms after the last send waits
// until the gap exceeds 200 ms, while a stage change goes out at once.
void VelloxVoltageCurrentTest::_send_data_to_gui() {
  const int64_t now = now_us();
  const int64_t since = now - last_gui_us_;
  if (state_ == VelloxState::Active && since > kVelloxGuiDueUs) gui_due_ = true;
  if (!gui_due_ || (!gui_urgent_ && since <= kVelloxGuiMinGapUs)) return;
  const int64_t left = record_.start_us + record_.total_us - now;
  // Clamped to zero so that a late final stage, or a test that is not running, does not show a
  // negative time.
  record_.remaining_us = state_ == VelloxState::Active && left > 0 ? left : 0;
  record_.state = static_cast<uint16_t>(state_);
  record_.stage = static_cast<uint16_t>(stage_);
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _send_data_to_gui sending test_state=%s test_stage=%s ssft=%d "
                         "succ=%d\n",
                 get_current_time_us(), state_name(record_.state), stage_name(record_.stage), record_.ssft,
                 static_cast<int>(record_.pass));
  }
  // When the post is not accepted the flags and last_gui_us_ stay as they are, so the next pass
  // tries again.
  if (!outputs_.post_gui_record(GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST, &record_, sizeof record_)) return;
  last_gui_us_ = now;
  gui_due_ = false;
  gui_urgent_ = false;
}

void VelloxVoltageCurrentTest::_csv_clear() {
  if (logging()) debug_printf(DLOG_TS "VelloxVoltageCurrentTest _csv_clear\n", get_current_time_us());
  csv_stats_ = {};
}

// Writes one column per tested row, numbered from 1 for the reader: tested rows 0, 2 and 5 become
// Row 1, Row 3 and Row 6. The column order follows tested_rows, which the data lines must match.
bool VelloxVoltageCurrentTest::_csv_write_header() {
  if (logging()) debug_printf(DLOG_TS "VelloxVoltageCurrentTest _csv_write_header\n", get_current_time_us());
  std::string columns = "Seconds After Test Start,Test Speed In MPH,Test Speed In FPS,Test Stage,Value Type,Min/Max/Average";
  for (uint32_t i = 0; i < record_.tested_count; ++i) columns += ",Row " + std::to_string(record_.tested_rows[i] + 1);
  const std::string title = "[Vellox Voltage Current Health Check " + csv_date_text(clock_.wall_us() / 1'000'000, now_us()) + "]\n";
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  return HealthCheckCsvLog::write_header(kCsvPath, title, columns);
}

// Appends one group of lines per entry in kCsvBlocks for the readings gathered since the last
// write, then clears the statistics so that periods do not overlap. A zero deadline means no CSV
// output is scheduled.
void VelloxVoltageCurrentTest::_csv_period_write() {
  const int64_t now = now_us();
  const int64_t since_start = now - record_.start_us;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest _csv_period_write stage=%s time from start=%.6f\n",
                 get_current_time_us(), stage_name(stage_), since_start / 1e6);
  }
  if (state_ != VelloxState::Active) {
    csv_next_write_us_ = 0;
    return;
  }
  if (csv_next_write_us_ == 0) return;
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  std::FILE* file = std::fopen(kCsvPath, "a");
  // The deadline has not been advanced yet, so the next pass tries to write again, starting from
  // empty statistics.
  if (file == nullptr) {
    if (logging()) {
      debug_printf(DLOG_TS "VelloxVoltageCurrentTest _csv_period_write returning because fopen failed\n",
                   get_current_time_us());
    }
    _csv_clear();
    return;
  }
  csv_next_write_us_ += kCsvPeriodUs;
  // Element 0 is the warmup speed, so speed_index_ 0 and 1 select elements 1 and 2.
  const double speed_mph = record_.speed_mph[1 + speed_index_];
  const double speed_fps = record_.expected_fps[1 + speed_index_];
  if (logging()) {
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest _csv_period_write stage=%s _csv_next_write_usec=%.6f which is "
                 "now+%.6f\n",
                 get_current_time_us(), stage_name(stage_), csv_next_write_us_ / 1e6, (csv_next_write_us_ - now) / 1e6);
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest _csv_period_write usec_since_start=%ld speed_mph=%.1f "
                 "speed_fps=%.1f stage=%s\n",
                 get_current_time_us(), static_cast<long>(since_start), speed_mph, speed_fps, stage_name(stage_));
  }
  char prefix[96];
  std::snprintf(prefix, sizeof prefix, "%.6f,%.1f,%.1f,%s,", since_start / 1e6, speed_mph, speed_fps,
                stage_name(stage_));
  for (std::size_t block = 0; block < std::size(kCsvBlocks); ++block) {
    const CsvBlockFormat& format = kCsvBlocks[block];
    if (logging()) {
      debug_printf(DLOG_TS
                   "VelloxVoltageCurrentTest _csv_period_write_reading_type type=%s places=%d scaling=%g "
                   "usec_since_start=%.6f\n",
                   get_current_time_us(), format.value_type, format.decimals, format.scale, since_start / 1e6);
    }
    csv_period_write_reading_type(file, std::string(prefix) + format.value_type + ",", format, csv_stats_[block],
                                  static_cast<int>(record_.tested_count));
  }
  std::fclose(file);
  _csv_clear();
}

bool VelloxVoltageCurrentTest::export_csv(uint32_t serial_number) {
  static constexpr const char* kPaths[] = {kCsvPath};
  static constexpr const char* kNames[] = {"Orvane_Vellox_Voltage_Current_Test.csv"};
  return csv_log_.export_files(kPaths, kNames, 1, serial_number);
}

void VelloxVoltageCurrentTest::_free_speed_arrays() {
  for (auto& row : speed_arrays_) {
    // Swapping with an empty vector releases the memory, whereas clear() would keep the capacity.
    for (auto& readings : row) std::vector<uint32_t>().swap(readings);
  }
}

// Takes one sample from a tested row, updates the counters and hands its readings on. Samples are
// counted in all stages, including warmup. The closing _update_state lets incoming data also move
// the stages and the CSV timing forward.
void VelloxVoltageCurrentTest::process_srm_high_speed_data(const HighSpeedSample& sample,
                                                           const system_info_data& info) {
  if (state_ != VelloxState::Active) return;
  const int row = high_speed_sample_row(sample, info);
  if (logging()) {
    trace_high_speed_sample("VelloxVoltageCurrentTest ", state_name(static_cast<uint32_t>(state_)), stage_name(stage_),
                            sample, row);
  }
  // The negative check must come first, because the row is then used as an array index.
  if (row < 0 || !tested_[static_cast<std::size_t>(row)] || sample.device != kDevice) return;
  GuiVelloxRowRecord& row_record = record_.rows[row];
  // Counts a row once, on its first packet. Five packets from one row give rows_reporting 1 and
  // packets 5, and end_run relies on rows_reporting to tell whether any data came in.
  if (row_record.packets == 0) ++record_.rows_reporting;
  ++row_record.packets;
  ++record_.packets;
  if (logging()) {
    debug_printf(DLOG_TS "VelloxVoltageCurrentTest process_srm_high_speed_data setting row[%d]res_rec=%d res_rec=%d\n",
                 get_current_time_us(), row, static_cast<int>(row_record.packets), static_cast<int>(record_.packets));
  }
  mark_gui_due(false);
  // At most the first two measurements are used, and fewer when the sample carries fewer.
  const int fields = std::min<int>(sample.count, 2);
  for (int i = 0; i < fields; ++i) process_srm_high_speed_data_pair(row, sample.measurements[static_cast<std::size_t>(i)]);
  if (logging()) {
    debug_printf(DLOG_TS
                 "VelloxVoltageCurrentTest process_srm_high_speed_data state changed from %s to %s calling "
                 "_update_state\n",
                 get_current_time_us(), state_name(static_cast<uint32_t>(acted_state_)),
                 state_name(static_cast<uint32_t>(state_)));
  }
  _update_state();
}
