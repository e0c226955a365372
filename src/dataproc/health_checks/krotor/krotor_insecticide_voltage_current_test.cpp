/*
 * Checks the insecticide drives at two speeds on top of KRotorStagedTest, which runs the stage
 * sequence and calls back into the overrides here. start_test takes the enabled rows from the
 * configuration and sets the waiting state. While the run is active, accepted samples pass through
 * count_sample and record_measurement into record_ and speed_arrays_. On completion
 * _process_results judges the enabled rows from those two and posts a single event, so the raw
 * readings must stay in place until the verdict is reached.
 */
#include "dataproc/health_checks/krotor/krotor_insecticide_voltage_current_test.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/drives/insecticide_drive.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

// The mask goes out in the data request, while the device number is compared with the one a
// returned sample carries, so the two have to select the same drive.
constexpr uint16_t kInsecticideDeviceMask = 8;
constexpr int kInsecticideDevice = 11;
// Fills the packet's speed field whenever the drive is to turn; the wanted RPM itself travels in
// insecticide_rpm.
constexpr float kInsecticideRunningSpeedField = 5.0f;
constexpr int32_t kInsecticidePassedEvent = 1077;
constexpr int32_t kInsecticideFailedEvent = 1078;
constexpr int32_t kInsecticideCancelledEvent = 1079;

// Voltage band, currents, duty cycles, speed band and targets, the speeds the texts name.
constexpr KRotorLimits kInsecticideLimits{10.0, 16.0, {0.30, 0.70}, {0.20, 0.50}, 0.9, 1.1, {9.57f, 63.8f}, {15.0, 100.0}};

}  // namespace

KRotorInsecticideVoltageCurrentTest::KRotorInsecticideVoltageCurrentTest(ClockSource& clock,
                                                                         HealthCheckOutputs& outputs)
    : KRotorStagedTest("KRotorInsecticideVoltageCurrentTest ", kCode, kTimings, clock, outputs) {
  record_.overall.pre_speed_us = static_cast<uint32_t>(kTimings.pre_speed_us);
  record_.overall.settle_us = static_cast<uint32_t>(kTimings.settle_us);
  record_.overall.data_us = static_cast<uint32_t>(kTimings.data_us);
  record_.overall.total_us = static_cast<uint32_t>(kTimings.pass_us());
  // Both targets are the commanded RPM times 0.638: 15 gives 9.57 and 100 gives 63.8. Changing a
  // speed means changing its target as well, and the copies of both in kInsecticideLimits.
  for (std::size_t speed = 0; speed < 2; ++speed) {
    record_.commanded_rpm[speed] = kCommandedRpm[speed];
    record_.target_rps[speed] = kTargetRps[speed];
  }
  clear_gui_record();
}

// A row takes part when the planter marks it active and at least one insecticide section enables
// it. The lists may be shorter than kCsvRows, so the size checks come before the reads and a row
// past the end counts as disabled. With active rows {1, 1, 0} and one section listing {1}, only
// row 0 is tested.
void KRotorInsecticideVoltageCurrentTest::update_config(const veltrin::config::ConfigRef& config) {
  const veltrin::config::PlanterConfig& planter_config = config.config();
  const auto& planter = planter_config.planter();
  std::array<bool, kCsvRows> enabled{};
  for (int row = 0; row < kCsvRows; ++row) {
    const bool active = row < planter.row_active_size() && planter.row_active(row);
    const auto& sections = planter_config.insecticide().section();
    enabled[static_cast<std::size_t>(row)] =
        active && std::any_of(sections.begin(), sections.end(), [row](const auto& section) {
          return row < section.rows_enabled_size() && section.rows_enabled(row);
        });
  }
  set_rows(planter.num_rows(), enabled);
}

void KRotorInsecticideVoltageCurrentTest::start_test(const veltrin::config::ConfigRef& config) {
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest start_test() state=%s stage=%s\n",
                 get_current_time_us(), check_state_name(state()), stage_name(stage()));
  }
  // Has to come before update_config, or a second start would swap the row selection under a run
  // in progress.
  if (waiting_or_active()) return;
  update_config(config);
  mark_gui_due(false);
  // A planter without kRotor insecticide ends in StoppedError, whose entry posts the failed event,
  // rather than being ignored silently.
  if (!veltrin::config::has_krotor_insecticide(config.config())) {
    set_state(CheckState::StoppedError);
    return;
  }
  record_.row_count = num_rows();
  set_state(CheckState::WaitingForAutoload);
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest start_test results pre_speed=%.2f data=%.2f "
                         "s1=%g,%.1f s2=%g,%.1f\n",
                 get_current_time_us(), kTimings.pre_speed_us / 1e6, kTimings.data_us / 1e6, kCommandedRpm[0],
                 kTargetRps[0], kCommandedRpm[1], kTargetRps[1]);
  }
}

