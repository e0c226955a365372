/*
 * Drives the seed meters of one tank at a time through seven timed stages and judges the readings
 * that come back. start_test fixes the variant and tank count, entering Active begins the first
 * stage, and finish_stage steps onward until finish_run repeats the sequence for a second tank or
 * ends the run. Samples that arrive meanwhile are filed by row and tank in record_ and
 * speed_arrays_, which _process_results judges on completion. tank_index_ and speed_index_ link
 * the two sides: they select what is commanded and where readings are stored, so they must change
 * in step with the stages.
 */
#include "dataproc/health_checks/krotor_voltage_current_test.h"

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/config_ref.h"
#include "config/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

constexpr uint16_t kKRotorDataFields = 0x000F;
constexpr float kKRotorSpeedFieldPerRps = 0.125f;

// Event codes by variant (No Load, Full Load).
constexpr int32_t kKRotorPassedEvent[2] = {1068, 1071};
constexpr int32_t kKRotorFailedEvent[2] = {1069, 1072};
constexpr int32_t kKRotorCancelledEvent[2] = {1070, 1073};

// Full Load allows more than No Load in all four figures: current 1.25 and 1.75 against 1.00 and
// 1.25, duty 0.40 and 0.70 against 0.30 and 0.60. The speed band and targets are the same for both
// variants.
KRotorLimits krotor_limits_of(bool full_load) {
  KRotorLimits limits;
  limits.current = full_load ? std::array<double, 2>{1.25, 1.75} : std::array<double, 2>{1.00, 1.25};
  limits.duty = full_load ? std::array<double, 2>{0.40, 0.70} : std::array<double, 2>{0.30, 0.60};
  // Taken as factors of the target speed, the band runs from 77.0 to 83.0 RPS at 80 RPS and from
  // 28.875 to 31.125 RPS at 30 RPS.
  limits.band_low = 0.9625;
  limits.band_high = 1.0375;
  for (std::size_t speed = 0; speed < 2; ++speed) {
    limits.target_rps[speed] = KRotorVoltageCurrentTest::kSpeedRps[speed];
    limits.rpm[speed] = KRotorVoltageCurrentTest::kSpeedRps[speed];
  }
  return limits;
}

}  // namespace

KRotorVoltageCurrentTest::KRotorVoltageCurrentTest(ClockSource& clock, HealthCheckOutputs& outputs)
    : StagedHealthCheck("KRotorVoltageCurrentTest ", opt::d_krotor_health_check, clock, outputs) {
  record_.overall.pre_speed_us = kPreSpeedUs;
  record_.overall.settle_us = kSettleUs;
  record_.overall.data_us = kDataUs;
  // The speeds are filled in once here; clear_gui_record leaves them alone, so they hold for later
  // runs.
  record_.speed_rps[0] = kSpeedRps[0];
  record_.speed_rps[1] = kSpeedRps[1];
  record_.tank_count = 1;
  _csv_clear();
  clear_gui_record();
}

const char* KRotorVoltageCurrentTest::state_name(uint32_t state) {
  return test_names::name_of(test_names::kKRotorStates, state);
}
const char* KRotorVoltageCurrentTest::stage_name(uint32_t stage) {
  return test_names::name_of(test_names::kKRotorStages, stage);
}
const char* KRotorVoltageCurrentTest::test_type_name(uint32_t type) {
  return type == 0 ? "No Load" : type == 1 ? "Full Load" : "?";
}

// Rewrites all kCsvRows flags, so nothing is left over from an earlier config. A row past the end
// of the row_active list counts as disabled: with 12 entries, index 12 and up become false.
void KRotorVoltageCurrentTest::update_config(const veltrin::config::ConfigRef& config) {
  const auto& planter = config.config().planter();
  num_rows_ = planter.num_rows();
  for (int row = 0; row < kCsvRows; ++row) {
    row_enabled_[static_cast<std::size_t>(row)] = row < planter.row_active_size() && planter.row_active(row);
  }
}

