/*
 * Moves one calibration state machine forward from several inputs: start and cancel requests,
 * auto-load flags and seed counts are stored in members, then update_state runs at most one state
 * handler. A handler only changes state_; the next update stamps the entry time, so limits based
 * on state_time_ count from there. Timeouts and released switches lead to the failed state, whose
 * handler takes back the requests made at the start. A start is accepted only after initialize has
 * left the uninitialized state. The delay figures shown beside the run are computed separately,
 * from the histories loaded from the file.
 */
#include "dataproc/monitors/swath_clutch_cal.h"

#include <algorithm>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/drive_sections.h"
#include "config_manager/change_classes.h"
#include "dataproc/health_checks/health_check_outputs.h"
#include "dataproc/monitors/glimora_prep_status.h"
#include "debuglog/debug_log.h"
#include "i18n/text_arg.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/dc_body_fields.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using SwathControl = veltrin::config::PlanterConfig_SwathControl;

// The limits are in microseconds, so 20'000'000 is 20 s, and elapsed compares with a strict
// greater-than: a wait of exactly the limit has not timed out yet.
constexpr int64_t kAutoloadLimitUs = 20'000'000;
constexpr int64_t kNoDriveAutoloadUs = 5'000'000;
constexpr int64_t kGlimoraLimitUs = 40'000'000;
constexpr int64_t kPhaseLimitUs = 15'000'000;
constexpr int32_t kSeedsShowingFlow = 5;
constexpr std::size_t kAutoloadFlagsOffset = 19;
constexpr int kSearchedDrives = 6;
constexpr int kSearchedSerialDrives = 4;
constexpr int kTkStartSeedTransitions = 11;
constexpr int kTkStopSeedTransitions = 12;

bool logging() { return opt::d_clutch_cal != 0 || opt::d_detailed_log != 0; }

// The wall clock only stamps the log text. Limits are measured on the monotonic clock in
// update_state, so setting the system time cannot shorten or stretch a wait.
void log_line(ClockSource& clock, const char* text) {
  if (logging()) debug_printf(DLOG_TS "Clutch Cal:  %s\n", clock.wall_us(), text);
}

// The states in which no run is in progress. update_state derives active_ from this, and active_
// in turn decides whether a start or a cancel has an effect.
bool field_monitoring(int32_t state) {
  return state == CLUTCH_CAL_IDLE || state == CLUTCH_CAL_IDLE_DONE || state == CLUTCH_CAL_IDLE_DONE_LIMITED ||
         state == CLUTCH_CAL_IDLE_FAILED;
}

class InboxClutchCalLinks final : public ClutchCalLinks {
 public:
  void post_section_command(const std::array<uint8_t, kClutchCalRows>& sections_on) override {
    // Placement new builds the packet in memory that comes from the inbox's allocator, so there is
    // no matching delete here.
    auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlCalRowsPacket)))
        PlanterControlCalRowsPacket{PLANTER_CONTROL_IN_CAL_ROWS, 0, {}};
    std::copy(sections_on.begin(), sections_on.end(), packet->rows);
    ThreadComm::planter_control_in_post(packet);
  }
  void post_seed_transition_reports(bool on) override {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_cmd(on ? kTkStartSeedTransitions : kTkStopSeedTransitions));
  }
  void post_popup(const std::string& text) override {
    Gui::Popup popup;
    // The popup gets a pointer into the caller's string, which is valid for the length of this
    // call, so post has to follow before returning.
    popup.set_text(TextSpec{0, text.c_str(), nullptr});
    popup.post();
  }
};

}  // namespace

ClutchCalLinks& default_clutch_cal_links() {
  // Built on the first call and kept until the program ends, so the reference held by a
  // SwathClutchCalProc stays valid.
  static InboxClutchCalLinks links;
  return links;
}