// This check makes a single pass: the run ends here, and false keeps finish_stage from going back
// to the first stage.
bool KRotorInsecticideVoltageCurrentTest::begin_next_pass() {
  end_run(record_.reporting_count, kTimings.pass_us());
  return false;
}

int KRotorInsecticideVoltageCurrentTest::expected_device() const { return kInsecticideDevice; }

void KRotorInsecticideVoltageCurrentTest::on_wait() {
  record_.overall.waiting_time_s = static_cast<uint32_t>(wall_s());
}

// Called after begin_run, so run_start_us() already belongs to the new run.
void KRotorInsecticideVoltageCurrentTest::on_run_start() {
  record_.start_us = run_start_us();
  record_.remaining_us = static_cast<uint32_t>(kTimings.pass_us());
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest _update_state entering state _ACTIVE pre=%.2f "
                         "settle=%.2f data=%.2f s1=%g,%.1f s2=%g,%.1f\n",
                 get_current_time_us(), kTimings.pre_speed_us / 1e6, kTimings.settle_us / 1e6,
                 kTimings.data_us / 1e6, kCommandedRpm[0], kTargetRps[0], kCommandedRpm[1], kTargetRps[1]);
  }
}

// The timestamp marks a completed run, whatever the verdict; it is committed even when rows go on
// to fail.
void KRotorInsecticideVoltageCurrentTest::on_complete() {
  outputs_.commit_timestamp(HealthCheckTimestamp::KrotorInsecticide, static_cast<uint32_t>(wall_s()));
  _process_results();
}

// An error stop reports the same event as a failed verdict; the other stops that post an event
// count as cancelled.
int32_t KRotorInsecticideVoltageCurrentTest::stop_event_code(CheckState state) const {
  return state == CheckState::StoppedError ? kInsecticideFailedEvent : kInsecticideCancelledEvent;
}

std::string KRotorInsecticideVoltageCurrentTest::stop_event_settings() const {
  // The speeds are floats; the text shows them as whole RPM.
  char text[96];
  std::snprintf(text, sizeof text, " - settle %.1f sec - data %.1f sec - %u then %u RPM", kTimings.settle_us / 1e6,
                kTimings.data_us / 1e6, static_cast<unsigned>(kCommandedRpm[0]),
                static_cast<unsigned>(kCommandedRpm[1]));
  return text;
}

// A negative index commands zero RPM but still flags the enabled rows as tested, which is how the
// drives are held still before and after a run. Index 1 sends a speed field of 5 with
// insecticide_rpm at 100.
void KRotorInsecticideVoltageCurrentTest::_planter_control_start_or_continue_test(int speed_index) {
  const float rpm = speed_index < 0 ? 0.0f : kCommandedRpm[speed_index];
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = rpm > 0.0f ? kInsecticideRunningSpeedField : 0.0f;
  packet.tank = 1;
  // Bit mask for the trace alone, bit 0 being row 0: rows 0 and 2 give 5. The 64-bit shift limits
  // kCsvRows to 64.
  uint64_t tested = 0;
  for (int row = 0; row < kCsvRows; ++row) {
    packet.tested_rows[row] = row_enabled(row) ? 1 : 0;
    if (row_enabled(row)) tested |= uint64_t{1} << row;
  }
  packet.insecticide_rpm = rpm;
  if (logging()) {
    debug_printf(DLOG_TS
                 "KRotorInsecticideVoltageCurrentTest _planter_control_start_or_continue_test sending "
                 "PLANTER_CONTROL_IN_START_CAL_OR_TEST cott=%d speed=%.2f tested=%08" PRIx64 " rpm=%.2f\n",
                 get_current_time_us(), kCode, packet.speed, tested, rpm);
  }
  outputs_.post_start_cal_or_test(packet);
}

uint16_t KRotorInsecticideVoltageCurrentTest::data_device_mask() { return kInsecticideDeviceMask; }

bool KRotorInsecticideVoltageCurrentTest::post_gui_record() {
  return post_record(GUI_DATA_IN_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST, record_, kTimings.pass_us());
}

// Called once for an accepted sample, not once per measurement in it, and in the pre-speed and
// settle stages too.
KRotorStagedTest::ResponseCounts KRotorInsecticideVoltageCurrentTest::count_sample(int row) {
  return count_response(record_.rows[row].drive, record_);
}

void KRotorInsecticideVoltageCurrentTest::record_measurement(int row, const HighSpeedMeasurement& measurement) {
  process_srm_high_speed_data_pair(row, measurement);
}