// One tank takes 3 x 1 s + 2 x (3 s + 10 s) = 29 s and two take 58 s. The result follows
// tank_count_, so that must be set first.
int64_t KRotorVoltageCurrentTest::total_us() const {
  return (3 * kPreSpeedUs + 2 * (kSettleUs + kDataUs)) * tank_count_;
}

void KRotorVoltageCurrentTest::start_test(const veltrin::config::ConfigRef& config, uint32_t test_type) {
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest start_test(,tt=%u) state=%s stage=%s\n", get_current_time_us(),
                 test_type, check_state_name(state()), stage_name(stage()));
  }
  // A start during a waiting or active run is dropped before test_type_ changes, because the
  // running check still takes its limits, event codes and log path from it.
  if (waiting_or_active()) return;
  test_type_ = test_type;
  update_config(config);
  mark_gui_due(false);
  // An unknown type or a planter without electric drives ends in StoppedError before any stage
  // begins.
  if (test_type > 1 || !ThreadComm::has_electric_drives(config.config())) {
    set_state(CheckState::StoppedError);
    return;
  }
  // A finished two-tank run leaves this at 1, so each new run has to go back to the first tank.
  tank_index_ = 0;
  tank_count_ = veltrin::config::is_kprism_or_wprism_drive(config.config()) ? 2 : 1;
  record_.tank_count = static_cast<uint32_t>(tank_count_);
  // Even the two-tank total of 58,000,000 us fits in 32 bits.
  record_.overall.total_us = static_cast<uint32_t>(total_us());
  record_.row_count = num_rows_;
  set_state(CheckState::WaitingForAutoload);
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest start_test results pre_speed=%.2f data=%.2f s1=%u s2=%u\n",
                 get_current_time_us(), kPreSpeedUs / 1e6, kDataUs / 1e6, kSpeedRps[0], kSpeedRps[1]);
  }
}

// The table is indexed by the Stage value, so its seven entries must stay in enum order and stage
// must be at most kPreSpeed3. The first CSV period is due one second after the new stage starts,
// which is why it is scheduled after begin_stage.
void KRotorVoltageCurrentTest::next_stage(uint32_t stage) {
  static constexpr int64_t kStageUs[] = {kPreSpeedUs, kSettleUs, kDataUs, kPreSpeedUs, kSettleUs, kDataUs, kPreSpeedUs};
  begin_stage(stage, kStageUs[stage]);
  schedule_csv(stage_start_us() + kSecondUs);
}

// New speeds are commanded only as kPreSpeed1 and kPreSpeed2 end. The drives therefore still hold
// 30 RPS during kPreSpeed2 and 80 RPS during kPreSpeed3.
void KRotorVoltageCurrentTest::finish_stage() {
  switch (stage()) {
    case kPreSpeed1:
      _csv_clear();
      // Both tanks log to the same path, so the header is written for the first tank only and the
      // second tank's lines follow on.
      if (tank_index_ == 0) _csv_write_header();
      speed_index_ = 0;
      next_stage(kSettle1);
      _planter_control_start_or_continue_test(kSpeedRps[0], tank_index_);
      return;
    case kPreSpeed2:
      // Has to run before speed_index_ moves on: the log line takes its speed from that index, and
      // readings gathered at 30 RPS would otherwise be labelled 80.
      _csv_period_write();
      speed_index_ = 1;
      next_stage(kSettle2);
      _planter_control_start_or_continue_test(kSpeedRps[1], tank_index_);
      return;
    case kPreSpeed3:
      _csv_period_write();
      // _csv_period_write has just scheduled another period, so the schedule is cleared after it
      // and not before.
      schedule_csv(0);
      finish_run();
      return;
    default:
      // Settle and data stages end here. The last period is written first because its line carries
      // the current stage name; stage() + 1 then relies on the enum order, as in kData1 (2) to
      // kPreSpeed2 (3).
      _csv_period_write();
      next_stage(stage() + 1);
      return;
  }
}

