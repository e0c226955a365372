/*
 * Runs the insecticide drives of the enabled rows at two speeds and judges them on the readings
 * their modules send back. The state moves from start_test() through waiting to active, where
 * finish_stage() steps through the stages, sends the speed commands and writes the log. Samples
 * enter through process_srm_high_speed_data(), which maps a module to a row and updates record_,
 * speed_arrays_ and csv_stats_. When the last stage ends, finish_run() picks the final state, and
 * entering Complete judges the arrays and posts one event. speed_index_ links the command, the
 * recorded readings and the log line, so its changes must stay in step with the stages.
 */
#include "dataproc/health_checks/krotor_insecticide_voltage_current_test.h"

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/config_ref.h"
#include "config/insecticide_drive.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

// The data request names the device by this mask, while its samples carry the device number below;
// the two have to be changed together.
constexpr uint16_t kInsecticideDeviceMask = 8;
constexpr int kInsecticideDevice = 11;
constexpr uint16_t kInsecticideDataFields = 0x000F;
// Sent for any rpm above zero. The actual speed travels in the packet's insecticide_rpm.
constexpr float kInsecticideRunningSpeedField = 5.0f;
constexpr int32_t kInsecticidePassedEvent = 1077;
constexpr int32_t kInsecticideFailedEvent = 1078;
constexpr int32_t kInsecticideCancelledEvent = 1079;

// Targets and RPM come from the same class tables as the commands and the record, so a changed
// speed reaches all three. Index 0 or 1 here is the same as speed_index_.
KRotorLimits insecticide_limits() {
  KRotorLimits limits;
  limits.current = {0.30, 0.70};
  limits.duty = {0.20, 0.50};
  limits.band_low = 0.9;
  limits.band_high = 1.1;
  for (std::size_t speed = 0; speed < 2; ++speed) {
    limits.target_rps[speed] = KRotorInsecticideVoltageCurrentTest::kTargetRps[speed];
    limits.rpm[speed] = KRotorInsecticideVoltageCurrentTest::kCommandedRpm[speed];
  }
  return limits;
}

}  // namespace

KRotorInsecticideVoltageCurrentTest::KRotorInsecticideVoltageCurrentTest(ClockSource& clock,
                                                                         HealthCheckOutputs& outputs)
    : StagedHealthCheck("KRotorInsecticideVoltageCurrentTest ", opt::d_krotor_health_check, clock, outputs) {
  record_.overall.pre_speed_us = kPreSpeedUs;
  record_.overall.settle_us = kSettleUs;
  record_.overall.data_us = kDataUs;
  record_.overall.total_us = total_us();
  for (std::size_t speed = 0; speed < 2; ++speed) {
    record_.commanded_rpm[speed] = kCommandedRpm[speed];
    record_.target_rps[speed] = kTargetRps[speed];
  }
  _csv_clear();
  clear_gui_record();
}

const char* KRotorInsecticideVoltageCurrentTest::state_name(uint32_t state) {
  return test_names::name_of(test_names::kKRotorStates, state);
}
const char* KRotorInsecticideVoltageCurrentTest::stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kKRotorStages, stage);
}

// A row is tested only if the planter has it active and at least one insecticide section enables
// it. With two sections listing 2 and 4 rows, row 3 can be enabled only by the second; the size
// checks make a short list count as disabled.
void KRotorInsecticideVoltageCurrentTest::update_config(const veltrin::config::ConfigRef& config) {
  const veltrin::config::PlanterConfig& planter_config = config.config();
  const auto& planter = planter_config.planter();
  num_rows_ = planter.num_rows();
  for (int row = 0; row < kCsvRows; ++row) {
    bool enabled = false;
    for (const auto& section : planter_config.insecticide().section()) {
      enabled = enabled || (row < section.rows_enabled_size() && section.rows_enabled(row));
    }
    const bool active = row < planter.row_active_size() && planter.row_active(row);
    row_enabled_[static_cast<std::size_t>(row)] = active && enabled;
  }
}