// Public, so it checks the state itself instead of relying on the caller. The row indexes the
// arrays directly and must lie within 0 to kCsvRows - 1. The context tells the recorder whether
// the current stage counts towards the verdict.
void KRotorInsecticideVoltageCurrentTest::process_srm_high_speed_data_pair(int row, const HighSpeedMeasurement& m) {
  if (state() != CheckState::Active) return;
  record_krotor_measurement(m, measurement_context(row), record_.rows[row].drive, speed_arrays_[row],
                            record_.overall);
}

// The pass flags are only ever lowered here, so they depend on having been set before the run.
// Rows that are not enabled are skipped and keep their flag. A silent row with index 2 adds ", row
// 3 no response" to the event text, as the texts count rows from 1.
void KRotorInsecticideVoltageCurrentTest::_process_results() {
  std::string text =
      count_reporting_rows(record_, [this](int row) { return record_.rows[row].drive.responses > 0; });
  const uint32_t row_count = record_.row_count;
  for (uint32_t row = 0; row < row_count; ++row) {
    if (!row_enabled(static_cast<int>(row))) continue;
    auto& row_record = record_.rows[row];
    const int row_number = static_cast<int>(row) + 1;
    // A row that never answered has no readings to judge, so it fails outright and skips
    // judge_krotor_drive.
    if (row_record.drive.responses == 0) {
      if (logging()) {
        debug_printf(DLOG_TS "KRotorInsecticideVoltageCurrentTest results row=%d no responses\n", get_current_time_us(),
                     static_cast<int>(row));
      }
      fail_krotor_responses(row_record.drive, record_.overall);
      row_record.pass = record_.pass = 0;
      text += ", row " + std::to_string(row_number) + " no response";
      continue;
    }
    const KRotorDriveVerdict verdict = judge_krotor_drive(row_record.drive, speed_arrays_[row], record_.overall,
                                                          kInsecticideLimits, row_number, {trace_prefix(), 0});
    if (verdict.passed) continue;
    row_record.pass = record_.pass = 0;
    // Appended as it stands, so the failure text has to bring its own separator.
    text += verdict.first_failure;
  }
  // The judging above reads these arrays, so they can be released only after the last row.
  free_speed_arrays();
  outputs_.post_event(record_.pass != 0 ? kInsecticidePassedEvent : kInsecticideFailedEvent, " - " + text);
}

// Rows start out as passed because _process_results only records failures.
void KRotorInsecticideVoltageCurrentTest::clear_gui_record() {
  for (auto& row : record_.rows) {
    clear_krotor_drive(row.drive);
    row.pass = 1;
  }
  clear_run_figures(record_);
}

// Swapping with an empty temporary gives the memory back, whereas clear() would keep the capacity
// of the last run.
void KRotorInsecticideVoltageCurrentTest::free_speed_arrays() {
  for (auto& row : speed_arrays_) {
    for (auto& readings : row) std::vector<uint32_t>().swap(readings);
  }
}

std::string KRotorInsecticideVoltageCurrentTest::csv_title() const {
  return "[kRotor Insecticide Voltage Current Health Check " + csv_date_text(wall_s(), now_us()) + "]\n";
}

const char* KRotorInsecticideVoltageCurrentTest::csv_columns() const {
  return "Seconds After Test Start,Speed in RPM,Test Stage,Value Type,Min/Max/Average";
}

// Fills the first three titles of csv_columns() and ends in a comma, leaving the value type and
// the min/max/average columns to the period writer. Both functions have to change together.
std::string KRotorInsecticideVoltageCurrentTest::csv_prefix(double seconds) const {
  char prefix[96];
  std::snprintf(prefix, sizeof prefix, "%.6f,%.1f,%s,", seconds, static_cast<double>(kTargetRps[speed_index()]),
                stage_name(stage()));
  return prefix;
}

// Takes the largest of the three counts so that no known row loses its column, then caps it at the
// table size. Counts of 16, 12 and 24 give 24 if kCsvRows allows it. The header and the period
// lines both use this, which keeps their columns aligned.
int KRotorInsecticideVoltageCurrentTest::csv_row_count() const {
  return static_cast<int>(
      std::min<uint32_t>(kCsvRows, std::max({record_.row_count, record_.reporting_count, num_rows()})));
}

bool KRotorInsecticideVoltageCurrentTest::export_csv(uint32_t serial_number) {
  // Paths and names are matched by index, and the count passed below must equal their length.
  static constexpr const char* kPaths[] = {kCsvPath};
  static constexpr const char* kNames[] = {"Orvane_kRotor_Insecticide_Voltage_Current_Test.csv"};
  return export_logs(kPaths, kNames, 1, serial_number);
}