// Reached at the end of kPreSpeed3, once per tank. The first tank of two leads back to kPreSpeed1;
// otherwise the run gets its final state.
void KRotorVoltageCurrentTest::finish_run() {
  if (tank_index_ == 0 && tank_count_ == 2) {
    // The request is withdrawn while tank_index_ is still 0, since that index selects the device
    // mask in the packet.
    _send_data_wanted_packet(false);
    tank_index_ = 1;
    record_.tank_index = 1;
    speed_index_ = 0;
    if (logging()) {
      debug_printf(DLOG_TS "KRotorVoltageCurrentTest setting tank_index=%d stage=%s\n", get_current_time_us(),
                   tank_index_, stage_name(kPreSpeed1));
    }
    // Uses begin_stage and not begin_run, so the elapsed time in the log goes on counting across
    // both tanks.
    begin_stage(kPreSpeed1, kPreSpeedUs);
    _planter_control_start_or_continue_test(0, tank_index_);
    return;
  }
  // A forced run completes even if no drive answered. Otherwise one answer from any row and tank
  // is enough to complete, and none at all gives StoppedError; enabled drives that stayed silent
  // are failed later in _process_results.
  if (forced()) {
    if (logging()) {
      debug_printf(DLOG_TS "KRotorVoltageCurrentTest debug forced finish state changed to _COMPLETE\n",
                   get_current_time_us());
    }
    set_state(CheckState::Complete);
  } else if (record_.reporting_count > 0) {
    set_state(CheckState::Complete);
  } else {
    if (logging()) {
      debug_printf(DLOG_TS "KRotorVoltageCurrentTest _update_state setting to STOPPED_ERROR tt=%.2f ted=%.2f\n",
                   get_current_time_us(), total_us() / 1e6, (now_us() - run_start_us()) / 1e6);
    }
    set_state(CheckState::StoppedError);
  }
}

void KRotorVoltageCurrentTest::enter_state(CheckState state) {
  switch (state) {
    case CheckState::WaitingForAutoload:
      // Selection 2 covers both tanks, so all targets are at zero speed while the check waits.
      _planter_control_start_or_continue_test(0, 2);
      clear_gui_record();
      record_.overall.waiting_time_s = static_cast<uint32_t>(wall_s());
      return;
    case CheckState::Active:
      // Readings kept from an earlier run would otherwise be judged together with the new ones.
      free_speed_arrays();
      speed_index_ = 0;
      record_.tank_index = 0;
      begin_run(kPreSpeed1, kPreSpeedUs);
      record_.start_us = run_start_us();
      record_.remaining_us = static_cast<uint32_t>(total_us());
      if (logging()) {
        debug_printf(DLOG_TS "KRotorVoltageCurrentTest _update_state entering state _ACTIVE pre=%.2f settle=%.2f "
                             "data=%.2f s1=%u s2=%u\n",
                     get_current_time_us(), kPreSpeedUs / 1e6, kSettleUs / 1e6, kDataUs / 1e6, kSpeedRps[0],
                     kSpeedRps[1]);
      }
      return;
    case CheckState::Complete:
      // Committed before the results are judged, so the time stands for a completed run whether it
      // passes or fails. Each variant has its own timestamp.
      outputs_.commit_timestamp(full_load() ? HealthCheckTimestamp::Krotor : HealthCheckTimestamp::KrotorNoload,
                                static_cast<uint32_t>(wall_s()));
      // The drives are stopped before judging, and _process_results frees the speed arrays itself
      // once it has used them.
      _planter_control_stop_test();
      _process_results();
      return;
    case CheckState::StoppedUser:
    case CheckState::StoppedUnknown:
      _planter_control_stop_test();
      post_stop_event(state == CheckState::StoppedUser ? "user stopped" : "unknown reason");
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
    // These states stop the drives and drop the readings but post no event, unlike the stops
    // above.
    case CheckState::StoppedMasterPlantOff:
    case CheckState::StoppedMiddleSectionOff:
    case CheckState::Idle:
      _planter_control_stop_test();
      free_speed_arrays();
      return;
  }
}