void KRotorInsecticideVoltageCurrentTest::start_test(const veltrin::config::ConfigRef& config) {
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest start_test() state=%s stage=%s\n",
                 get_current_time_us(), check_state_name(state()), stage_name(stage()));
  }
  // Checked before update_config(), so a repeated start cannot change the row set of a run in
  // progress.
  if (waiting_or_active()) return;
  update_config(config);
  mark_gui_due(false);
  if (!veltrin::config::has_krotor_insecticide(config.config())) {
    set_state(CheckState::StoppedError);
    return;
  }
  record_.row_count = num_rows_;
  set_state(CheckState::WaitingForAutoload);
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest start_test results pre_speed=%.2f data=%.2f "
                         "s1=%g,%.1f s2=%g,%.1f\n",
                 get_current_time_us(), kPreSpeedUs / 1e6, kDataUs / 1e6, kCommandedRpm[0], kTargetRps[0],
                 kCommandedRpm[1], kTargetRps[1]);
  }
}

// kStageUs is indexed by the stage value, so its order must follow the Stage enumeration, and
// stage must be at most kPreSpeed3.
void KRotorInsecticideVoltageCurrentTest::next_stage(uint32_t stage) {
  static constexpr int64_t kStageUs[] = {kPreSpeedUs, kSettleUs, kDataUs, kPreSpeedUs, kSettleUs, kDataUs, kPreSpeedUs};
  begin_stage(stage, kStageUs[stage]);
  // begin_stage() has to come first, because the log's first period is counted from the new
  // stage's start.
  schedule_csv(stage_start_us() + kSecondUs);
}

// Ends the current stage and starts the next. Leaving a stage writes its last, possibly partial,
// log period, except for the first stage, during which the log does not exist yet.
void KRotorInsecticideVoltageCurrentTest::finish_stage() {
  switch (stage()) {
    case kPreSpeed1:
      // Drops the statistics gathered before the log was opened, so its first line covers only the
      // settling stage. The result of writing the header is not used: the run goes on even without
      // a log.
      _csv_clear();
      _csv_write_header();
      speed_index_ = 0;
      next_stage(kSettle1);
      _planter_control_start_or_continue_test(kCommandedRpm[0]);
      return;
    case kPreSpeed2:
      // Written before speed_index_ and the stage change, since the line takes its speed and stage
      // name from them.
      _csv_period_write();
      speed_index_ = 1;
      next_stage(kSettle2);
      _planter_control_start_or_continue_test(kCommandedRpm[1]);
      return;
    case kPreSpeed3:
      _csv_period_write();
      // Must follow the write, which schedules a further period itself.
      schedule_csv(0);
      finish_run();
      return;
    default:
      _csv_period_write();
      next_stage(stage() + 1);
      return;
  }
}

// A run without a single response ends as an error, unless it was forced. One answering row is
// enough for Complete; silent rows are then failed one by one in _process_results().
void KRotorInsecticideVoltageCurrentTest::finish_run() {
  if (forced() || record_.reporting_count > 0) {
    set_state(CheckState::Complete);
    return;
  }
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _update_state setting to STOPPED_ERROR tt=%.2f "
                         "ted=%.2f\n",
                 get_current_time_us(), total_us() / 1e6, (now_us() - run_start_us()) / 1e6);
  }
  set_state(CheckState::StoppedError);
}

// Carries out what each state needs on entry. Every state other than waiting and active first
// stops the planter control test, and each of them ends by releasing the speed readings, for
// Complete through _process_results().
void KRotorInsecticideVoltageCurrentTest::enter_state(CheckState state) {
  switch (state) {
    case CheckState::WaitingForAutoload:
      _planter_control_start_or_continue_test(0.0f);
      clear_gui_record();
      record_.overall.waiting_time_s = static_cast<uint32_t>(wall_s());
      return;
    case CheckState::Active:
      // Readings of an earlier run must not mix with the new ones.
      free_speed_arrays();
      speed_index_ = 0;
      begin_run(kPreSpeed1, kPreSpeedUs);
      // begin_run() comes before this, because run_start_us() is read for the record.
      record_.start_us = run_start_us();
      record_.remaining_us = total_us();
      if (logging()) {
        debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _update_state entering state _ACTIVE pre=%.2f "
                             "settle=%.2f data=%.2f s1=%g,%.1f s2=%g,%.1f\n",
                     get_current_time_us(), kPreSpeedUs / 1e6, kSettleUs / 1e6, kDataUs / 1e6, kCommandedRpm[0],
                     kTargetRps[0], kCommandedRpm[1], kTargetRps[1]);
      }
      return;
    case CheckState::Complete:
      // Committed before judging, so a run that completes with failed drives is stamped as well.
      outputs_.commit_timestamp(HealthCheckTimestamp::KrotorInsecticide, static_cast<uint32_t>(wall_s()));
      _planter_control_stop_test();
      _process_results();
      return;
    case CheckState::StoppedUser:
      _planter_control_stop_test();
      post_stop_event("user stopped");
      free_speed_arrays();
      return;
    case CheckState::StoppedUnknown:
      _planter_control_stop_test();
      post_stop_event("unknown reason");
      free_speed_arrays();
      return;
    case CheckState::StoppedAutoloadReleased:
      _planter_control_stop_test();
      post_stop_event("autoload released");
      free_speed_arrays();
      return;
    case CheckState::StoppedError:
      _planter_control_stop_test();
      post_stop_event("error");
      free_speed_arrays();
      return;
    // These three states stop the drives without posting an event.
    case CheckState::StoppedMasterPlantOff:
    case CheckState::StoppedMiddleSectionOff:
    case CheckState::Idle:
      _planter_control_stop_test();
      free_speed_arrays();
      return;
  }
}

