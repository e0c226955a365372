/*
 * Runs a timed health check as a state machine that waits for the auto-load switches, goes active,
 * and ends complete or stopped with a reason. update_state stores the switch evaluation and ticks;
 * stop_test ticks with the stored one. In each tick state_ is the wanted state and acted_state_
 * the one already handled, and the gap between them triggers enter_state once. Derived checks
 * supply the stages, the CSV periods and the packets, and use begin_run and then begin_stage to
 * set the times that the tick compares with the clock.
 */
#include "dataproc/health_checks/staged_health_check.h"

#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_test_names.h"
#include "platform/clock.h"
#include "platform/clock_source.h"

const char* check_state_name(CheckState state) {
  return test_names::name_of(test_names::kKRotorStates, static_cast<uint32_t>(state));
}

bool module_network_up(const system_info_data& info) {
  return info.system_status != 0 && info.incab.entry.periph_state == PERIPH_ACTIVE;
}

bool autoload_switches_held(uint8_t switches, const system_info_data& info) {
  return module_network_up(info) && (switches & kSwitchAutoloadA) != 0 && (switches & kSwitchAutoloadB) != 0 &&
         (switches & (kSwitchAutoloadRefused | kSwitchMasterPlantOff)) == 0;
}

// The first matching reason wins: master off, then middle section off, then auto-load released.
// With the module network down, the result keeps its default reason. Forcing sets only
// switches_ok; a reason may remain, but _update_state reads it only when switches_ok is false.
SwitchEvaluation evaluate_krotor_switches(uint8_t switches, const system_info_data& info, bool forced) {
  SwitchEvaluation result;
  if (module_network_up(info)) {
    if ((switches & kSwitchMasterPlantOff) != 0) {
      result.stop_reason = CheckState::StoppedMasterPlantOff;
    } else if ((switches & kSwitchMiddleSectionOff) != 0) {
      result.stop_reason = CheckState::StoppedMiddleSectionOff;
    } else if ((switches & kSwitchAutoloadA) != 0 && (switches & kSwitchAutoloadB) != 0) {
      result.switches_ok = true;
    } else {
      result.stop_reason = CheckState::StoppedAutoloadReleased;
    }
  }
  if (forced) result.switches_ok = true;
  return result;
}

StagedHealthCheck::StagedHealthCheck(const char* name, const int& debug_option, ClockSource& clock,
                                     HealthCheckOutputs& outputs)
    : name_(name), outputs_(outputs), debug_option_(debug_option), clock_(clock) {}

bool StagedHealthCheck::logging() const { return debug_option_ != 0 || opt::d_detailed_log != 0; }
// Forcing needs this check's own debug option as well as the global one, so the global option
// alone changes nothing.
bool StagedHealthCheck::forced() const { return debug_option_ != 0 && opt::d_health_check_forced_finish != 0; }
int64_t StagedHealthCheck::now_us() const { return clock_.monotonic_us(); }
int64_t StagedHealthCheck::wall_s() const { return clock_.wall_us() / kSecondUs; }

void StagedHealthCheck::mark_gui_due(bool urgent) {
  gui_due_ = true;
  // Urgency sticks until a record is sent; a later call that is not urgent cannot lower it.
  gui_urgent_ = gui_urgent_ || urgent;
}

void StagedHealthCheck::begin_stage(uint32_t stage, int64_t duration_us) {
  stage_ = stage;
  // A stage starts at the planned end of the one before, not at the current time, so late ticks do
  // not add up. A 5 s stage due at 10.0 s but begun at 10.3 s still ends at 15.0 s.
  stage_start_us_ = next_stage_us_;
  next_stage_us_ += duration_us;
  mark_gui_due(true);
}

void StagedHealthCheck::begin_run(uint32_t stage, int64_t duration_us) {
  start_us_ = now_us();
  // Has to be set before begin_stage, which takes it as the first stage's start. The data request
  // is due at once for the same reason: its schedule counts from the run's start.
  next_stage_us_ = start_us_;
  next_data_request_us_ = start_us_;
  begin_stage(stage, duration_us);
}

void StagedHealthCheck::trace_stage_set(const char* stage, int64_t duration_us) const {
  if (!logging()) return;
  const int64_t now = now_us();
  debug_printf(DLOG_TS "%scurrent-start=%.2f duration=%.2f setting stage=%s next_change=%.2f from now\n",
               get_current_time_us(), name_, (now - start_us_) / 1e6, duration_us / 1e6, stage,
               (next_stage_us_ - now) / 1e6);
}

// Waiting shows the full time, an active run what is left, and any other state 0. With 60 s in
// total and 45 s gone the result is 15,000,000. The 32-bit result holds up to about 4,294 s.
uint32_t StagedHealthCheck::remaining_us(int64_t total_us) const {
  if (state_ == CheckState::WaitingForAutoload) return static_cast<uint32_t>(total_us);
  if (state_ != CheckState::Active) return 0;
  const int64_t left = start_us_ + total_us - now_us();
  return left > 0 ? static_cast<uint32_t>(left) : 0;
}

void StagedHealthCheck::stop_test() {
  if (!waiting_or_active()) return;
  state_ = CheckState::StoppedUser;
  mark_gui_due(false);
  _update_state();
}