namespace DataProc {

SwathClutchCalProc::SwathClutchCalProc()
    : SwathClutchCalProc(system_clock_source(), default_health_check_outputs(), default_clutch_cal_links()) {}

// Only references are kept: the clock, the outputs and the links must outlive this object.
SwathClutchCalProc::SwathClutchCalProc(ClockSource& clock, HealthCheckOutputs& outputs, ClutchCalLinks& links)
    : clock_(clock), outputs_(outputs), links_(links) {}

void SwathClutchCalProc::initialize() {
  const std::string error = load_clutch_cal_file(kClutchCalFile, histories_);
  // A load error is logged and nothing more; start-up goes on with whatever histories_ then holds.
  if (!error.empty()) log_line(clock_, error.c_str());
  update_field_calibration();
  state_ = CLUTCH_CAL_IDLE;
  cycle_count_ = 0;
}

void SwathClutchCalProc::set_config(const veltrin::config::ConfigRef& config, int crop_seeds_per_rev) {
  config_ = config;
  const PlanterConfig& planter = config_.config();
  const auto& drives = veltrin::config::active_drive_sections(planter);
  // A negative count is raised to 0 before the cast; as an unsigned number it would turn into a
  // huge value and never be the smallest.
  uint32_t smallest = static_cast<uint32_t>(std::max(crop_seeds_per_rev, 0));
  for (int i = 0; i < std::min(drives.size(), kSearchedDrives); ++i) {
    if (drives.Get(i).state() == DriveSection::VR_DRIVE_STATE_SEEDING) {
      smallest = std::min(smallest, drives.Get(i).seeds_per_revolution());
    }
  }
  stop_variation_cap_ = static_cast<float>(smallest) / 3.0f;
  const auto& sections = planter.swath_control().row_swath_section();
  const auto& active = planter.planter().row_active();
  const auto count = static_cast<int32_t>(planter.swath_control().section_count());
  calibrating_rows_ = 0;
  for (int r = 0; r < kClutchCalRows; ++r) {
    // A row takes part only if its section number is within 0 to count - 1 and the row is active.
    // Rows beyond the end of either list do not take part; the size tests must stay ahead of the
    // Get calls.
    row_calibrating_[r] =
        r < sections.size() && sections.Get(r) >= 0 && sections.Get(r) < count && r < active.size() && active.Get(r);
    calibrating_rows_ += row_calibrating_[r] ? 1 : 0;
  }
  if (state_ == CLUTCH_CAL_UNINITIALIZED) update_state();
}

void SwathClutchCalProc::start_calibration(const veltrin::config::ConfigRef& config, int crop_seeds_per_rev,
                                           bool electric_or_lintrel) {
  // A start is ignored while a run is active, but update_state below still runs. The configuration
  // is taken before the state changes, because start_manual reads it within this same call.
  if (active_ == 0 && state_ != CLUTCH_CAL_UNINITIALIZED && electric_or_lintrel) {
    set_config(config, crop_seeds_per_rev);
    state_ = CLUTCH_CAL_STARTING;
    cycle_count_ = 0;
  }
  update_state();
}

void SwathClutchCalProc::cancel_calibration() {
  // The update that follows runs finish at once, so a cancelled run goes from failed to
  // idle-failed within this call and the reports and planter-control calibration are stopped.
  if (active_ != 0) state_ = CLUTCH_CAL_FAILED;
  update_state();
}

void SwathClutchCalProc::process_variable_rate_state(const ThreadComm::DcBodyHeader& packet) {
  const auto flags = ThreadComm::dc_body_field<uint8_t>(packet, kAutoloadFlagsOffset);
  autoload_switches_active_ = (flags & 0x01) != 0;
  autoload_complete_ = (flags & 0x02) != 0;
  update_state();
}

void SwathClutchCalProc::add_seed_counts(std::span<const uint8_t> counts, int32_t tnom,
                                         const GlimoraPrepStatus& glimora) {
  glimora_ready_ = glimora.all_prepared == 1;
  // The smallest of the three sizes bounds the loop, so a short count list is never read past its
  // end.
  const int rows = std::min(
      {static_cast<int>(config_.config().planter().num_rows()), kClutchCalRows, static_cast<int>(counts.size())});
  ready_rows_ = 0;
  for (int r = 0; r < rows; ++r) {
    bool ready = true;
    // While not all Glimora sensors are prepared, a row that has one in use must first reach
    // kPreparedSeeds. Other calibrating rows are ready immediately, and once all are prepared this
    // test is skipped.
    if (row_calibrating_[r] && !glimora_ready_ && r < glimora.num_rows && glimora.row_glimora[r] == 1 &&
        glimora.row_in_use[r] == 1) {
      ready = glimora.row_seeds[r] >= GlimoraPrepStatus::kPreparedSeeds;
    }
    if (!row_calibrating_[r] || !ready) continue;
    phase_seeds_[r] += counts[r];
    total_seeds_[r] += counts[r];
    // Counted afresh on each call; prepare_glimora compares it with min_rows.
    ++ready_rows_;
  }
  // Stored before update_state so that wait_for_seeds records the value that came with these
  // counts.
  current_tnom_ = tnom;
  update_state();
}

void SwathClutchCalProc::update_state() {
  const int64_t now = clock_.monotonic_us();
  // Any number outside the enumeration's 0 to 12 falls back to idle, so the switch and the status
  // never work with an unknown state.
  if (state_ > CLUTCH_CAL_IDLE_FAILED || state_ < CLUTCH_CAL_UNINITIALIZED) state_ = CLUTCH_CAL_IDLE;
  // A change made by a handler in the last update is noticed here, before the handler of the new
  // state runs. Moving this after run_state would let that handler measure its limit from the
  // previous state's entry.
  if (state_ != logged_state_) {
    state_time_ = now;
    if (logging()) debug_printf(DLOG_TS "Clutch Cal:  state -> %d\n", clock_.wall_us(), state_);
    logged_state_ = state_;
  }
  run_state(now);
  // Runs after the handler and sees the state it just set, so a handler that has already failed
  // does not cause a second popup.
  switch_check();
  active_ = field_monitoring(state_) ? 0 : 1;
  status_.state = state_;
  post_status();
}

void SwathClutchCalProc::run_state(int64_t now) {
  switch (state_) {
    case CLUTCH_CAL_STARTING:
      start_manual();
      break;
    case CLUTCH_CAL_WAITING_FOR_AUTOLOAD:
      wait_for_autoload(now);
      break;
    case CLUTCH_CAL_PREPARING_GLIMORA:
      prepare_glimora(now);
      break;
    case CLUTCH_CAL_WAITING_FOR_STOP:
      wait_for_stop(now);
      break;
    case CLUTCH_CAL_WAITING_FOR_SEEDS:
      wait_for_seeds(now);
      break;
    case CLUTCH_CAL_DONE:
    case CLUTCH_CAL_DONE_LIMITED:
    case CLUTCH_CAL_FAILED:
      finish();
      break;
    default:
      break;
  }
}

void SwathClutchCalProc::start_manual() {
  const PlanterConfig& planter = config_.config();
  const SwathControl& swath = planter.swath_control();
  // With no sections to switch, the run goes straight to idle-failed and bypasses finish, since
  // nothing has been started that would need stopping.
  if (swath.section_count() == 0 || swath.control_style() == SwathControl::CONTROL_DISABLED) {
    state_ = CLUTCH_CAL_IDLE_FAILED;
    return;
  }
  links_.post_seed_transition_reports(true);
  section_count_ = static_cast<int32_t>(std::min<uint32_t>(swath.section_count(), kClutchCalRows));
  // The meters load with all sections on; begin_measurement gives the first off command.
  all_sections_on_ = true;
  send_section_command();
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  // finish stops the calibration with this same kind, so the two must stay equal.
  packet.id = kCalibrationKind;
  packet.speed = -1.0f;
  outputs_.post_start_cal_or_test(packet);
  seeding_drive_present_ = false;
  any_drive_present_ = false;
  const auto& drives = veltrin::config::active_drive_sections(planter);
  for (int i = 0; i < std::min(drives.size(), kSearchedDrives); ++i) {
    if (drives.Get(i).state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    seeding_drive_present_ = true;
    any_drive_present_ = true;
  }
  const auto& serial = veltrin::config::active_serial_drives(planter);
  for (int i = 0; i < std::min(serial.size(), kSearchedSerialDrives); ++i) {
    if (serial.Get(i).state() == SerialDrive::VR_SERIAL_STATE_ENABLED) any_drive_present_ = true;
  }
  status_.seeding_drives = seeding_drive_present_ ? 1 : 0;
  state_ = CLUTCH_CAL_WAITING_FOR_AUTOLOAD;
}

void SwathClutchCalProc::wait_for_autoload(int64_t now) {
  if (elapsed(state_time_, kAutoloadLimitUs, now)) {
    fail("timeout waiting for autoload to finish 1.5 revolutions",
         "Error:  Calibration timed out waiting for Auto Load to finish 1.5 revolutions.");
    return;
  }
  const bool loaded = autoload_switches_active_ && autoload_complete_;
  // With a seeding drive both auto-load flags are required, however long that takes within the 20
  // s limit. Without one, the run also goes on once 5 s have passed.
  if (!loaded && (seeding_drive_present_ || !elapsed(state_time_, kNoDriveAutoloadUs, now))) return;
  // The flag comes from the latest add_seed_counts and is false before the first, in which case
  // the run passes through the preparing state.
  if (glimora_ready_) {
    begin_measurement(now);
  } else {
    state_ = CLUTCH_CAL_PREPARING_GLIMORA;
  }
}

void SwathClutchCalProc::prepare_glimora(int64_t now) {
  if (elapsed(state_time_, kGlimoraLimitUs, now)) {
    fail("timeout while preparing Glimora sensors", "Error:  Calibration timed out while preparing Glimora sensors.");
    return;
  }
  // Enough ready rows suffice: with the usual minimum of 4, sensors still unprepared on other rows
  // do not hold up the measurement.
  if (glimora_ready_ || ready_rows_ >= min_rows()) begin_measurement(now);
}

void SwathClutchCalProc::begin_measurement(int64_t now) {
  tnom_values_.clear();
  // Seeds counted while loading and preparing are dropped, so the measurement starts from zero on
  // all rows.
  phase_seeds_.fill(0);
  total_seeds_.fill(0);
  phase_time_ = now;
  all_sections_on_ = false;
  send_section_command();
  cycle_count_ = 1;
  post_status();
  state_ = CLUTCH_CAL_WAITING_FOR_STOP;
}

void SwathClutchCalProc::wait_for_stop(int64_t now) {
  if (elapsed(phase_time_, kPhaseLimitUs, now)) {
    fail("timeout waiting for stop seeding events",
         "Error:  Calibration timed out attempting to detect seeds stopping.");
  }
}

void SwathClutchCalProc::wait_for_seeds(int64_t now) {
  // A row counts as seeding above 5 seeds: counts of 6, 6, 5 and 9 make three rows, one short of
  // the usual minimum of 4.
  const auto seeding =
      std::count_if(phase_seeds_.begin(), phase_seeds_.end(), [](int32_t seeds) { return seeds > kSeedsShowingFlow; });
  if (seeding >= min_rows()) {
    tnom_values_.push_back(current_tnom_);
    ++cycle_count_;
    phase_time_ = now;
    all_sections_on_ = false;
    send_section_command();
    state_ = CLUTCH_CAL_WAITING_FOR_STOP;
    post_status();
  } else if (elapsed(phase_time_, kPhaseLimitUs, now)) {
    fail("timeout waiting for seeds", "Error:  Calibration timed out waiting for seeds on at least 4 rows.");
  }
}

void SwathClutchCalProc::finish() {
  links_.post_seed_transition_reports(false);
  outputs_.post_stop_cal_or_test(kCalibrationKind);
  // The idle states repeat the order of the end states 3 higher, so 7 becomes 10, 8 becomes 11 and
  // 9 becomes 12. Renumbering one group without the other breaks this.
  state_ += CLUTCH_CAL_IDLE_DONE - CLUTCH_CAL_DONE;
}

// Leaves the stopping to finish, which runs on the next update; until then active_ remains 1.
void SwathClutchCalProc::fail(const char* log_text, const char* popup_text) {
  log_line(clock_, log_text);
  links_.post_popup(popup_text);
  state_ = CLUTCH_CAL_FAILED;
}

void SwathClutchCalProc::switch_check() {
  const bool checked = state_ == CLUTCH_CAL_PREPARING_GLIMORA || state_ == CLUTCH_CAL_WAITING_FOR_STOP ||
                       state_ == CLUTCH_CAL_WAITING_FOR_SEEDS;
  // Without a seeding drive the switches are not required, matching wait_for_autoload, which lets
  // such a planter go on without them.
  if (!checked || !seeding_drive_present_ || autoload_switches_active_) return;
  fail("canceled because switches released",
       "Calibration canceled due to the auto-load switches not remaining lifted.");
}

void SwathClutchCalProc::send_section_command() {
  std::array<uint8_t, kClutchCalRows> sections_on{};
  // Bytes past the configured sections stay 1 even in an off command: with 3 sections, bytes 0 to
  // 2 become 0 and the rest are 1.
  for (int i = 0; i < kClutchCalRows; ++i) sections_on[i] = all_sections_on_ || i >= section_count_ ? 1 : 0;
  links_.post_section_command(sections_on);
}

void SwathClutchCalProc::update_field_calibration() {
  if (histories_.planter_starts.empty() && histories_.planter_stops.empty()) return;
  histories_.trim();
  const PlanterConfig& planter = config_.config();
  const bool electric = ThreadComm::has_electric_drives(planter);
  const bool variation = planter.swath_control().stop_delay_variation() != 0.0f;
  // Scales with the rows taking part: 8 rows over 12 cycles give 96. Before set_config has run the
  // row count is 0, and so is this window.
  const int window = calibrating_rows_ * kCycles;
  status_.field_start_delay = field_start_delay(histories_.planter_starts, window);
  status_.field_stop_delay = field_stop_delay(histories_.planter_stops, window, electric, variation);
  const float reference = field_stop_delay(histories_.planter_stops, calibrating_rows_ * 50, electric, variation);
  for (int r = 0; r < kClutchCalRows; ++r) {
    SwathClutchCalRowStatus& row = status_.rows[r];
    row.start_delay_10 = field_start_delay(histories_.row_starts[r], 10);
    row.start_delay_50 = field_start_delay(histories_.row_starts[r], 50);
    row.stop_delay_10 = field_stop_delay(histories_.row_stops[r], 10, electric, variation);
    row.stop_delay_50 = field_stop_delay(histories_.row_stops[r], 50, electric, variation);
    // Compares the row's 50-sample stop delay with the planter's over 50 per calibrating row. A
    // reference of 0 gives the neutral ratio 1 instead of a division by zero.
    row.stop_ratio = reference != 0.0f ? row.stop_delay_50 / reference : 1.0f;
  }
  save_clutch_cal_file(histories_);
  // Makes the next post_status send the new delays even if the state has not changed.
  status_changed_ = true;
}

void SwathClutchCalProc::post_status() {
  // update_state calls this every time, so unchanged status is held back here rather than sent to
  // the GUI on each input.
  if (state_ == posted_state_ && !status_changed_) return;
  status_.state = state_;
  // Completed cycles are one fewer than cycle_count_: cycle 1 shows 0 %, cycle 7 shows 50 %. The
  // clamp turns the negative result of count 0 into 0.
  status_.progress_percent =
      std::clamp(static_cast<float>(cycle_count_ - 1) * 100.0f / static_cast<float>(kCycles), 0.0f, 100.0f);
  outputs_.post_gui_record(GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION, &status_, sizeof status_);
  posted_state_ = state_;
  status_changed_ = false;
}

int SwathClutchCalProc::min_rows() const { return opt::disable_swath_cal_min_rows_check != 0 ? 1 : 4; }

}  // namespace DataProc
