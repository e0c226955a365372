/*
 * Runs a timed test that turns the insecticide drives at a fixed rpm and counts the answers per
 * row; a completed run fails if a selected row stayed silent. The public calls set the wanted
 * state, the switch result or the counts, and _update_state does the rest: it compares
 * record_.state with acted_state_ and, on a difference, carries out the control packets, CSV lines
 * and events of the new state once. The class has no timer of its own, so the end of a run, the
 * periodic lines and the GUI refreshes depend on frequent calls from outside.
 */
#include "dataproc/health_checks/krotor/krotor_insecticide_calibration_test.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/drives/insecticide_drive.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_names.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"

namespace {

using InsecticideSettings = veltrin::config::PlanterConfig_Insecticide;

constexpr int32_t kCalibrationPassedEvent = 1080;
constexpr int32_t kCalibrationFailedEvent = 1081;
constexpr uint16_t kCalibrationDeviceMask = 0x0008;
constexpr uint16_t kCalibrationSpeedField = 0x0008;
constexpr uint8_t kInsecticideDriveDevice = 11;
constexpr float kCalibrationRunSpeed = 5.0f;
constexpr int64_t kCalibrationSecondUs = 1'000'000;
// Both times are measured from the last record the outputs accepted: a run asks for a refresh
// after more than 250 ms, and a request that is not urgent waits until more than 200 ms have
// passed.
constexpr int64_t kCalibrationGuiDueUs = 250'000;
constexpr int64_t kCalibrationGuiMinGapUs = 200'000;
constexpr int kCalibrationRowCount = kGuiKRotorRows;

}  // namespace

const char* KRotorInsecticideCalibrationTest::state_name(uint32_t state) {
  return test_names::name_of(test_names::kKRotorInsecticideCalibrationStates, state);
}

KRotorInsecticideCalibrationTest::KRotorInsecticideCalibrationTest(ClockSource& clock, HealthCheckOutputs& outputs)
    : clock_(clock), outputs_(outputs) {
  initialise_record();
  record_.state = IDLE_STATE;
}

bool KRotorInsecticideCalibrationTest::logging() const {
  return opt::d_krotor_health_check != 0 || opt::d_detailed_log != 0;
}
// Needs both options. It makes update_state accept the switches and network as they are and lets
// finish_run complete without a single response.
bool KRotorInsecticideCalibrationTest::forced() const {
  return opt::d_krotor_health_check != 0 && opt::d_health_check_forced_finish != 0;
}

// all_passed starts at 1 because _process_results only clears it. State, duration, rpm and rps are
// not touched here, so the constructor and start_test set what they need after this call.
void KRotorInsecticideCalibrationTest::initialise_record() {
  std::fill(std::begin(record_.selected), std::end(record_.selected), uint8_t{0});
  std::fill(std::begin(record_.responses), std::end(record_.responses), uint16_t{0});
  record_.total_responses = record_.row_span = record_.rows_reporting = 0;
  record_.waiting_time = 0;
  record_.start_time = 0;
  record_.remaining = 0;
  record_.all_passed = 1;
}

// Rows are named from 1, so entries 0 and 2 give "1,3".
std::string KRotorInsecticideCalibrationTest::selected_rows_text() const {
  std::string text;
  for (int row = 0; row < kCalibrationRowCount; ++row) {
    if (record_.selected[row] == 0) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(row + 1);
  }
  return text;
}

// Gives the number of the last selected row, not how many are selected: with rows 2 and 5 chosen
// there are 5 columns, so a column's position matches its row. The selection is fixed during a
// run, which keeps the header and the data lines equally wide.
int KRotorInsecticideCalibrationTest::csv_columns() const {
  for (int row = kCalibrationRowCount; row > 0; --row) {
    if (record_.selected[row - 1] != 0) return row;
  }
  return 0;
}