void KRotorVoltageCurrentTest::post_stop_event(const char* reason) {
  // Reads state(), so the new state must already be in place when enter_state calls this.
  // full_load() serves as index 0 or 1: an error in Full Load gives 1072, any other stop 1073.
  const int32_t code = state() == CheckState::StoppedError ? kKRotorFailedEvent[full_load()] : kKRotorCancelledEvent[full_load()];
  char text[160];
  std::snprintf(text, sizeof text, "- %s - settle %.1f sec - data %.1f sec - %u then %u RPS", reason,
                kSettleUs / 1e6, kDataUs / 1e6, kSpeedRps[0], kSpeedRps[1]);
  outputs_.post_event(code, text);
}

void KRotorVoltageCurrentTest::_planter_control_start_or_continue_test(uint32_t rps, int selection) {
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  // At 30 RPS the field holds 30 x 0.125 = 3.75 and at 80 RPS it holds 10. The targets below carry
  // the unscaled RPS.
  packet.speed = static_cast<float>(rps) * kKRotorSpeedFieldPerRps;
  // Stays 1 whichever tank is meant; the selection travels only in targets.
  packet.tank = 1;
  // Every entry is filled, enabled row or not. Selection 0 at 30 RPS gives {30, 0}, selection 1
  // gives {0, 30} and selection 2 gives {30, 30}.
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

// Withdraws the data request and commands zero speed to both tanks before the stop packet goes
// out.
void KRotorVoltageCurrentTest::_planter_control_stop_test() {
  _send_data_wanted_packet(false);
  _planter_control_start_or_continue_test(0, 2);
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest _planter_control_stop_test sending "
                         "PLANTER_CONTROL_IN_STOP_CAL_OR_TEST\n",
                 get_current_time_us());
  }
  outputs_.post_stop_cal_or_test(kCode);
}

void KRotorVoltageCurrentTest::_send_data_wanted_packet(bool on) {
  const uint16_t device_mask = tank_index_ == 0 ? 1 : 2;
  // Set on every call, on or off, together with the mask: tank 0 uses mask 1 and device 9, tank 1
  // mask 2 and device 10. process_srm_high_speed_data accepts samples from this device only.
  expected_device_ = tank_index_ == 0 ? 9 : 10;
  const uint16_t fields = on ? kKRotorDataFields : 0;
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest _send_data_wanted_packet device_wanted=%04xh "
                         "data_fields_wanted=%04xh\n",
                 get_current_time_us(), device_mask, fields);
  }
  outputs_.post_high_speed_data_request(device_mask, fields);
}

bool KRotorVoltageCurrentTest::post_gui_record() {
  // State, stage and remaining time are refreshed just before sending, so the other methods need
  // not keep these copies current.
  record_.state = static_cast<uint32_t>(state());
  record_.stage = stage();
  record_.remaining_us = remaining_us(total_us());
  return outputs_.post_gui_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, &record_, sizeof record_);
}

void KRotorVoltageCurrentTest::process_srm_high_speed_data(const HighSpeedSample& sample,
                                                           const system_info_data& info) {
  if (state() != CheckState::Active) return;
  int row = -1;
  // Bounds the index into srm_row. A module above 54, or one mapped to kCsvRows or higher, leaves
  // row at -1; it is still logged below and then dropped.
  if (sample.module <= 54) {
    const uint8_t mapped = info.srm_row[sample.module];
    row = mapped < kCsvRows ? mapped : -1;
  }
  if (logging()) {
    debug_printf(DLOG_TS "KRotorVoltageCurrentTest state=%s stage=%s process_srm_high_speed_data fields=%u srm=%d "
                         "row=%d device=%u f1t=%u f1va=%u f1vb=%u f2t=%u f2va=%u f2vb=%u\n",
                 get_current_time_us(), check_state_name(state()), stage_name(stage()), sample.count, sample.module,
                 row, sample.device, sample.measurements[0].kind, sample.measurements[0].a, sample.measurements[0].b,
                 sample.measurements[1].kind, sample.measurements[1].a, sample.measurements[1].b);
  }
  // Once the second tank's data has been requested, late samples from the first tank's device are
  // dropped here and not booked to the wrong tank.
  if (row < 0 || sample.device != expected_device_) return;
  const int tank = tank_index_ < tank_count_ ? tank_index_ : 0;
  GuiKRotorDriveRecord& drive = record_.rows[row].tanks[tank].drive;
  // Tested before responses goes up, so each row and tank pair counts once. A row whose two tanks
  // both answer adds 2 during the run.
  if (drive.responses == 0) ++record_.reporting_count;
  ++drive.responses;
  ++record_.packet_total;
  mark_gui_due(false);
  const int measurements = std::min<int>(sample.count, 2);
  for (int i = 0; i < measurements; ++i) process_srm_high_speed_data_pair(row, tank, sample.measurements[i]);
  // Runs after the readings are stored, so a sample that arrives as a stage runs out is still
  // booked under that stage.
  _update_state();
}

