/*
 * Runs the two-speed check of the seed drives by giving the staged base class the commands,
 * record, limits and texts it needs. start_test() picks the variant and the number of tanks, then
 * hands the run to the base, which calls the hooks here as states and stages change. Packets pass
 * through count_sample() and record_measurement() into record_ and speed_arrays_, and
 * on_complete() has them judged. tank_index_ ties the parts together: it selects the tank
 * commanded, the device asked for data, the record slot and the tank number in the log, so it must
 * not change in the middle of a pass.
 */
#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

// Scales RPS to the packet's speed field: 30 RPS gives 3.75 and 80 RPS gives 10.0.
constexpr float kKRotorSpeedFieldPerRps = 0.125f;

// Event codes by variant (No Load, Full Load).
constexpr int32_t kKRotorPassedEvent[2] = {1068, 1071};
// Posted both for a run that ends in StoppedError and for a completed run whose results fail.
constexpr int32_t kKRotorFailedEvent[2] = {1069, 1072};
constexpr int32_t kKRotorCancelledEvent[2] = {1070, 1073};

// By variant (No Load, Full Load): voltage band, currents, duty cycles,
// speed band and targets, the speeds the texts name.
constexpr KRotorLimits kKRotorLimits[2] = {
    {10.0, 16.0, {1.00, 1.25}, {0.30, 0.60}, 0.9625, 1.0375, {30, 80}, {30, 80}},
    {10.0, 16.0, {1.25, 1.75}, {0.40, 0.70}, 0.9625, 1.0375, {30, 80}, {30, 80}},
};

}  // namespace

KRotorVoltageCurrentTest::KRotorVoltageCurrentTest(ClockSource& clock, HealthCheckOutputs& outputs)
    : KRotorStagedTest("KRotorVoltageCurrentTest ", kCode, kTimings, clock, outputs) {
  record_.overall.pre_speed_us = static_cast<uint32_t>(kTimings.pre_speed_us);
  record_.overall.settle_us = static_cast<uint32_t>(kTimings.settle_us);
  record_.overall.data_us = static_cast<uint32_t>(kTimings.data_us);
  record_.speed_rps[0] = kSpeedRps[0];
  record_.speed_rps[1] = kSpeedRps[1];
  record_.tank_count = 1;
  // A virtual call in a constructor runs this class's own override, so the pass flags are already
  // 1 before a first record can be posted.
  clear_gui_record();
}

const char* KRotorVoltageCurrentTest::test_type_name(uint32_t type) {
  return type == 0 ? "No Load" : type == 1 ? "Full Load" : "?";
}

// A row beyond the end of the configured list counts as disabled. The size test must come first,
// because a protobuf repeated field may not be read out of range.
void KRotorVoltageCurrentTest::update_config(const veltrin::config::ConfigRef& config) {
  const auto& planter = config.config().planter();
  std::array<bool, kCsvRows> enabled{};
  for (int row = 0; row < kCsvRows; ++row) {
    enabled[static_cast<std::size_t>(row)] = row < planter.row_active_size() && planter.row_active(row);
  }
  set_rows(planter.num_rows(), enabled);
}

void KRotorVoltageCurrentTest::start_test(const veltrin::config::ConfigRef& config, uint32_t test_type) {
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest start_test(,tt=%u) state=%s stage=%s\n", get_current_time_us(),
                 test_type, check_state_name(state()), stage_name(stage()));
  }
  // Returning before test_type_ is assigned keeps the limits, log path and event codes of a run in
  // progress.
  if (waiting_or_active()) return;
  test_type_ = test_type;
  update_config(config);
  mark_gui_due(false);
  // test_type_ is already stored here, but full_load() turns every nonzero type into index 1, so
  // even a rejected type stays inside the two-entry tables when its stop event is built.
  if (test_type > 1 || !ThreadComm::has_electric_drives(config.config())) {
    set_state(CheckState::StoppedError);
    return;
  }
  tank_index_ = 0;
  tank_count_ = veltrin::config::is_kprism_or_wprism_drive(config.config()) ? 2 : 1;
  record_.tank_count = static_cast<uint32_t>(tank_count_);
  // total_us() multiplies by tank_count_, so the count has to be set first. One pass takes 3 * 1 s
  // + 2 * (3 s + 10 s) = 29 s, and two tanks take 58 s, or 58,000,000 us, which fits 32 bits.
  record_.overall.total_us = static_cast<uint32_t>(total_us());
  record_.row_count = num_rows();
  set_state(CheckState::WaitingForAutoload);
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest start_test results pre_speed=%.2f data=%.2f s1=%u s2=%u\n",
                 get_current_time_us(), kTimings.pre_speed_us / 1e6, kTimings.data_us / 1e6, kSpeedRps[0],
                 kSpeedRps[1]);
  }
}