// Only prepares the record; the control packets and the CSV header follow in the next
// _update_state call. A start during a wait or a run is ignored, so the running test keeps its
// rows and times.
void KRotorInsecticideCalibrationTest::start_test(const veltrin::config::ConfigRef& config,
                                                  std::span<const uint8_t, kGuiKRotorRows> rows) {
  if (logging()) {
    std::string asked;
    for (int row = 0; row < kCalibrationRowCount; ++row) {
      if (rows[static_cast<std::size_t>(row)] == 0) continue;
      if (!asked.empty()) asked += ',';
      asked += std::to_string(row + 1);
    }
    debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest start_test() state=%s rows=%s last_state=%s\n",
                 get_current_time_us(), state_name(record_.state), asked.c_str(), state_name(acted_state_));
  }
  if (record_.state == WAITING_FOR_AUTOLOAD || record_.state == ACTIVE) return;
  gui_due_ = true;
  // Every start is acted on, also after a stop in the same state.
  acted_state_ = IDLE_STATE;
  // This refusal comes before initialise_record, so the counts of an earlier run stay in the
  // record. As acted_state_ is idle by now, the next _update_state still sees a change and posts
  // the error event.
  if (!veltrin::config::has_named_krotor_insecticide(config.config())) {
    record_.state = STOPPED_ERROR;
    return;
  }
  initialise_record();
  // switches_ok_ comes from the last update_state call, so a start with good switches skips the
  // wait.
  record_.state = switches_ok_ ? ACTIVE : WAITING_FOR_AUTOLOAD;
  const auto meter = config.config().insecticide().meter_type();
  int64_t duration = meter == InsecticideSettings::SMARTBOX_LOW_FLOW || meter == InsecticideSettings::VELTRIN_LOW_FLOW
                         ? kLowFlowDurationUs
                         : kDurationUs;
  // With this option the test lasts a tenth of its time, for instance 6 s in place of 60 s.
  if (opt::d_krotor_health_check != 0) duration /= 10;
  // Microseconds in 32 bits reach about 4294 s, roughly 71 minutes, so a longer duration would not
  // fit.
  record_.duration = static_cast<uint32_t>(duration);
  record_.rpm = kRpm;
  record_.rps = kRps;
  for (int row = 0; row < kCalibrationRowCount; ++row) {
    record_.selected[row] = rows[static_cast<std::size_t>(row)] != 0 ? 1 : 0;
    // Until the results are processed row_span holds the number of selected rows; _process_results
    // replaces it with the number of the last row that answered.
    record_.row_span += record_.selected[row];
  }
  if (logging()) {
    debug_printf(DLOG_TS
                 "KRotorInsecticideCalibrationTest start_test results rows_expected=%d test_expected=%dS rpm=%.1f "
                 "rps=%.1f\n",
                 get_current_time_us(), static_cast<int>(record_.row_span),
                 static_cast<int>(record_.duration / kCalibrationSecondUs), record_.rpm, record_.rps);
  }
}

// Acts at once by calling _update_state itself rather than waiting for the next input. Outside a
// wait or a run nothing happens, so a finished test keeps its final state.
void KRotorInsecticideCalibrationTest::stop_test() {
  if (record_.state != WAITING_FOR_AUTOLOAD && record_.state != ACTIVE) return;
  record_.state = STOPPED_USER;
  gui_due_ = true;
  _update_state();
}

void KRotorInsecticideCalibrationTest::update_state(uint8_t switches, const system_info_data& info) {
  // Starts from the worst case: with the module network down the reason stays STOPPED_ERROR, and
  // the master plant switch is looked at only once the network is up.
  switches_ok_ = false;
  stop_reason_ = STOPPED_ERROR;
  if (module_network_up(info)) {
    if ((switches & kSwitchMasterPlantOff) != 0) {
      stop_reason_ = STOPPED_MASTER_PLANT_OFF;
    } else {
      switches_ok_ = true;
    }
  }
  if (forced()) switches_ok_ = true;
  _update_state();
}

// Counts an answer of the insecticide drive for the row its module is mapped to. Rows that were
// not selected are counted as well, but they have no part in the pass or fail decision.
void KRotorInsecticideCalibrationTest::process_srm_high_speed_data(const HighSpeedSample& sample,
                                                                   const system_info_data& info) {
  if (record_.state != ACTIVE || sample.module > kCalibrationRowCount) return;
  const int row = info.srm_row[sample.module];
  if (row >= kCalibrationRowCount || sample.device != kInsecticideDriveDevice) return;
  // Has to come before the count rises, as a zero count is what marks a row's first answer.
  if (record_.responses[row] == 0) ++record_.rows_reporting;
  // Stops at 65535 rather than wrapping to 0, which would make an answering row look silent and
  // count it a second time in rows_reporting.
  if (record_.responses[row] < UINT16_MAX) ++record_.responses[row];
  ++record_.total_responses;
  gui_due_ = true;
  _update_state();
}