void KRotorVoltageCurrentTest::process_srm_high_speed_data_pair(int row, int tank, const HighSpeedMeasurement& m) {
  // Being public, this checks the state itself, and it keeps speed_index_ within the two speeds.
  if (state() != CheckState::Active || speed_index_ < 0 || speed_index_ > 1) return;
  KRotorMeasurementContext context;
  // Settle and pre-speed readings are passed on with recording off. The CSV statistics do not
  // depend on this flag, only on an open period; csv is null otherwise.
  context.recording = stage() == kData1 || stage() == kData2;
  context.speed_index = speed_index_;
  context.csv = csv_period_open() ? &csv_stats_ : nullptr;
  context.row = row;
  record_krotor_measurement(m, context, record_.rows[row].tanks[tank].drive, speed_arrays_[row][tank],
                            record_.overall);
}

// Recounts the answers by row, replacing the running count of row and tank pairs. If rows 0 and 3
// answered on both tanks, the running count was 4, while reporting is 2 and highest is 4.
void KRotorVoltageCurrentTest::_process_results() {
  uint32_t reporting = 0;
  uint32_t highest = 0;
  for (uint32_t row = 0; row < kCsvRows; ++row) {
    bool answered = false;
    for (int tank = 0; tank < tank_count_; ++tank) answered = answered || record_.rows[row].tanks[tank].drive.responses > 0;
    if (!answered) continue;
    ++reporting;
    highest = row + 1;
  }
  // A row that answered beyond the configured number widens the range: 8 configured rows and an
  // answer at index 9 give 10, capped at kCsvRows.
  const uint32_t row_count = std::min<uint32_t>(kCsvRows, std::max(highest, num_rows_));
  record_.reporting_count = reporting;
  record_.row_count = row_count;
  char text[64];
  std::snprintf(text, sizeof text, "%u of %u SRMs reporting", reporting, row_count);
  const KRotorLimits limits = krotor_limits_of(full_load());
  for (uint32_t row = 0; row < row_count; ++row) {
    // A disabled row is not judged and cannot fail the check, though its answers still count in
    // the reporting text.
    if (!row_enabled_[row]) continue;
    auto& row_record = record_.rows[row];
    for (int tank = 0; tank < tank_count_; ++tank) {
      auto& tank_record = row_record.tanks[tank];
      bool passed = true;
      if (tank_record.drive.responses == 0) {
        if (logging()) {
          debug_printf(DLOG_TS "KRotorVoltageCurrentTest results row=%d no responses\n", get_current_time_us(),
                       static_cast<int>(row));
        }
        fail_krotor_responses(tank_record.drive, record_.overall);
        passed = false;
      } else {
        passed = judge_krotor_drive(tank_record.drive, speed_arrays_[row][tank], record_.overall, limits,
                                    static_cast<int>(row) + 1)
                     .passed;
      }
      // One failed tank fails its row and the whole check. Nothing in the loop sets a flag back to
      // 1, so the order of rows does not matter.
      if (!passed) tank_record.pass = row_record.pass = record_.pass = 0;
    }
  }
  free_speed_arrays();
  outputs_.post_event(record_.pass != 0 ? kKRotorPassedEvent[full_load()] : kKRotorFailedEvent[full_load()],
                      std::string(" - ") + text);
}