// The reason only goes into the text; the event code comes from state(), which must therefore
// already be the stop state when this is called.
void KRotorInsecticideVoltageCurrentTest::post_stop_event(const char* reason) {
  // The speeds are floats; the text shows them as whole RPM.
  char text[160];
  std::snprintf(text, sizeof text, "- %s - settle %.1f sec - data %.1f sec - %u then %u RPM", reason,
                kSettleUs / 1e6, kDataUs / 1e6, static_cast<unsigned>(kCommandedRpm[0]),
                static_cast<unsigned>(kCommandedRpm[1]));
  outputs_.post_event(state() == CheckState::StoppedError ? kInsecticideFailedEvent : kInsecticideCancelledEvent, text);
}

// Zero rpm stops the drives but still sends the tested rows, so the same packet form serves for
// starting, changing speed and stopping.
void KRotorInsecticideVoltageCurrentTest::_planter_control_start_or_continue_test(float rpm) {
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = rpm > 0.0f ? kInsecticideRunningSpeedField : 0.0f;
  packet.tank = 1;
  uint64_t tested = 0;
  for (int row = 0; row < kCsvRows; ++row) {
    const bool enabled = row_enabled_[static_cast<std::size_t>(row)];
    packet.tested_rows[row] = enabled ? 1 : 0;
    // The mask is used only for the trace: rows 0 and 3 enabled give 9. The 64-bit one keeps the
    // shift valid for rows from 32 to 63.
    if (enabled) tested |= uint64_t{1} << row;
  }
  packet.insecticide_rpm = rpm;
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _planter_control_start_or_continue_test sending "
                         "PLANTER_CONTROL_IN_START_CAL_OR_TEST cott=%d speed=%.2f tested=%08x rpm=%.2f\n",
                 get_current_time_us(), kCode, packet.speed, static_cast<unsigned>(tested), rpm);
  }
  outputs_.post_start_cal_or_test(packet);
}

// Shuts down in a fixed order: data requests off, then zero speed, then the stop packet that ends
// the test.
void KRotorInsecticideVoltageCurrentTest::_planter_control_stop_test() {
  _send_data_wanted_packet(false);
  _planter_control_start_or_continue_test(0.0f);
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _planter_control_stop_test sending "
                         "PLANTER_CONTROL_IN_STOP_CAL_OR_TEST\n",
                 get_current_time_us());
  }
  outputs_.post_stop_cal_or_test(kCode);
}

// Switching off sends the same device mask with no fields, rather than an empty mask.
void KRotorInsecticideVoltageCurrentTest::_send_data_wanted_packet(bool on) {
  const uint16_t fields = on ? kInsecticideDataFields : 0;
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _send_data_wanted_packet device_wanted=%04xh "
                         "data_fields_wanted=%04xh\n",
                 get_current_time_us(), kInsecticideDeviceMask, fields);
  }
  outputs_.post_high_speed_data_request(kInsecticideDeviceMask, fields);
}

