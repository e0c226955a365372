/*
 * Steps a kRotor check through its stages: a pre-speed, settle and data stage for each of two
 * speeds, then a closing pre-speed stage. finish_stage advances the sequence, changing the drive
 * speed and writing the CSV period as it goes, while enter_state handles the work due on a change
 * of state. Incoming samples are filtered by row and device and handed to the subclass, which
 * stores them and decides how a pass ends. speed_index_, the stage and the CSV schedule are shared
 * by these paths, so the order in which they change matters.
 */
#include "dataproc/health_checks/krotor/krotor_staged_test.h"

#include <algorithm>
#include <cstdio>

#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_test_names.h"
#include "platform/clock.h"

namespace {

// Voltage, current, duty cycle and speed.
constexpr uint16_t kDataFields = 0x000F;

}  // namespace

KRotorStagedTest::KRotorStagedTest(const char* name, int32_t code, const Timings& timings, ClockSource& clock,
                                   HealthCheckOutputs& outputs)
    : StagedHealthCheck(name, opt::d_krotor_health_check, clock, outputs), timings_(timings), code_(code) {}

const char* KRotorStagedTest::state_name(uint32_t state) {
  return test_names::name_of(test_names::kKRotorStates, state);
}
const char* KRotorStagedTest::stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kKRotorStages, stage);
}

void KRotorStagedTest::set_rows(uint32_t num_rows, const std::array<bool, kCsvRows>& enabled) {
  num_rows_ = num_rows;
  row_enabled_ = enabled;
}

// Only the data stages record for the verdict, but the CSV statistics collect in any stage while a
// period is open. The context points at csv_stats_ itself, so it is meant for immediate use and
// not for keeping.
KRotorMeasurementContext KRotorStagedTest::measurement_context(int row) {
  KRotorMeasurementContext context;
  context.recording = stage() == kData1 || stage() == kData2;
  context.speed_index = speed_index_;
  context.csv = csv_period_open() ? &csv_stats_ : nullptr;
  context.row = row;
  context.trace = trace_prefix();
  context.csv_next_write_us = csv_next_write_us();
  return context;
}

int64_t KRotorStagedTest::stage_duration_us(uint32_t stage) const {
  switch (stage) {
    case kSettle1:
    case kSettle2:
      return timings_.settle_us;
    case kData1:
    case kData2:
      return timings_.data_us;
    // Covers all three pre-speed stages.
    default:
      return timings_.pre_speed_us;
  }
}

void KRotorStagedTest::trace_finishing(uint32_t finished) const {
  if (!logging()) return;
  // Without a period to come both times read 0.
  const int64_t next = csv_next_write_us();
  debug_printf(DLOG_TS "%supdate_state finishing stage %s _csv_next_write_usec=%.6f or %.6f from now\n",
               get_current_time_us(), name_, stage_name(finished), next / 1e6,
               next != 0 ? (next - now_us()) / 1e6 : 0.0);
}

// The old stage is saved first because begin_stage replaces it and the trace still needs it. The
// CSV schedule is counted from the new stage's start, so a stage starting at 12.0 s has its first
// period due at 13.0 s.
void KRotorStagedTest::next_stage(uint32_t stage) {
  const uint32_t finished = this->stage();
  begin_stage(stage, stage_duration_us(stage));
  schedule_csv(stage_start_us() + kSecondUs);
  trace_finishing(finished);
  trace_stage_set(stage_name(stage), stage_duration_us(stage));
}