SwitchEvaluation StagedHealthCheck::evaluate_switches(uint8_t switches, const system_info_data& info) const {
  return evaluate_krotor_switches(switches, info, forced());
}

void StagedHealthCheck::update_state(uint8_t switches, const system_info_data& info) {
  switches_ = evaluate_switches(switches, info);
  _update_state();
}

void StagedHealthCheck::_update_state() {
  // The wait is acted on (planter control started, the record cleared)
  // before the run can go active.
  if (state_ == CheckState::WaitingForAutoload && acted_state_ == state_ && switches_.switches_ok) {
    if (logging()) debug_printf(DLOG_TS "%s_update_state switches set now going active\n", get_current_time_us(), name_);
    state_ = CheckState::Active;
    mark_gui_due(true);
    // Remembers that a stop is owed to planter control, even after the run itself has ended.
    control_running_ = true;
  }
  if (state_ == CheckState::Active && !switches_.switches_ok) {
    // The open period is written while the state is still Active, before the stop reason replaces
    // it.
    if (csv_period_open()) _csv_period_write();
    if (logging()) debug_printf(DLOG_TS "%s_update_state %s\n", get_current_time_us(), name_, switches_lost_trace());
    state_ = switches_.stop_reason;
    mark_gui_due(true);
  }
  // A run is set up once its entry into "ACTIVE" has been acted on.
  const bool running = state_ == CheckState::Active && acted_state_ == CheckState::Active;
  // On the tick that goes active this is still skipped, because begin_run may not yet have
  // replaced the stage time of an earlier run.
  if (running && now_us() >= next_stage_us_) finish_stage();
  // The state is tested again because finish_stage may have ended the run.
  if (running && state_ == CheckState::Active && csv_period_open() && now_us() >= csv_next_write_us_) {
    _csv_period_write();
  }
  if (state_ != acted_state_) act_on_state_change();
  // Comes after the state change so that a run set up in this tick can send its first request
  // straight away.
  if (state_ == CheckState::Active && now_us() >= next_data_request_us_) request_module_data();
  _send_data_to_gui();
  // Planter control is stopped when the switches are let go, not when the run ends, and clearing
  // the flag makes that happen once per run. After a complete run the derived check decides
  // whether a stop is sent.
  if (control_running_ && !switches_.switches_ok) {
    control_running_ = false;
    if (state_ != CheckState::Complete || stop_control_when_complete()) _planter_control_stop_test();
  }
}

void StagedHealthCheck::act_on_state_change() {
  const CheckState old_state = acted_state_;
  mark_gui_due(true);
  if (logging()) {
    debug_printf(DLOG_TS "%s_update_state state changed from %s to %s\n", get_current_time_us(), name_,
                 check_state_name(old_state), check_state_name(state_));
  }
  if (old_state == CheckState::Active) csv_next_write_us_ = 0;
  // Set before enter_state, so that a state change made in there still differs from acted_state_
  // and is acted on in the next tick.
  acted_state_ = state_;
  enter_state(state_);
}

void StagedHealthCheck::request_module_data() {
  // Counted from the due time rather than the current time: a request due at 3.0 s and sent at 3.2
  // s puts the next at 4.0 s. After a long delay, each tick sends one request until the schedule
  // has caught up.
  const int64_t next = next_data_request_us_ + kSecondUs;
  const auto trace_times = [this] {
    debug_printf(DLOG_TS "%s_update_state ndwpu=%.6f ctu=%.6f after start\n", get_current_time_us(), name_,
                 (next_data_request_us_ - start_us_) / 1e6, (now_us() - start_us_) / 1e6);
  };
  const auto trace_next = [this, next] {
    debug_printf(DLOG_TS "%s_update_state setting ndwpu=%.6f after start\n", get_current_time_us(), name_,
                 (next - start_us_) / 1e6);
  };
  // The order affects the logged figures as well: trace_times reads next_data_request_us_, so when
  // it runs last it shows the new due time.
  const bool next_first = traces_next_request_first();
  if (logging()) next_first ? trace_next() : trace_times();
  _send_data_wanted_packet(true);
  next_data_request_us_ = next;
  if (logging()) next_first ? trace_times() : trace_next();
}

void StagedHealthCheck::_send_data_to_gui() {
  const int64_t now = now_us();
  const int64_t since = now - last_gui_us_;
  // While waiting or active, a record becomes due after a quiet period even if nothing changed.
  // Urgent records skip the minimum gap; others stay due until it has passed.
  if (waiting_or_active() && since > kGuiDueUs) gui_due_ = true;
  if (!gui_due_ || (!gui_urgent_ && since <= kGuiMinGapUs)) return;
  if (logging()) {
    debug_printf(DLOG_TS "%s_send_data_to_gui sending test_state=%s test_stage=%s\n", get_current_time_us(), name_,
                 check_state_name(state_), stage_name_of(stage_));
  }
  // On failure the due flags stay set, so the next tick tries again, and the failure is logged
  // once until a post succeeds.
  if (!post_gui_record()) {
    if (!gui_failure_logged_) {
      debug_printf(DLOG_TS "%s_send_data_to_gui no packet for the GUI record\n", get_current_time_us(), name_);
      gui_failure_logged_ = true;
    }
    return;
  }
  gui_failure_logged_ = false;
  last_gui_us_ = now;
  gui_due_ = false;
  gui_urgent_ = false;
}
