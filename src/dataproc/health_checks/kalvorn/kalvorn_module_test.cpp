/*
 * Runs one row-module test as a state machine that separates deciding from acting: callers change
 * state_, and _update_state compares it with acted_state_ and carries out the difference once. A
 * start only stores the checked values and asks for the wait; later calls of update_state and
 * process_response take the run to active and on to complete or stopped, posting commands, events
 * and GUI records on the way. Results gather in run_, from which the completion is judged and the
 * GUI records are packed. Only the CSV append takes a lock, so calls other than export_csv must
 * not overlap.
 */
#include "dataproc/health_checks/kalvorn/kalvorn_module_test.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config_manager/change_classes.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "platform/clock_source.h"

namespace {

constexpr int64_t kKalvornTestingPacketUs = 1'000'000;
// Limits of the command's fields: _send_testing_packet casts the pressure to uint16_t and the
// other values to uint8_t, so with a higher byte limit 256 would go out as 0.
constexpr int32_t kKalvornPressureMax = 65535;
constexpr int32_t kKalvornByteMax = 255;

// Used in place of info_ when that is null, as it is while stop_test drives _update_state. Being
// static, the object outlives the references to it.
const system_info_data& kalvorn_no_system_info() {
  static const system_info_data info{};
  return info;
}

const char* kalvorn_stop_reason(KalvornState state) {
  switch (state) {
    case KalvornState::StoppedUser:
      return "user stopped";
    case KalvornState::StoppedAutoloadReleased:
      return "autoload released";
    case KalvornState::StoppedError:
      return "error";
    default:
      return "unknown reason";
  }
}

}  // namespace

// Keeps references only, so traits, clock and outputs must outlive the object. acted_state_ starts
// at -1, which matches no state, so the first _update_state acts on Idle too and makes a GUI
// record due.
KalvornModuleTest::KalvornModuleTest(const KalvornTestTraits& traits, ClockSource& clock, HealthCheckOutputs& outputs)
    : traits_(traits), clock_(clock), outputs_(outputs) {}

// debug_option refers to the option itself, so a change of the option counts from the next call.
bool KalvornModuleTest::logging() const { return traits_.debug_option != 0 || opt::d_detailed_log != 0; }
// Durations use monotonic time and only stored timestamps use wall time, so setting the clock does
// not disturb a timeout.
int64_t KalvornModuleTest::now_us() const { return clock_.monotonic_us(); }