// The order matters: switch changes come first, then the end of the run and the periodic line,
// then the actions of a new state, and the GUI record after them so that it shows the state just
// reached.
void KRotorInsecticideCalibrationTest::_update_state() {
  const int64_t now = clock_.monotonic_us();
  // Asking for acted_state_ as well makes sure the actions of the wait were carried out in an
  // earlier step before the run goes active.
  if (record_.state == WAITING_FOR_AUTOLOAD && acted_state_ == WAITING_FOR_AUTOLOAD && switches_ok_) {
    if (logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest _update_state switches set now going active\n",
                   get_current_time_us());
    }
    record_.state = ACTIVE;
    // This outlives the run: the last test in this method sends one more stop when the switches
    // fail later, even if the run has completed by then.
    control_running_ = true;
    gui_due_ = gui_urgent_ = true;
  } else if (record_.state == ACTIVE && !switches_ok_) {
    // The period is written once, as the run's state change leaves "ACTIVE".
    if (logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest _update_state switches not set correctly during test\n",
                   get_current_time_us());
    }
    record_.state = stop_reason_;
    gui_due_ = gui_urgent_ = true;
  }
  // end_us_ is set while acting on ACTIVE. Before that it may still hold the end of an earlier
  // run, which would finish the new one at once.
  if (record_.state == ACTIVE && acted_state_ == ACTIVE && now >= end_us_) finish_run();
  if (record_.state == ACTIVE && next_csv_us_ != 0 && now >= next_csv_us_) _csv_write_periodic_data();
  if (record_.state != acted_state_) act_on_state_change(now);
  // Unlike the CSV period, the next request is counted from this call, so a late call shifts the
  // following ones and nothing is caught up.
  if (record_.state == ACTIVE && next_request_us_ != 0 && now >= next_request_us_) {
    _send_data_wanted_packet(true);
    next_request_us_ = now + kCalibrationSecondUs;
  }
  pace_gui(now);
  if (control_running_ && !switches_ok_) {
    control_running_ = false;
    _planter_control_stop_test();
  }
}

// Ends a run that lasted its full time. One response from any row is enough for COMPLETE; whether
// the selected rows all answered is judged later by _process_results.
void KRotorInsecticideCalibrationTest::finish_run() {
  if (logging()) debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest at test time finish\n", get_current_time_us());
  _csv_write_periodic_data();
  // Zero means that no period is open, which keeps act_on_state_change from writing a second
  // closing line.
  next_csv_us_ = 0;
  if (record_.rows_reporting > 0 || forced()) {
    record_.state = COMPLETE;
  } else {
    if (logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest _update_state setting to STOPPED_ERROR tt=%.2f ted=%.2f\n",
                   get_current_time_us(), record_.duration / 1e6,
                   (clock_.monotonic_us() - static_cast<int64_t>(record_.start_time)) / 1e6);
    }
    record_.state = STOPPED_ERROR;
  }
  gui_due_ = gui_urgent_ = true;
  _planter_control_start_or_continue_test(0.0f);
}