bool KRotorInsecticideVoltageCurrentTest::post_gui_record() {
  // State, stage and remaining time are refreshed only here, just before posting; the other
  // figures are kept current as they change.
  record_.state = static_cast<uint32_t>(state());
  record_.stage = stage();
  record_.remaining_us = remaining_us(total_us());
  return outputs_.post_gui_record(GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, &record_, sizeof record_);
}

// Takes one module packet: finds its row, counts it and records its measurements. Rows that are
// not enabled are counted too, but _process_results() does not judge them.
void KRotorInsecticideVoltageCurrentTest::process_srm_high_speed_data(const HighSpeedSample& sample,
                                                                      const system_info_data& info) {
  if (state() != CheckState::Active) return;
  int row = -1;
  // The module number is bounded before it is used as an index. A number above 54, or a mapped row
  // not below kCsvRows, leaves row at -1, and the sample is dropped after the trace.
  if (sample.module <= 54) {
    const uint8_t mapped = info.srm_row[sample.module];
    row = mapped < kCsvRows ? mapped : -1;
  }
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data "
                         "fields=%u srm=%d row=%d device=%u f1t=%u f1va=%u f1vb=%u f2t=%u f2va=%u f2vb=%u\n",
                 get_current_time_us(), check_state_name(state()), stage_name(stage()), sample.count, sample.module,
                 row, sample.device, sample.measurements[0].kind, sample.measurements[0].a, sample.measurements[0].b,
                 sample.measurements[1].kind, sample.measurements[1].a, sample.measurements[1].b);
  }
  if (row < 0 || sample.device != kInsecticideDevice) return;
  GuiKRotorDriveRecord& drive = record_.rows[row].drive;
  // Tested before responses is raised, so each row adds to the reporting count once, with its
  // first packet.
  if (drive.responses == 0) ++record_.reporting_count;
  ++drive.responses;
  ++record_.packet_total;
  mark_gui_due(false);
  // At most two measurements are read, whatever the sample claims: a count of 5 still gives 2.
  const int measurements = std::min<int>(sample.count, 2);
  for (int i = 0; i < measurements; ++i) process_srm_high_speed_data_pair(row, sample.measurements[i]);
  // Comes last, so the measurements are recorded under the stage and speed in force when the
  // packet arrived.
  _update_state();
}

void KRotorInsecticideVoltageCurrentTest::process_srm_high_speed_data_pair(int row, const HighSpeedMeasurement& m) {
  if (state() != CheckState::Active || speed_index_ < 0 || speed_index_ > 1) return;
  KRotorMeasurementContext context;
  // Only the two data stages set the recording flag. The log statistics do not depend on it: they
  // are fed in any stage while a period is open, and a null pointer leaves them out.
  context.recording = stage() == kData1 || stage() == kData2;
  context.speed_index = speed_index_;
  context.csv = csv_period_open() ? &csv_stats_ : nullptr;
  context.row = row;
  record_krotor_measurement(m, context, record_.rows[row].drive, speed_arrays_[row], record_.overall);
}

// Recounts the rows that answered, judges the enabled ones and posts a single event. With 8
// configured rows and answers from rows 0, 2 and 9, the text begins "3 of 10 SRMs reporting",
// since the highest answering row widens the count.
void KRotorInsecticideVoltageCurrentTest::_process_results() {
  uint32_t reporting = 0;
  uint32_t highest = 0;
  for (uint32_t row = 0; row < kCsvRows; ++row) {
    if (record_.rows[row].drive.responses == 0) continue;
    ++reporting;
    highest = row + 1;
  }
  const uint32_t row_count = std::min<uint32_t>(kCsvRows, std::max(highest, num_rows_));
  record_.reporting_count = reporting;
  record_.row_count = row_count;
  char reporting_text[64];
  std::snprintf(reporting_text, sizeof reporting_text, "%u of %u SRMs reporting", reporting, row_count);
  std::string text = reporting_text;
  const KRotorLimits limits = insecticide_limits();
  for (uint32_t row = 0; row < row_count; ++row) {
    if (!row_enabled_[row]) continue;
    auto& row_record = record_.rows[row];
    const int row_number = static_cast<int>(row) + 1;
    // A silent enabled row fails without being judged, as it has no readings. Row index 3 adds ",
    // row 4 no response" to the event text.
    if (row_record.drive.responses == 0) {
      fail_krotor_responses(row_record.drive, record_.overall);
      row_record.pass = record_.pass = 0;
      char failure[48];
      std::snprintf(failure, sizeof failure, ", row %d no response", row_number);
      text += failure;
      continue;
    }
    const KRotorDriveVerdict verdict =
        judge_krotor_drive(row_record.drive, speed_arrays_[row], record_.overall, limits, row_number);
    if (verdict.passed) continue;
    row_record.pass = record_.pass = 0;
    // Only the drive's first failure is added, which keeps the event to one entry per row.
    text += verdict.first_failure;
  }
  // Freed only now, because judge_krotor_drive() works on these readings.
  free_speed_arrays();
  outputs_.post_event(record_.pass != 0 ? kInsecticidePassedEvent : kInsecticideFailedEvent, " - " + text);
}