// Expected length of a run in microseconds, from the accepted values and the row count. It feeds
// the countdown and the no-answer timeout; the air purge has neither and gets 0.
int64_t KalvornModuleTest::total_us() const {
  const int64_t rows = rows_.num_rows;
  switch (traits_.kind) {
    case KalvornKind::AppliedForce:
      // Values count fifths of a second. With 8 rows, a lift of 10, a ramp of 5 and a row time of
      // 10 this is (80 + 10 + 15) * 200'000, or 21 s.
      return (rows * values_[3] + values_[1] + 3 * values_[2]) * 200'000;
    case KalvornKind::VoltageCurrent:
      // Quarter seconds: a ramp of 4 gives 3 * 4 * 250'000, or 3 s.
      return 3 * values_[2] * int64_t{250'000};
    case KalvornKind::AdvancedAppliedForce:
      // Two fifths of a second per ramp unit, for each row and one more: 8 rows with a ramp of 5
      // give 9 * 5 * 400'000, or 18 s.
      return (rows + 1) * values_[1] * 400'000;
    case KalvornKind::AirPurge:
      break;
  }
  return 0;
}

bool KalvornModuleTest::accepts(std::span<const int32_t> values) const {
  // Must come first, as the lines below index up to payload_count. Values beyond the payload are
  // not checked, and _send_testing_packet does not send them.
  if (values.size() < static_cast<std::size_t>(traits_.payload_count)) return false;
  if (values[0] < 0 || values[0] > kKalvornPressureMax) return false;
  return std::all_of(values.begin() + 1, values.begin() + traits_.payload_count,
                     [](int32_t value) { return value >= 0 && value <= kKalvornByteMax; });
}

// Only requests the test: nothing is posted until the next _update_state finds state_ different
// from acted_state_. A start during a wait or a run is ignored, so the values in use stay as they
// are.
void KalvornModuleTest::start_test(const veltrin::config::ConfigRef& config, std::span<const int32_t> values) {
  // Zero-padded copy of at most four values, made before the checks so that the log lines can
  // index all four even when the span is short.
  std::array<int32_t, 4> shown{};
  std::copy_n(values.begin(), std::min<std::size_t>(values.size(), shown.size()), shown.begin());
  const int state = static_cast<int>(state_);
  if (logging()) {
    const int64_t ts = get_current_time_us();
    switch (traits_.kind) {
      case KalvornKind::AirPurge:
        debug_printf(DLOG_TS "%sstart_test(,hp=%d,ht=%d,rt=%d,noc=%d) state=%d\n", ts, traits_.name, shown[0],
                     shown[1], shown[2], shown[3], state);
        break;
      case KalvornKind::AppliedForce:
        debug_printf(DLOG_TS "%sstart_test(,hp=%d,ldt=%d,rt=%d,rdt=%d) state=%d\n", ts, traits_.name, shown[0],
                     shown[1], shown[2], shown[3], state);
        break;
      case KalvornKind::VoltageCurrent:
        debug_printf(DLOG_TS "%sstart_test(,hp=%d,ht=%d,rt=%d) state=%d\n", ts, traits_.name, shown[0], shown[1],
                     shown[2], state);
        break;
      case KalvornKind::AdvancedAppliedForce:
        debug_printf(DLOG_TS "%sstart_test(,hp=%d,rt=%d) state=%d\n", ts, traits_.name, shown[0], shown[1], state);
        break;
    }
  }
  if (waiting_or_active() || !ThreadComm::kalvorn_down_force(config.config())) return;
  // The pressure is 16 bits and the times and counts single bytes of the
  // modules' command: nothing is wrapped into another command.
  if (!accepts(values)) {
    if (logging()) {
      debug_printf(DLOG_TS "%sstart_test refused: a value is outside its command field\n", get_current_time_us(),
                   traits_.name);
    }
    return;
  }
  // Done only for an accepted start: total_us takes the row count from here, and the completion is
  // given rows_.
  update_config(config);
  values_ = shown;
  state_ = KalvornState::WaitingForAutoload;
}

// Acts at once instead of leaving it to the next update_state. If the wait was requested but not
// yet acted on, no stop commands go out, since acted_state_ shows that nothing was started.
void KalvornModuleTest::stop_test() {
  if (!waiting_or_active()) return;
  state_ = KalvornState::StoppedUser;
  _update_state();
}

// Needs regular calls: while no module answers, the switch checks, the timeout and the one-second
// resends advance only from here.
void KalvornModuleTest::update_state(uint8_t switches, const system_info_data& info) {
  info_ = &info;
  switches_ok_ = autoload_switches_held(switches, info);
  _update_state();
  // The caller's object may be gone after the return, so the pointer is not kept.
  info_ = nullptr;
}

// Copies the rows, so no reference to the config stays behind. A call during a run changes the
// rows the completion is given, while total_us_ keeps the figure taken on going active.
void KalvornModuleTest::update_config(const veltrin::config::ConfigRef& config) {
  const auto& planter = config.config().planter();
  const auto& kalvorn = config.config().kalvorn();
  rows_.num_rows = planter.num_rows();
  for (int row = 0; row < kCsvRows; ++row) {
    // The config's lists can be shorter than kCsvRows; the size test comes first so that a missing
    // row reads as false and is not indexed.
    rows_.row_active[static_cast<std::size_t>(row)] = row < planter.row_active_size() && planter.row_active(row);
    rows_.kalvorn_enabled[static_cast<std::size_t>(row)] =
        row < kalvorn.row_enabled_size() && kalvorn.row_enabled(row);
  }
}

// One step of the state machine in a fixed order: settle the state from switches and time, act on
// a change, resend the command when a second has passed, then send a due GUI record. The record
// goes last so that it shows what the earlier steps did.
void KalvornModuleTest::_update_state() {
  // The wait is acted on (planter control in test mode) before the test
  // can go active.
  const bool waited = acted_state_ == static_cast<int>(KalvornState::WaitingForAutoload);
  // Going active by the switches thus takes at least two calls: one acts on the wait, a later one
  // gets here.
  if (state_ == KalvornState::WaitingForAutoload && waited && switches_ok_) {
    if (logging()) debug_printf(DLOG_TS "%s_update_state switches set now going to test\n", get_current_time_us(), traits_.name);
    state_ = KalvornState::Active;
  }
  // Also catches a module answer that made the run active while the switches are not held: it is
  // stopped in the same call.
  if (state_ == KalvornState::Active && !switches_ok_) {
    if (logging()) debug_printf(DLOG_TS "%s_update_state switches released during test\n", get_current_time_us(), traits_.name);
    state_ = KalvornState::StoppedAutoloadReleased;
  } else if (state_ == KalvornState::Active && has_total() && acted_state_ == static_cast<int>(KalvornState::Active)) {
    // Reached only once the active state has been acted on, because enter_state sets start_us and
    // total_us_; before that they belong to an earlier run.
    const int64_t elapsed = std::max<int64_t>(0, now_us() - run_.start_us);
    // With 21 s expected and 5 s elapsed, 16 s remain; past the end it stays at 0.
    run_.remaining_us = std::max<int64_t>(0, total_us_ - elapsed);
    // Only silence is an error: a single answer since going active lets the run continue past its
    // expected time.
    if (elapsed > total_us_ && run_.responding_count == 0) {
      state_ = KalvornState::StoppedError;
      if (logging()) {
        debug_printf(DLOG_TS "%s_update_state setting to _ERROR tt=%.2f ted=%.2f\n", get_current_time_us(),
                     traits_.name, total_us_ / 1e6, elapsed / 1e6);
      }
    }
  }
  if (static_cast<int>(state_) != acted_state_) act_on_state_change();
  // Repeats the command with enable 0 during the wait and 1 while active. The sends in enter_state
  // do not move last_testing_us_, so a repeat can follow one of them in the same call.
  if (waiting_or_active() && now_us() - last_testing_us_ >= kKalvornTestingPacketUs) {
    if (logging()) {
      debug_printf(DLOG_TS "%s_update_state last_time=%.6f current_time=%.6f\n", get_current_time_us(), traits_.name,
                   last_testing_us_ / 1e6, now_us() / 1e6);
    }
    _send_testing_packet();
    last_testing_us_ = now_us();
    const bool force = traits_.kind == KalvornKind::AppliedForce || traits_.kind == KalvornKind::AdvancedAppliedForce;
    // The force records carry remaining_us, so the countdown is sent each second until a module
    // answers; after that the answers themselves make records due.
    if (force && run_.responding_count == 0) gui_due_ = true;
  }
  _send_data_to_gui();
}

// Runs once per change of state. acted_state_ is written last, because its old value decides
// whether the modules and planter control still have to be told to stop.
void KalvornModuleTest::act_on_state_change() {
  const int old_state = acted_state_;
  const int32_t old_test_state = run_.test_state;
  if (state_ == KalvornState::Complete) {
    outputs_.commit_timestamp(traits_.timestamp, static_cast<uint32_t>(clock_.wall_us() / 1'000'000));
  }
  if (logging()) {
    debug_printf(DLOG_TS "%s_update_state _state changed from %d to %d\n", get_current_time_us(), traits_.name,
                 old_state, static_cast<int>(state_));
  }
  enter_state(state_);
  if (run_.test_state != old_test_state && logging()) {
    debug_printf(DLOG_TS "%s_update_state _results.test_state changed from %d to %d\n", get_current_time_us(),
                 traits_.name, old_test_state, run_.test_state);
  }
  gui_due_ = true;
  const bool was_running = old_state == static_cast<int>(KalvornState::WaitingForAutoload) ||
                           old_state == static_cast<int>(KalvornState::Active);
  // Holds for a completion as well as for a stop: both modules and planter control were addressed
  // on entering the wait, so both are told of the end whichever way it comes.
  if (was_running && !waiting_or_active()) {
    if (logging()) {
      debug_printf(DLOG_TS "%s_update_state sending to SRMs id=%d enabled=%d\n", get_current_time_us(), traits_.name,
                   0, 0);
    }
    outputs_.post_kalvorn_test(KalvornTestCommand{.sub_command = traits_.sub_command});
    _planter_control_stop_test();
  }
  acted_state_ = static_cast<int>(state_);
  acted_us_ = now_us();
}

// Does what belongs to entering a state and sets the test_state the GUI shows. In the wait and
// active cases clear() has to run before test_state and expected_count are set, as it zeroes both.
void KalvornModuleTest::enter_state(KalvornState state) {
  const bool air_purge = traits_.kind == KalvornKind::AirPurge;
  switch (state) {
    case KalvornState::Idle:
      run_.test_state = 0;
      return;
    case KalvornState::WaitingForAutoload:
      _planter_control_start_test();
      run_.clear(!air_purge);
      if (!air_purge) run_.start_wall_s = static_cast<int32_t>(clock_.wall_us() / 1'000'000);
      run_.test_state = 1;
      // Goes out with enable 0, since state_ is not active yet: the modules get the values ahead
      // of the start.
      _send_testing_packet();
      return;
    case KalvornState::Active:
      // Drops the answers counted during the wait, so responding_count, which the timeout checks,
      // covers the active phase only.
      run_.clear(!air_purge);
      if (!air_purge) run_.expected_count = system_info_srm_count(info_ != nullptr ? *info_ : kalvorn_no_system_info());
      run_.test_state = 2;
      run_.start_us = now_us();
      _send_testing_packet();
      total_us_ = total_us();
      run_.remaining_us = total_us_;
      return;
    case KalvornState::Complete:
      run_.test_state = 3;
      if (air_purge) {
        // The air purge has no pass or fail, so its completion is a single event with the
        // settings.
        outputs_.post_event(traits_.completed_event, "- " + settings_text());
      } else {
        _process_completion_results();
      }
      return;
    case KalvornState::StoppedUser:
    case KalvornState::StoppedAutoloadReleased:
    case KalvornState::StoppedError:
    case KalvornState::StoppedUnknown:
      // The enum's numbers go out as they are, StoppedUser as 4, so reordering the enum would
      // change what the GUI receives.
      run_.test_state = static_cast<int32_t>(state);
      outputs_.post_event(traits_.cancelled_event,
                          std::string("- ") + kalvorn_stop_reason(state) + " - " + settings_text());
      return;
  }
}

// Built from values_, which stay after the run has ended. The longest text, 65535 psi with three
// times of 51.00 sec, has 53 characters and fits the buffer.
std::string KalvornModuleTest::settings_text() const {
  char text[96];
  const auto pressure = static_cast<unsigned>(values_[0]);
  switch (traits_.kind) {
    case KalvornKind::AirPurge:
      std::snprintf(text, sizeof text, "%u psi hold %.2f sec ramp %.2f sec %u cycles", pressure, seconds(values_[1]),
                    seconds(values_[2]), static_cast<unsigned>(values_[3]));
      break;
    case KalvornKind::AppliedForce:
      std::snprintf(text, sizeof text, "%u psi lift %.2f sec ramp %.2f sec row %.2f sec", pressure,
                    seconds(values_[1]), seconds(values_[2]), seconds(values_[3]));
      break;
    case KalvornKind::VoltageCurrent:
      std::snprintf(text, sizeof text, "%u psi hold %.2f sec ramp %.2f sec", pressure, seconds(values_[1]),
                    seconds(values_[2]));
      break;
    case KalvornKind::AdvancedAppliedForce:
      std::snprintf(text, sizeof text, "%u psi - ramp %.2f sec", pressure, seconds(values_[1]));
      break;
  }
  return text;
}

void KalvornModuleTest::_planter_control_start_test() {
  if (logging()) {
    debug_printf(DLOG_TS "%s_planter_control_start_test sending PLANTER_CONTROL_IN_START_CAL_OR_TEST\n",
                 get_current_time_us(), traits_.name);
  }
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  // The same code goes to post_stop_cal_or_test at the end, so start and stop name the same test.
  packet.id = traits_.control_code;
  packet.speed = -1.0f;
  outputs_.post_start_cal_or_test(packet);
}

void KalvornModuleTest::_planter_control_stop_test() {
  if (logging()) {
    debug_printf(DLOG_TS "%s_planter_control_stop_test sending PLANTER_CONTROL_IN_STOP_CAL_OR_TEST\n",
                 get_current_time_us(), traits_.name);
  }
  outputs_.post_stop_cal_or_test(traits_.control_code);
}

// Serves the first command of a state and the repeats alike: enable follows state_ and the rest
// comes from values_ and the traits, so repeats are identical until the state changes.
void KalvornModuleTest::_send_testing_packet() {
  KalvornTestCommand command;
  command.sub_command = traits_.sub_command;
  command.id = 1;
  command.enable = state_ == KalvornState::Active ? 1 : 0;
  // The casts lose nothing, because accepts() has bounded the payload before values_ was set.
  command.pressure = static_cast<uint16_t>(values_[0]);
  command.first = static_cast<uint8_t>(values_[1]);
  // The advanced test has a single time, which travels in first. Fields without a payload value
  // are sent as 0.
  command.second = traits_.kind == KalvornKind::AdvancedAppliedForce ? 0 : static_cast<uint8_t>(values_[2]);
  command.third = traits_.payload_count == 4 ? static_cast<uint8_t>(values_[3]) : 0;
  if (logging()) {
    const int64_t ts = get_current_time_us();
    switch (traits_.kind) {
      case KalvornKind::AirPurge:
        debug_printf(DLOG_TS "%s_send_testing_packet sending to SRMs id=%d enab=%d pres=%d hold=%d ramp=%d cycles=%d\n",
                     ts, traits_.name, command.id, command.enable, command.pressure, command.first, command.second,
                     command.third);
        break;
      case KalvornKind::AppliedForce:
        debug_printf(DLOG_TS "%s_send_testing_packet sending to SRMs id=%d enab=%d pres=%d lift=%d ramp=%d row=%d\n",
                     ts, traits_.name, command.id, command.enable, command.pressure, command.first, command.second,
                     command.third);
        break;
      case KalvornKind::VoltageCurrent:
        debug_printf(DLOG_TS "%s_send_testing_packet sending to SRMs id=%d enab=%d pres=%d hold=%d ramp=%d\n", ts,
                     traits_.name, command.id, command.enable, command.pressure, command.first, command.second);
        break;
      case KalvornKind::AdvancedAppliedForce:
        debug_printf(DLOG_TS "%s_send_testing_packet sending to SRMs id=%d enab=%d pres=%d ramp=%d\n", ts,
                     traits_.name, command.id, command.enable, command.pressure, command.first);
        break;
    }
  }
  outputs_.post_kalvorn_test(command);
}

// The layouts are different structs, so the record and its size must come from the same branch.
// The two force kinds share a layout and leave the switch for the common return.
bool KalvornModuleTest::post_gui_record() {
  switch (traits_.kind) {
    case KalvornKind::AirPurge: {
      const GuiKalvornAirPurgeTestRecord record = air_purge_record(run_);
      return outputs_.post_gui_record(traits_.gui_type, &record, sizeof record);
    }
    case KalvornKind::VoltageCurrent: {
      const GuiKalvornVoltageCurrentTestRecord record = voltage_current_record(run_);
      return outputs_.post_gui_record(traits_.gui_type, &record, sizeof record);
    }
    case KalvornKind::AppliedForce:
    case KalvornKind::AdvancedAppliedForce:
      break;
  }
  const GuiKalvornForceTestRecord record = force_record(run_);
  return outputs_.post_gui_record(traits_.gui_type, &record, sizeof record);
}

void KalvornModuleTest::_send_data_to_gui() {
  if (!gui_due_) return;
  if (logging()) {
    debug_printf(DLOG_TS "%s_send_data_to_gui sending test_state=%d percent=%d\n", get_current_time_us(),
                 traits_.name, run_.test_state, run_.percent_complete);
  }
  // A failed post leaves the record due, so the next _update_state tries again with the results of
  // that moment.
  if (post_gui_record()) gui_due_ = false;
}

// Serves the three tests with a verdict. The judge has to run before pass is read, since clear()
// zeroed it and nothing else in this class sets it.
void KalvornModuleTest::_process_completion_results() {
  const system_info_data& info = info_ != nullptr ? *info_ : kalvorn_no_system_info();
  const std::string text = traits_.kind == KalvornKind::VoltageCurrent
                               ? judge_voltage_current_completion(run_, info, rows_)
                               : judge_force_completion(run_, info, rows_);
  outputs_.post_event(run_.pass != 0 ? traits_.passed_event : traits_.failed_event, " - " + text);
  // export_csv may be called from another thread for the same file, hence the lock. The event is
  // already posted and does not wait for it.
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  const bool written = traits_.kind == KalvornKind::VoltageCurrent
                           ? append_voltage_current_csv(traits_.csv_path, run_, info, rows_)
                           : append_force_csv(traits_.csv_path, traits_.csv_title, run_, info, rows_);
  // A failed append changes neither the verdict nor the event.
  if (!written && logging()) {
    debug_printf(DLOG_TS "%s_process_completion_results failed to open csv file\n", get_current_time_us(),
                 traits_.name);
  }
}

bool KalvornModuleTest::export_csv(uint32_t serial_number) {
  if (traits_.csv_path == nullptr) return true;
  // The traits' pointers are passed by address because export_files takes lists, here of length 1.
  return csv_log_.export_files(&traits_.csv_path, &traits_.csv_name, 1, serial_number);
}

// Stores one module's answer, updates the mean percent, may move state_ to active or complete, and
// leaves the consequences to _update_state. Answers after the end still refresh the figures and
// the GUI, but test_state is then neither 1 nor 2, so they cannot restart or complete the run.
void KalvornModuleTest::process_response(const KalvornResponse& response, const system_info_data& info) {
  if (logging()) {
    const int64_t ts = get_current_time_us();
    if (traits_.kind == KalvornKind::VoltageCurrent) {
      debug_printf(DLOG_TS "%s%s srm=%d id=%d stat=%d perc=%d off=%.2fV on=%.2fV\n", ts, traits_.name,
                   traits_.response_name, response.module, response.id, response.status, response.percent,
                   response.idle / 100.0, response.active / 100.0);
    } else {
      debug_printf(DLOG_TS "%s%s srm=%d id=%d stat=%d perc=%d\n", ts, traits_.name, traits_.response_name,
                   response.module, response.id, response.status, response.percent);
    }
  }
  // module indexes the modules array, so a number outside it is logged and dropped.
  if (response.module < 0 || response.module >= kGuiKalvornModules) return;
  info_ = &info;
  KalvornModuleResult& module = run_.modules[static_cast<std::size_t>(response.module)];
  // True for the first answer since the last clear(), so a module counts once however often it
  // reports.
  if (module.responses == 0 && traits_.kind != KalvornKind::AirPurge) ++run_.responding_count;
  ++module.responses;
  gui_due_ = true;
  const KalvornState before = state_;
  // Keeps the stored percent at 100 or below: status 1 with percent 130 is stored as 50, status 2
  // with percent 130 as 100.
  module.percent = response.status == 2 || response.percent == 100 ? 100 : response.percent > 100 ? 50 : response.percent;
  if (module.status != response.status) {
    module.status = response.status;
    // Status 1 during the wait moves test_state to 2, and the check below takes state_ along
    // without waiting for the switches; _update_state still stops an active run if they are not
    // held.
    if (response.status == 1 && run_.test_state == 1) {
      run_.test_state = 2;
      if (logging()) {
        debug_printf(DLOG_TS "%s%s setting _results.test_state to TEST_RESULT_ACTIVE\n", get_current_time_us(),
                     traits_.name, traits_.response_name);
      }
    }
    if (state_ == KalvornState::WaitingForAutoload && run_.test_state == 2) {
      state_ = KalvornState::Active;
      if (logging()) {
        debug_printf(DLOG_TS "%s%s setting _state to TEST_RESULT_ACTIVE\n", get_current_time_us(), traits_.name,
                     traits_.response_name);
      }
    }
  }
  const int32_t old_percent = run_.percent_complete;
  run_.percent_complete = run_.mean_percent();
  if (traits_.kind == KalvornKind::VoltageCurrent) {
    if (module.idle != response.idle && logging()) {
      debug_printf(DLOG_TS "%s%s srm=%d off voltage changed from %.2fV to %.2fV\n", get_current_time_us(),
                   traits_.name, traits_.response_name, response.module, module.idle / 100.0, response.idle / 100.0);
    }
    if (module.active != response.active && logging()) {
      debug_printf(DLOG_TS "%s%s srm=%d on voltage changed from %.2fV to %.2fV\n", get_current_time_us(),
                   traits_.name, traits_.response_name, response.module, module.active / 100.0,
                   response.active / 100.0);
    }
    module.idle = response.idle;
    module.active = response.active;
  }
  if (run_.test_state == 2 || state_ == KalvornState::Active) {
    // Fires only on the crossing to 100. The mean covers the modules that have answered and is cut
    // to whole percent, so 100 and 99 give 99, and 100 needs each of them at 100.
    if (old_percent < 100 && run_.percent_complete == 100) {
      run_.test_state = 3;
      state_ = KalvornState::Complete;
      if (logging()) {
        debug_printf(DLOG_TS "%s%s percent 100 setting %sTEST_STATE_COMPLETE\n", get_current_time_us(), traits_.name,
                     traits_.response_name, traits_.complete_name);
      }
    }
    // Second way to complete, by status instead of percent. Modules without an answer are skipped;
    // the one answering now is in the set, so the test cannot pass on an empty set.
    const bool all_finished = std::all_of(run_.modules.begin(), run_.modules.end(), [this](const KalvornModuleResult& m) {
      return m.responses == 0 || finished_status(m.status);
    });
    if (all_finished) {
      run_.test_state = 3;
      state_ = KalvornState::Complete;
      if (logging()) {
        debug_printf(DLOG_TS "%s%s reporting SRMs complete setting %sTEST_STATE_COMPLETE\n", get_current_time_us(),
                     traits_.name, traits_.response_name, traits_.complete_name);
      }
    }
  }
  if (state_ != before) {
    if (logging()) {
      debug_printf(DLOG_TS "%s%s _state changed from %d to %d calling _update_state\n", get_current_time_us(),
                   traits_.name, traits_.response_name, static_cast<int>(before), static_cast<int>(state_));
    }
  } else if (traits_.kind == KalvornKind::AppliedForce && logging()) {
    debug_printf(DLOG_TS "%s%s results updated calling _update_state\n", get_current_time_us(), traits_.name,
                 traits_.response_name);
  }
  // Needed even without a change of state, as a GUI record is due. Released switches do not undo a
  // completion, because that check applies to the active state only.
  _update_state();
  info_ = nullptr;
}