void KRotorInsecticideCalibrationTest::act_on_state_change(int64_t now) {
  if (logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest _update_state state changed from %s to %s\n",
                 get_current_time_us(), state_name(acted_state_), state_name(record_.state));
  }
  gui_due_ = gui_urgent_ = true;
  if (record_.state == COMPLETE) {
    // Each completed run is stamped, and this happens before the rows are judged, so a run that
    // then fails for a silent row is stamped too.
    outputs_.commit_timestamp(HealthCheckTimestamp::Krotor, static_cast<uint32_t>(clock_.wall_us() / kCalibrationSecondUs));
  }
  // A run stopped early still has an open period, so its last, partial one is written before
  // acted_state_ moves on.
  if (acted_state_ == ACTIVE && next_csv_us_ != 0) {
    _csv_write_periodic_data();
    next_csv_us_ = 0;
  }
  acted_state_ = record_.state;
  const char* stop_text = nullptr;
  switch (record_.state) {
    case IDLE_STATE: _planter_control_stop_test(); return;
    case WAITING_FOR_AUTOLOAD:
      _planter_control_start_or_continue_test(0.0f);
      // Holds the wall clock second at which the wait began, not a length of time; it stays 0 for
      // a run that never waited.
      record_.waiting_time = static_cast<uint32_t>(clock_.wall_us() / kCalibrationSecondUs);
      return;
    case ACTIVE:
      record_.remaining = record_.duration;
      // Monotonic time, so a change of the wall clock cannot stretch or shorten the run. The CSV
      // seconds and the remaining time are counted from it.
      record_.start_time = static_cast<uint64_t>(now);
      end_us_ = now + record_.duration;
      _csv_write_header();
      next_csv_us_ = now + kCalibrationSecondUs;
      _planter_control_start_or_continue_test(record_.rpm);
      // Due at once, so _update_state sends the first data request in the same call.
      next_request_us_ = now;
      return;
    case COMPLETE:
    case STOPPED_MASTER_PLANT_OFF:
      _planter_control_start_or_continue_test(0.0f);
      _planter_control_stop_test();
      // Recounts the rows for both states but posts an event for COMPLETE only.
      _process_results();
      // The switch stop reports itself once, as a failure.
      if (record_.state == STOPPED_MASTER_PLANT_OFF) outputs_.post_event(kCalibrationFailedEvent, "- master plant off");
      return;
    case STOPPED_USER: stop_text = "- user"; break;
    case STOPPED_ERROR: stop_text = "- error"; break;
    case STOPPED_UNKNOWN: stop_text = "- unknown reason"; break;
    default: break;
  }
  // The other stops end without judging the rows, so their event gives the reason and names no
  // row.
  _planter_control_start_or_continue_test(0.0f);
  _planter_control_stop_test();
  if (stop_text != nullptr) outputs_.post_event(kCalibrationFailedEvent, stop_text);
}

void KRotorInsecticideCalibrationTest::pace_gui(int64_t now) {
  const int64_t since = now - last_gui_us_;
  const bool running = record_.state == WAITING_FOR_AUTOLOAD || record_.state == ACTIVE;
  if (running && since > kCalibrationGuiDueUs) gui_due_ = true;
  // Each counted sample sets gui_due_, and the gap keeps those from flooding the GUI. State
  // changes also set gui_urgent_ and so skip the gap.
  if (!gui_due_ || (!gui_urgent_ && since <= kCalibrationGuiMinGapUs)) return;
  if (record_.state == WAITING_FOR_AUTOLOAD) {
    record_.remaining = record_.duration;
  } else if (record_.state == ACTIVE) {
    // Signed, because a late call can come after the end; the result is then held at 0. With a
    // start at 10 s and 60 s to run, a call at 25 s gives 45 s.
    const int64_t left = static_cast<int64_t>(record_.start_time) + record_.duration - now;
    record_.remaining = left > 0 ? static_cast<uint32_t>(left) : 0;
  } else {
    record_.remaining = 0;
  }
  // When posting fails, the flags and last_gui_us_ stay as they are, so the next call tries again.
  if (!outputs_.post_gui_record_after_zero_word(GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST, &record_,
                                                sizeof record_)) {
    return;
  }
  last_gui_us_ = now;
  gui_due_ = gui_urgent_ = false;
}

// Counts afresh from the responses. With rows 1, 3 and 4 selected and answers from 1 and 4,
// rows_reporting is 2, row_span is 4 and the event reads " - 2 of 3 SRMs reporting, row 3 no
// response". An answering row that was not selected raises rows_reporting but neither number in
// the event.
void KRotorInsecticideCalibrationTest::_process_results() {
  record_.rows_reporting = 0;
  record_.row_span = 0;
  uint32_t selected = 0;
  uint32_t selected_answering = 0;
  std::string missing;
  for (int row = 0; row < kCalibrationRowCount; ++row) {
    if (record_.responses[row] != 0) {
      ++record_.rows_reporting;
      record_.row_span = static_cast<uint32_t>(row + 1);
    }
    if (record_.selected[row] == 0) continue;
    ++selected;
    if (record_.responses[row] != 0) {
      ++selected_answering;
      continue;
    }
    missing += ", row " + std::to_string(row + 1) + " no response";
    if (logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest results row=%d no responses\n", get_current_time_us(),
                   row + 1);
    }
    record_.all_passed = 0;
  }
  if (record_.state != COMPLETE) return;
  char counts[48];
  // Two ten-digit numbers make 42 characters, so 48 bytes hold any pair of counts.
  std::snprintf(counts, sizeof counts, " - %u of %u SRMs reporting", selected_answering, selected);
  outputs_.post_event(record_.all_passed == 1 ? kCalibrationPassedEvent : kCalibrationFailedEvent, counts + missing);
}