// Only a two-tank run that has just finished tank 0 gets another pass; otherwise the run ends
// here. The results of the first tank stay in the record, since nothing is cleared between passes.
bool KRotorVoltageCurrentTest::begin_next_pass() {
  if (tank_index_ != 0 || tank_count_ != 2) {
    end_run(record_.reporting_count, total_us());
    return false;
  }
  // Sent before tank_index_ changes, because data_device_mask() derives the mask from it: the
  // request must still address the tank just finished.
  _send_data_wanted_packet(false);
  tank_index_ = 1;
  record_.tank_index = 1;
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest setting tank_index=%d stage=%s\n", get_current_time_us(),
                 tank_index_, stage_name(kPreSpeed1));
  }
  return true;
}

void KRotorVoltageCurrentTest::on_wait() { record_.overall.waiting_time_s = static_cast<uint32_t>(wall_s()); }

void KRotorVoltageCurrentTest::on_run_start() {
  // The first pass has to start at tank 0, as first_pass() tests this index to decide whether the
  // log is opened.
  tank_index_ = 0;
  record_.tank_index = 0;
  record_.start_us = run_start_us();
  record_.remaining_us = static_cast<uint32_t>(total_us());
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest _update_state entering state _ACTIVE pre=%.2f settle=%.2f "
                         "data=%.2f s1=%u s2=%u\n",
                 get_current_time_us(), kTimings.pre_speed_us / 1e6, kTimings.settle_us / 1e6,
                 kTimings.data_us / 1e6, kSpeedRps[0], kSpeedRps[1]);
  }
}

// The timestamp is committed before the results are judged, so it marks a completed run whether or
// not the drives pass.
void KRotorVoltageCurrentTest::on_complete() {
  outputs_.commit_timestamp(full_load() ? HealthCheckTimestamp::Krotor : HealthCheckTimestamp::KrotorNoload,
                            static_cast<uint32_t>(wall_s()));
  _process_results();
}

int32_t KRotorVoltageCurrentTest::stop_event_code(CheckState state) const {
  return state == CheckState::StoppedError ? kKRotorFailedEvent[full_load()] : kKRotorCancelledEvent[full_load()];
}

// With the present settings this gives " - settle 3.0 sec - data 10.0 sec - 30 then 80 RPS".
std::string KRotorVoltageCurrentTest::stop_event_settings() const {
  char text[96];
  std::snprintf(text, sizeof text, " - settle %.1f sec - data %.1f sec - %u then %u RPS", kTimings.settle_us / 1e6,
                kTimings.data_us / 1e6, kSpeedRps[0], kSpeedRps[1]);
  return text;
}

void KRotorVoltageCurrentTest::_planter_control_start_or_continue_test(int speed_index) {
  // Zero speed turns both tanks; a speed turns the tank under test.
  const uint32_t rps = speed_index < 0 ? 0 : kSpeedRps[speed_index];
  const int selection = speed_index < 0 ? 2 : tank_index_;
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = static_cast<float>(rps) * kKRotorSpeedFieldPerRps;
  packet.tank = 1;
  // Every row gets the same pair of targets, one per tank. At 30 RPS, tank 0 under test gives {30,
  // 0} and tank 1 gives {0, 30}; at zero speed both are 0.
  for (auto& targets : packet.targets) {
    targets[0] = selection == 1 ? 0.0f : static_cast<float>(rps);
    targets[1] = selection == 0 ? 0.0f : static_cast<float>(rps);
  }
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest _planter_control_start_or_continue_test sending "
                         "PLANTER_CONTROL_IN_START_CAL_OR_TEST cott=%d speed=%.2f tank=%d rps=%.1f\n",
                 get_current_time_us(), kCode, packet.speed, selection, static_cast<double>(rps));
  }
  outputs_.post_start_cal_or_test(packet);
}

// Besides returning the mask, this sets the device number that samples must carry, so the two stay
// matched: mask 1 with device 9, mask 2 with device 10.
uint16_t KRotorVoltageCurrentTest::data_device_mask() {
  expected_device_ = tank_index_ == 0 ? 9 : 10;
  return tank_index_ == 0 ? 1 : 2;
}

bool KRotorVoltageCurrentTest::post_gui_record() {
  return post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, record_, total_us());
}

// Responses are kept per row and tank, so a row that answers on both tanks adds 2 to the reporting
// count during the run; _process_results() later recounts by row.
KRotorStagedTest::ResponseCounts KRotorVoltageCurrentTest::count_sample(int row) {
  return count_response(record_.rows[row].tanks[sample_tank()].drive, record_);
}

void KRotorVoltageCurrentTest::record_measurement(int row, const HighSpeedMeasurement& measurement) {
  process_srm_high_speed_data_pair(row, sample_tank(), measurement);
}