// A new speed is commanded when a settle stage begins, not in the pre-speed stage before it.
// kPreSpeed2 therefore still runs at the first speed and kPreSpeed3 at the second.
void KRotorStagedTest::finish_stage() {
  if (logging()) {
    debug_printf(DLOG_TS "%sat stage change pre_speed=%.2f settle=%.2f data=%.2f\n", get_current_time_us(), name_,
                 timings_.pre_speed_us / 1e6, timings_.settle_us / 1e6, timings_.data_us / 1e6);
  }
  switch (stage()) {
    case kPreSpeed1:
      // Figures from before the first speed are dropped, not written, and the header is written
      // once, ahead of the first period of the first pass.
      _csv_clear();
      if (first_pass()) _csv_write_header();
      speed_index_ = 0;
      next_stage(kSettle1);
      _planter_control_start_or_continue_test(0);
      return;
    case kPreSpeed2:
      // Must come before speed_index_ changes, because the CSV prefix takes its speed from that
      // index and the pending figures belong to the first speed.
      _csv_period_write();
      speed_index_ = 1;
      next_stage(kSettle2);
      _planter_control_start_or_continue_test(1);
      return;
    case kPreSpeed3:
      _csv_period_write();
      // Closes the CSV schedule so that no further period falls due after the last stage.
      schedule_csv(0);
      trace_finishing(kPreSpeed3);
      // When this returns false the stage stays at kPreSpeed3, so the subclass must have ended the
      // run itself, as end_run does.
      if (begin_next_pass()) {
        speed_index_ = 0;
        // Uses begin_stage directly rather than next_stage, which leaves the CSV schedule closed
        // during the first pre-speed stage of the new pass.
        begin_stage(kPreSpeed1, timings_.pre_speed_us);
        trace_stage_set(stage_name(kPreSpeed1), timings_.pre_speed_us);
        _planter_control_start_or_continue_test(-1);
      }
      return;
    default:
      _csv_period_write();
      // Relies on the enumeration order: settle is followed by its data stage, and data by the
      // next pre-speed stage.
      next_stage(stage() + 1);
      return;
  }
}

// One reporting row is enough for Complete; whether the rows pass is decided later in on_complete.
// With none the run becomes StoppedError, unless a forced finish completes it regardless. total_us
// is used only in the trace.
void KRotorStagedTest::end_run(uint32_t reporting_count, int64_t total_us) {
  if (forced()) {
    if (logging()) {
      debug_printf(DLOG_TS "%sdebug forced finish state changed to _COMPLETE\n", get_current_time_us(), name_);
    }
    set_state(CheckState::Complete);
    return;
  }
  if (reporting_count > 0) {
    set_state(CheckState::Complete);
    return;
  }
  if (logging()) {
    debug_printf(DLOG_TS "%s_update_state setting to STOPPED_ERROR tt=%.2f ted=%.2f\n", get_current_time_us(), name_,
                 total_us / 1e6, (now_us() - run_start_us()) / 1e6);
  }
  set_state(CheckState::StoppedError);
}

// Waiting and Active prepare a run and return early. The stop states and Idle fall through to the
// shared ending, which stops the control and frees the readings; some of them do so without
// posting an event.
void KRotorStagedTest::enter_state(CheckState state) {
  switch (state) {
    case CheckState::WaitingForAutoload:
      _planter_control_start_or_continue_test(-1);
      clear_gui_record();
      on_wait();
      return;
    case CheckState::Active:
      // Readings left from an earlier run must go before the new run starts collecting.
      free_speed_arrays();
      speed_index_ = 0;
      begin_run(kPreSpeed1, timings_.pre_speed_us);
      on_run_start();
      trace_stage_set("PRE_1", timings_.pre_speed_us);
      return;
    // The drives are stopped before the results are worked out. The speed arrays are not freed
    // here because on_complete still needs them, so releasing them is left to the subclass.
    case CheckState::Complete:
      _planter_control_stop_test();
      on_complete();
      return;
    case CheckState::StoppedUser:
      post_stop_event("user stopped");
      break;
    case CheckState::StoppedUnknown:
      post_stop_event("unknown reason");
      break;
    case CheckState::StoppedAutoloadReleased:
      post_stop_event("autoload released");
      break;
    case CheckState::StoppedError:
      post_stop_event("error");
      break;
    case CheckState::StoppedMasterPlantOff:
    case CheckState::StoppedMiddleSectionOff:
    case CheckState::Idle:
      break;
  }
  _planter_control_stop_test();
  free_speed_arrays();
}

// The event code is looked up from state(), so the stop state must already be set when this is
// called.
void KRotorStagedTest::post_stop_event(const char* reason) {
  outputs_.post_event(stop_event_code(state()), std::string("- ") + reason + stop_event_settings());
}

// Ends the data request first, then commands zero speed, and sends the stop packet last.
void KRotorStagedTest::_planter_control_stop_test() {
  _send_data_wanted_packet(false);
  _planter_control_start_or_continue_test(-1);
  if (logging()) {
    debug_printf(DLOG_TS "%s_planter_control_stop_test sending PLANTER_CONTROL_IN_STOP_CAL_OR_TEST\n",
                 get_current_time_us(), name_);
  }
  outputs_.post_stop_cal_or_test(code_);
}