// The pass flags start at 1 and are only ever lowered by _process_results, so this has to run
// before a new run is judged.
void KRotorVoltageCurrentTest::clear_gui_record() {
  for (auto& row : record_.rows) {
    for (auto& tank : row.tanks) {
      tank.pass = 1;
      clear_krotor_drive(tank.drive);
    }
    row.pass = 1;
  }
  clear_krotor_overall(record_.overall);
  record_.start_us = 0;
  record_.remaining_us = record_.row_count = record_.reporting_count = record_.packet_total = 0;
  record_.pass = 1;
  record_.state = 0;
  record_.tank_index = 0;
}

void KRotorVoltageCurrentTest::free_speed_arrays() {
  for (auto& row : speed_arrays_) {
    for (auto& tank : row) {
      // Swapping with an empty vector gives the memory back, where clear() would keep the
      // capacity.
      for (auto& readings : tank) std::vector<uint32_t>().swap(readings);
    }
  }
}

void KRotorVoltageCurrentTest::_csv_clear() {
  if (logging()) debug_printf(DLOG_TS "KRotorVoltageCurrentTest _csv_clear\n", get_current_time_us());
  csv_stats_ = KRotorCsvStats{};
}

// The reporting count counts row and tank pairs while the run goes: it is
// no row number, so it does not widen the log past its column titles.
int KRotorVoltageCurrentTest::csv_row_count() const {
  // row_count is 0 after clear_gui_record, and num_rows_ then supplies the width. Header and data
  // lines both use this, which keeps columns and titles aligned.
  return static_cast<int>(std::min<uint32_t>(kCsvRows, std::max(record_.row_count, num_rows_)));
}

bool KRotorVoltageCurrentTest::_csv_write_header() {
  if (logging()) debug_printf(DLOG_TS "KRotorVoltageCurrentTest _csv_write_header\n", get_current_time_us());
  char title[128];
  std::snprintf(title, sizeof title, "[kRotor Voltage Current %s Health Check %s]\n", test_type_name(test_type_),
                csv_date_text(wall_s(), now_us()).c_str());
  // export_csv may come from another thread, so the file is written under the log's mutex.
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  return HealthCheckCsvLog::write_header(
      csv_path(), title,
      "Seconds After Test Start,Tank Number,Speed in RPS,Test Stage,Value Type,Min/Max/Average" +
          csv_row_titles(csv_row_count()));
}

void KRotorVoltageCurrentTest::_csv_period_write() {
  if (state() != CheckState::Active) {
    schedule_csv(0);
    return;
  }
  const int64_t now = now_us();
  const std::lock_guard<std::mutex> lock(csv_log_.mutex());
  // Counts on from the time that was due, not from now, so a late call does not shift the rhythm:
  // due at 5.0 s and written at 5.2 s, the next is due at 6.0 s.
  schedule_csv(csv_next_write_us() + kSecondUs);
  char prefix[96];
  std::snprintf(prefix, sizeof prefix, "%.6f,%u,%u,%s,", (now - run_start_us()) / 1e6,
                static_cast<unsigned>(tank_index_ + 1), kSpeedRps[speed_index_], stage_name(stage()));
  // If the file can't be written, the statistics are kept, so the next line that succeeds also
  // covers this period.
  if (!append_csv_period(csv_path(), prefix, kKRotorCsvBlocks, csv_stats_.data(), 4, csv_row_count())) {
    if (logging()) {
      debug_printf(DLOG_TS "KRotorVoltageCurrentTest _csv_period_write returning because fopen failed\n",
                   get_current_time_us());
    }
    return;
  }
  _csv_clear();
}

bool KRotorVoltageCurrentTest::export_csv(uint32_t serial_number) {
  // Paths and names pair up by index, No Load first. Both logs are offered for export, whichever
  // variant ran last.
  static constexpr const char* kPaths[] = {kNoLoadPath, kFullLoadPath};
  static constexpr const char* kNames[] = {"Orvane_kRotor_Voltage_Current_No_Load_Test.csv",
                                           "Orvane_kRotor_Voltage_Current_Full_Load_Test.csv"};
  return csv_log_.export_files(kPaths, kNames, 2, serial_number);
}