void KRotorInsecticideCalibrationTest::_csv_write_header() {
  if (logging()) debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest _csv_write_header\n", get_current_time_us());
  const std::lock_guard<std::mutex> lock(csv_.mutex());
  const std::string title = "[kRotor Insecticide Calibration Health Check " +
                            csv_date_text(clock_.wall_us() / kCalibrationSecondUs, clock_.monotonic_us()) + "]\n";
  HealthCheckCsvLog::write_header(kCsvPath, title,
                                  "Seconds After Test Start,Speed in RPM,Value Type,Min/Max/Average" +
                                      csv_row_titles(csv_columns()));
}

void KRotorInsecticideCalibrationTest::_csv_write_periodic_data() {
  const std::lock_guard<std::mutex> lock(csv_.mutex());
  // Moved on before the file is opened, so a failed open costs this one line and is not retried
  // until the next is due. Adding to the old due time keeps a fixed one-second grid; after a delay
  // each call writes one line until it has caught up.
  next_csv_us_ += kCalibrationSecondUs;
  std::FILE* file = std::fopen(kCsvPath, "a");
  if (file == nullptr) {
    if (logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideCalibrationTest _csv_write_periodic_data returning because fopen failed\n",
                   get_current_time_us());
    }
    return;
  }
  const double seconds = (clock_.monotonic_us() - static_cast<int64_t>(record_.start_time)) / 1e6;
  // The value type column stays empty. The counts that follow are totals since the start of the
  // run, not the answers of the last second.
  std::fprintf(file, "%.6f,%.1f,,responses", seconds, record_.rpm);
  const int columns = csv_columns();
  for (int row = 0; row < columns; ++row) std::fprintf(file, ",%u", record_.responses[row]);
  std::fputc('\n', file);
  std::fclose(file);
}

// The same packet starts, continues and halts the drives: a positive rpm goes out with the fixed
// run speed, and 0 sets both to zero while the tested rows stay listed.
void KRotorInsecticideCalibrationTest::_planter_control_start_or_continue_test(float rpm) {
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCode;
  packet.speed = rpm > 0.0f ? kCalibrationRunSpeed : 0.0f;
  packet.tank = 1;
  std::copy(std::begin(record_.selected), std::end(record_.selected), std::begin(packet.tested_rows));
  packet.insecticide_rpm = rpm;
  if (logging()) {
    debug_printf(DLOG_TS
                 "KRotorInsecticideCalibrationTest _planter_control_start_or_continue_test sending "
                 "PLANTER_CONTROL_IN_START_CAL_OR_TEST cott=%d speed=%.2f rows=%s rpm=%.2f\n",
                 get_current_time_us(), kCode, packet.speed, selected_rows_text().c_str(), rpm);
  }
  outputs_.post_start_cal_or_test(packet);
}

// Withdraws the data request and sets the rpm to zero before the stop itself, so a caller such as
// the late switch stop in _update_state needs to send nothing else.
void KRotorInsecticideCalibrationTest::_planter_control_stop_test() {
  _send_data_wanted_packet(false);
  _planter_control_start_or_continue_test(0.0f);
  if (logging()) {
    debug_printf(DLOG_TS
                 "KRotorInsecticideCalibrationTest _planter_control_stop_test sending "
                 "PLANTER_CONTROL_IN_STOP_CAL_OR_TEST\n",
                 get_current_time_us());
  }
  outputs_.post_stop_cal_or_test(kCode);
}

// Repeated about once a second while a run is active; turning it off sends the same device mask
// with no field set.
void KRotorInsecticideCalibrationTest::_send_data_wanted_packet(bool on) {
  outputs_.post_high_speed_data_request(kCalibrationDeviceMask, on ? kCalibrationSpeedField : 0);
}