void KRotorVoltageCurrentTest::process_srm_high_speed_data_pair(int row, int tank, const HighSpeedMeasurement& m) {
  // This method is public and can be called without the packet path, so it checks the state
  // itself.
  if (state() != CheckState::Active) return;
  record_krotor_measurement(m, measurement_context(row), record_.rows[row].tanks[tank].drive,
                            speed_arrays_[row][tank], record_.overall);
}

// Recounts the reporting rows, then judges each tank of every enabled row. With 4 configured rows
// and answers from rows 0 and 5, the text is "2 of 6 SRMs reporting" and rows 0 to 5 are looked
// at.
void KRotorVoltageCurrentTest::_process_results() {
  const std::string text = count_reporting_rows(record_, [this](int row) {
    const auto& tanks = record_.rows[row].tanks;
    return tanks[0].drive.responses > 0 || (tank_count_ == 2 && tanks[1].drive.responses > 0);
  });
  const uint32_t row_count = record_.row_count;
  const KRotorLimits& limits = kKRotorLimits[full_load()];
  for (uint32_t row = 0; row < row_count; ++row) {
    if (!row_enabled(static_cast<int>(row))) continue;
    auto& row_record = record_.rows[row];
    for (int tank = 0; tank < tank_count_; ++tank) {
      auto& tank_record = row_record.tanks[tank];
      bool passed = false;
      if (tank_record.drive.responses == 0) {
        if (logging()) {
          debug_printf(DLOG_TS "KRotorVoltageCurrentTest results row=%d no responses\n", get_current_time_us(),
                       static_cast<int>(row));
        }
        fail_krotor_responses(tank_record.drive, record_.overall);
      } else {
        passed = judge_krotor_drive(tank_record.drive, speed_arrays_[row][tank], record_.overall, limits,
                                    static_cast<int>(row) + 1, {trace_prefix(), tank})
                     .passed;
      }
      // The flags start at 1 and are only ever cleared here, so one failing tank fails its row and
      // the whole test, and later passes cannot restore them.
      if (!passed) tank_record.pass = row_record.pass = record_.pass = 0;
    }
  }
  // The judging above reads these arrays, so they are released only after the last row.
  free_speed_arrays();
  outputs_.post_event(record_.pass != 0 ? kKRotorPassedEvent[full_load()] : kKRotorFailedEvent[full_load()],
                      " - " + text);
}

void KRotorVoltageCurrentTest::clear_gui_record() {
  for (auto& row : record_.rows) {
    for (auto& tank : row.tanks) {
      tank.pass = 1;
      clear_krotor_drive(tank.drive);
    }
    row.pass = 1;
  }
  clear_run_figures(record_);
  record_.tank_index = 0;
}

void KRotorVoltageCurrentTest::free_speed_arrays() {
  for (auto& row : speed_arrays_) {
    for (auto& tank : row) {
      // Swapping with an empty temporary gives the memory back, whereas clear() would leave the
      // capacity allocated.
      for (auto& readings : tank) std::vector<uint32_t>().swap(readings);
    }
  }
}

std::string KRotorVoltageCurrentTest::csv_title() const {
  return std::string("[kRotor Voltage Current ") + test_type_name(test_type_) + " Health Check " +
         csv_date_text(wall_s(), now_us()) + "]\n";
}

// The first four titles match the cells of csv_prefix() in order; change the two together.
const char* KRotorVoltageCurrentTest::csv_columns() const {
  return "Seconds After Test Start,Tank Number,Speed in RPS,Test Stage,Value Type,Min/Max/Average";
}

// speed_index() must be 0 or 1 here, as it indexes the speed table. Tank 0 is written as 1.
std::string KRotorVoltageCurrentTest::csv_prefix(double seconds) const {
  char prefix[96];
  std::snprintf(prefix, sizeof prefix, "%.6f,%u,%u,%s,", seconds, static_cast<unsigned>(tank_index_ + 1),
                kSpeedRps[speed_index()], stage_name(stage()));
  return prefix;
}

// The reporting count counts row and tank pairs while the run goes: it is
// no row number, so it does not widen the log past its column titles.
int KRotorVoltageCurrentTest::csv_row_count() const {
  return static_cast<int>(std::min<uint32_t>(kCsvRows, std::max(record_.row_count, num_rows())));
}

// Both variants' logs are offered, whichever ran last. The two arrays are matched by index.
bool KRotorVoltageCurrentTest::export_csv(uint32_t serial_number) {
  static constexpr const char* kPaths[] = {kNoLoadPath, kFullLoadPath};
  static constexpr const char* kNames[] = {"Orvane_kRotor_Voltage_Current_No_Load_Test.csv",
                                           "Orvane_kRotor_Voltage_Current_Full_Load_Test.csv"};
  return export_logs(kPaths, kNames, 2, serial_number);
}