// Samples outside an active run, without a matching row or from another device have no effect on
// the results, though during a run they still appear in the trace.
void KRotorStagedTest::process_srm_high_speed_data(const HighSpeedSample& sample, const system_info_data& info) {
  if (state() != CheckState::Active) return;
  const int row = high_speed_sample_row(sample, info);
  if (logging()) trace_high_speed_sample(name_, check_state_name(state()), stage_name(stage()), sample, row);
  if (row < 0 || sample.device != expected_device()) return;
  const ResponseCounts counts = count_sample(row);
  if (logging()) {
    debug_printf(DLOG_TS "%sprocess_srm_high_speed_data setting row[%d]res_rec=%d res_rec=%d\n", get_current_time_us(),
                 name_, row, static_cast<int>(counts.responses), static_cast<int>(counts.packet_total));
  }
  mark_gui_due(false);
  // At most two measurements are read, whatever count the sample claims; a count of 5 is treated
  // as 2.
  const int measurements = std::min<int>(sample.count, 2);
  for (int i = 0; i < measurements; ++i) record_measurement(row, sample.measurements[i]);
  if (logging()) {
    debug_printf(DLOG_TS "%sprocess_srm_high_speed_data state changed from %s to %s calling _update_state\n",
                 get_current_time_us(), name_, check_state_name(acted_state()), check_state_name(state()));
  }
  _update_state();
}

// Switching off sends the same device mask with no fields set.
void KRotorStagedTest::_send_data_wanted_packet(bool on) {
  const uint16_t device_mask = data_device_mask();
  const uint16_t fields = on ? kDataFields : 0;
  if (logging()) {
    debug_printf(DLOG_TS "%s_send_data_wanted_packet device_wanted=%04xh data_fields_wanted=%04xh\n",
                 get_current_time_us(), name_, device_mask, fields);
  }
  outputs_.post_high_speed_data_request(device_mask, fields);
}

void KRotorStagedTest::_csv_clear() {
  if (logging()) debug_printf(DLOG_TS "%s_csv_clear\n", get_current_time_us(), name_);
  csv_stats_ = KRotorCsvStats{};
}

bool KRotorStagedTest::_csv_write_header() {
  if (logging()) debug_printf(DLOG_TS "%s_csv_write_header\n", get_current_time_us(), name_);
  const std::string title = csv_title();
  // write_header is static and has no access to this log's mutex, so the lock is taken here.
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  return HealthCheckCsvLog::write_header(csv_path(), title, csv_columns() + csv_row_titles(csv_row_count()));
}

// Writes the figures gathered since the last clear, either when a period is due or early at the
// end of a stage. Outside an active run it only closes the schedule.
void KRotorStagedTest::_csv_period_write() {
  if (state() != CheckState::Active) {
    schedule_csv(0);
    return;
  }
  const int64_t now = now_us();
  const double seconds = (now - run_start_us()) / 1e6;
  if (logging()) {
    debug_printf(DLOG_TS "%s_csv_period_write stage=%s time from start=%.6f\n", get_current_time_us(), name_,
                 stage_name(stage()), seconds);
  }
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  // The schedule moves on only once the file took the period.
  if (!append_csv_period(csv_path(), csv_prefix(seconds), kKRotorCsvBlocks, csv_stats_.data(), 4, csv_row_count())) {
    if (logging()) {
      debug_printf(DLOG_TS "%s_csv_period_write returning because fopen failed\n", get_current_time_us(), name_);
    }
    // The figures are kept on failure, so the next successful write also covers the period that
    // was missed.
    return;
  }
  // Counts from the old due time rather than from now, so late writes do not add up: a period due
  // at 13.0 s and written at 13.03 s is followed by one due at 14.0 s.
  schedule_csv(csv_next_write_us() + kSecondUs);
  if (logging()) {
    debug_printf(DLOG_TS "%s_csv_period_write stage=%s _csv_next_write_usec=%.6f which is now+%.6f\n",
                 get_current_time_us(), name_, stage_name(stage()), csv_next_write_us() / 1e6,
                 (csv_next_write_us() - now) / 1e6);
  }
  _csv_clear();
}

bool KRotorStagedTest::export_logs(const char* const* paths, const char* const* names, int count,
                                   uint32_t serial_number) {
  return csv_log_.export_files(paths, names, count, serial_number);
}