// Pass flags start at 1 because judging only clears them. The durations and speeds set by the
// constructor are not assigned here.
void KRotorInsecticideVoltageCurrentTest::clear_gui_record() {
  for (auto& row : record_.rows) {
    clear_krotor_drive(row.drive);
    row.pass = 1;
  }
  clear_krotor_overall(record_.overall);
  record_.start_us = 0;
  record_.remaining_us = record_.row_count = record_.reporting_count = record_.packet_total = 0;
  record_.pass = 1;
  record_.state = 0;
}

void KRotorInsecticideVoltageCurrentTest::free_speed_arrays() {
  for (auto& row : speed_arrays_) {
    // The swap releases each vector's memory, not just its contents, so nothing stays allocated
    // between runs.
    for (auto& readings : row) std::vector<uint32_t>().swap(readings);
  }
}

void KRotorInsecticideVoltageCurrentTest::_csv_clear() {
  if (logging()) debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _csv_clear\n", get_current_time_us());
  csv_stats_ = KRotorCsvStats{};
}

// Takes the largest of the three counts, so 6 configured rows with 8 reporting give 8 columns, and
// never more than kCsvRows.
int KRotorInsecticideVoltageCurrentTest::csv_row_count() const {
  return static_cast<int>(
      std::min<uint32_t>(kCsvRows, std::max({record_.row_count, record_.reporting_count, num_rows_})));
}

bool KRotorInsecticideVoltageCurrentTest::_csv_write_header() {
  if (logging()) debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _csv_write_header\n", get_current_time_us());
  const std::string title =
      "[kRotor Insecticide Voltage Current Health Check " + csv_date_text(wall_s(), now_us()) + "]\n";
  // The same mutex is held while a period is appended, so the header and the lines cannot
  // interleave.
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  return HealthCheckCsvLog::write_header(
      kCsvPath, title,
      "Seconds After Test Start,Speed in RPM,Test Stage,Value Type,Min/Max/Average" + csv_row_titles(csv_row_count()));
}

// Appends one period's statistics to the log and begins the next period. Outside the active state
// it only cancels the schedule.
void KRotorInsecticideVoltageCurrentTest::_csv_period_write() {
  if (state() != CheckState::Active) {
    schedule_csv(0);
    return;
  }
  const int64_t now = now_us();
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  // Counted from the time the period was due, not from now, so delays do not add up: a period due
  // at 5.00 s and written at 5.02 s is followed by one at 6.00 s.
  schedule_csv(csv_next_write_us() + kSecondUs);
  char prefix[96];
  std::snprintf(prefix, sizeof prefix, "%.6f,%.1f,%s,", (now - run_start_us()) / 1e6,
                static_cast<double>(kTargetRps[speed_index_]), stage_name(stage()));
  // On failure the statistics are kept, so the next successful line also covers this period. The
  // next write is already scheduled, so the log is tried again.
  if (!append_csv_period(kCsvPath, prefix, kKRotorCsvBlocks, csv_stats_.data(), 4, csv_row_count())) {
    if (logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _csv_period_write returning because fopen failed\n",
                   get_current_time_us());
    }
    return;
  }
  _csv_clear();
}

bool KRotorInsecticideVoltageCurrentTest::export_csv(uint32_t serial_number) {
  static constexpr const char* kPaths[] = {kCsvPath};
  static constexpr const char* kNames[] = {"Orvane_kRotor_Insecticide_Voltage_Current_Test.csv"};
  return csv_log_.export_files(kPaths, kNames, 1, serial_number);
}
