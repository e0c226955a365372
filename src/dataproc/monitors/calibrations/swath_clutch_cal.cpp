#include "dataproc/monitors/calibrations/swath_clutch_cal.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/edits/swath/swath_control_edits.h"
#include "config_manager/change_classes.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/monitors/calibrations/clutch_manual_result.h"
#include "dataproc/monitors/seed_sensing/glimora_prep_status.h"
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
#include "syslog/event_posting.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using SwathControl = veltrin::config::PlanterConfig_SwathControl;

constexpr int64_t kAutoloadLimitUs = 20'000'000;
constexpr int64_t kNoDriveAutoloadUs = 5'000'000;
constexpr int64_t kGlimoraLimitUs = 40'000'000;
constexpr int64_t kPhaseLimitUs = 15'000'000;
constexpr int64_t kLeastStopPhaseUs = 5'000'000;
constexpr int64_t kFieldSampleAgeUs = 7'000'000;
constexpr int64_t kFieldUpdateDelayUs = 30'000'000;
constexpr int64_t kPromptSpacingUs = 600'000'000;
constexpr float kDelayChangeS = 0.05f;
constexpr int32_t kSeedsShowingFlow = 5;
constexpr int kClutchSearchedDrives = 6;
constexpr int kClutchSearchedSerialDrives = 4;
constexpr int kTkStartSeedTransitions = 11;
constexpr int kTkStopSeedTransitions = 12;

bool clutch_logging() { return opt::d_clutch_cal != 0 || opt::d_detailed_log != 0; }

void log_line(ClockSource& clock, const char* text) {
  if (clutch_logging()) debug_printf(DLOG_TS "Clutch Cal:  %s\n", clock.wall_us(), text);
}

bool field_monitoring(int32_t state) {
  return state == CLUTCH_CAL_IDLE || state == CLUTCH_CAL_IDLE_DONE || state == CLUTCH_CAL_IDLE_DONE_LIMITED ||
         state == CLUTCH_CAL_IDLE_FAILED;
}

class InboxClutchCalLinks final : public ClutchCalLinks {
 public:
  void post_section_command(const std::array<uint8_t, kClutchCalRows>& sections_on) override {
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
    popup.set_text(TextSpec{0, text.c_str(), nullptr});
    popup.post();
  }
  void post_prompt(const std::string& text, std::function<void(int)> on_button) override {
    Gui::Popup popup;
    popup.set_text(text.c_str());
    popup.set_buttons(TextSpec{0, "Accept", nullptr}, TextSpec{0, "Reject", nullptr}, TextArg());
    popup.callback = std::move(on_button);
    popup.post();
  }
  veltrin::config::ValidationResult write_setting(SwathDelaySetting setting, float value) override {
    using namespace veltrin::config;
    auto change_set = ChangeSet<CTPlanterConfig>();
    switch (setting) {
      case SwathDelaySetting::StartDelay:
        return set_swath_control_start_delay(change_set, value);
      case SwathDelaySetting::StartDelayRecommendation:
        return set_swath_control_start_delay_recommendation(change_set, value);
      case SwathDelaySetting::StopDelay:
        return set_swath_control_stop_delay(change_set, value);
      case SwathDelaySetting::StopDelayRecommendation:
        return set_swath_control_stop_delay_recommendation(change_set, value);
      case SwathDelaySetting::StopDelayVariation:
        return set_swath_control_stop_delay_variation(change_set, value);
      case SwathDelaySetting::StopDelayVariationRecommendation:
        return set_swath_control_stop_delay_variation_recommendation(change_set, value);
      case SwathDelaySetting::MeterRps:
        return set_swath_control_delay_cal_meter_rps(change_set, value);
      case SwathDelaySetting::MeterRpsRecommendation:
        return set_swath_control_delay_cal_meter_rps_recommendation(change_set, value);
    }
    return ValidationResult::success();
  }
  void post_delay_event(int32_t code, const std::string& detail) override {
    syslog_post_event(code, 0, true, 1, nullptr, detail.c_str());
  }
};

// Writes value; a refusal is logged with what was being saved and shown.
bool write_or_show(ClutchCalLinks& links, ClockSource* clock, SwathDelaySetting setting, float value,
                   const char* what) {
  const veltrin::config::ValidationResult result = links.write_setting(setting, value);
  if (result.ok) return true;
  if (clock != nullptr && clutch_logging()) {
    debug_printf(DLOG_TS "Clutch Cal:  error saving %.3f %s: %s\n", clock->wall_us(), static_cast<double>(value), what,
                 result.message.c_str());
  }
  links.post_popup(result.message);
  return false;
}

std::string delay_prompt_text(float new_start, float new_stop, float start, float stop) {
  char values[64];
  std::string text =
      TextSpec{
          0, "Auto-Cal has determined new delays for your swath control.\n\n            Start       Stop\n   New      ",
          nullptr}
          .translated();
  std::snprintf(values, sizeof values, "%.3f       %.3f", static_cast<double>(new_start > 0.0f ? new_start : start),
                static_cast<double>(new_stop));
  text += values;
  text += TextSpec{0, "\nCurrent     ", nullptr}.translated();
  std::snprintf(values, sizeof values, "%.3f       %.3f", static_cast<double>(start), static_cast<double>(stop));
  return text + values;
}

}  // namespace

ClutchCalLinks& default_clutch_cal_links() {
  static InboxClutchCalLinks links;
  return links;
}

void post_delay_event(ClutchCalLinks& links, int32_t code, float start, float stop) {
  char detail[64];
  std::snprintf(detail, sizeof detail, " to %.3f, %.3f", static_cast<double>(start), static_cast<double>(stop));
  links.post_delay_event(code, detail);
}

void post_delay_variation_event(ClutchCalLinks& links, int32_t code, float start, float stop, float variation) {
  char detail[96];
  std::snprintf(detail, sizeof detail, " to %.3f, %.3f, %.3f", static_cast<double>(start), static_cast<double>(stop),
                static_cast<double>(variation));
  links.post_delay_event(code, detail);
}

bool apply_field_delays(ClutchCalLinks& links, float start, float stop) {
  if (start > 0.0f && !write_or_show(links, nullptr, SwathDelaySetting::StartDelay, start, "start delay")) return false;
  if (stop >= 0.0f && !write_or_show(links, nullptr, SwathDelaySetting::StopDelay, stop, "stop delay")) return false;
  post_delay_event(links, kAutoCalDelayEvent, start, stop);
  return true;
}

namespace DataProc {

SwathClutchCalProc::SwathClutchCalProc()
    : SwathClutchCalProc(system_clock_source(), default_health_check_outputs(), default_clutch_cal_links()) {}

SwathClutchCalProc::SwathClutchCalProc(ClockSource& clock, HealthCheckOutputs& outputs, ClutchCalLinks& links)
    : clock_(clock), outputs_(outputs), links_(links) {
  row_selected_.fill(true);
}

void SwathClutchCalProc::initialize() {
  clear_transitions();
  const std::string error = load_clutch_cal_file(kClutchCalFile, histories_);
  if (!error.empty()) log_line(clock_, error.c_str());
  update_field_calibration();
  state_ = CLUTCH_CAL_IDLE;
  cycle_count_ = 0;
}

void SwathClutchCalProc::set_config(const veltrin::config::ConfigRef& config, int crop_seeds_per_rev) {
  config_ = config;
  const PlanterConfig& planter = config_.config();
  const auto& drives = veltrin::config::active_drive_sections(planter);
  uint32_t smallest = static_cast<uint32_t>(std::max(crop_seeds_per_rev, 0));
  for (int i = 0; i < std::min(drives.size(), kClutchSearchedDrives); ++i) {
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
    row_calibrating_[r] =
        r < sections.size() && sections.Get(r) >= 0 && sections.Get(r) < count && r < active.size() && active.Get(r);
    calibrating_rows_ += row_calibrating_[r] ? 1 : 0;
  }
  if (state_ == CLUTCH_CAL_UNINITIALIZED) update_state();
}

void SwathClutchCalProc::start_calibration(const veltrin::config::ConfigRef& config, int crop_seeds_per_rev,
                                           bool electric_or_lintrel) {
  if (active_ == 0 && state_ != CLUTCH_CAL_UNINITIALIZED && electric_or_lintrel) {
    set_config(config, crop_seeds_per_rev);
    state_ = CLUTCH_CAL_STARTING;
    cycle_count_ = 0;
  }
  update_state();
}

void SwathClutchCalProc::cancel_calibration() {
  if (active_ != 0) state_ = CLUTCH_CAL_FAILED;
  update_state();
}

void SwathClutchCalProc::add_seed_counts(std::span<const uint8_t> counts, int32_t tnom,
                                         const GlimoraPrepStatus& glimora) {
  glimora_ready_ = glimora.all_prepared == 1;
  const int rows = std::min(
      {static_cast<int>(config_.config().planter().num_rows()), kClutchCalRows, static_cast<int>(counts.size())});
  ready_rows_ = 0;
  for (int r = 0; r < rows; ++r) {
    bool ready = true;
    if (row_calibrating_[r] && !glimora_ready_ && r < glimora.num_rows && glimora.row_glimora[r] == 1 &&
        glimora.row_in_use[r] == 1) {
      ready = glimora.row_seeds[r] >= GlimoraPrepStatus::kPreparedSeeds;
    }
    row_ready_[r] = ready;
    glimora_sensor_[r] = r < glimora.num_rows && glimora.row_glimora[r] == 1;
    if (!row_calibrating_[r] || !ready) continue;
    phase_seeds_[r] += counts[r];
    total_seeds_[r] += counts[r];
    ++ready_rows_;
  }
  current_tnom_ = tnom;
  update_state();
}

void SwathClutchCalProc::update_state() {
  const int64_t now = clock_.monotonic_us();
  if (state_ > CLUTCH_CAL_IDLE_FAILED || state_ < CLUTCH_CAL_UNINITIALIZED) state_ = CLUTCH_CAL_IDLE;
  if (state_ != logged_state_) {
    state_time_ = now;
    if (clutch_logging()) debug_printf(DLOG_TS "Clutch Cal:  state -> %d\n", clock_.wall_us(), state_);
    logged_state_ = state_;
  }
  run_state(now);
  switch_check();
  active_ = field_monitoring(state_) ? 0 : 1;
  status_.state = state_;
  post_status();
}

void SwathClutchCalProc::run_state(int64_t now) {
  switch (state_) {
    case CLUTCH_CAL_IDLE:
    case CLUTCH_CAL_IDLE_DONE:
    case CLUTCH_CAL_IDLE_DONE_LIMITED:
    case CLUTCH_CAL_IDLE_FAILED:
      monitor_field(now);
      break;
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
  if (swath.section_count() == 0 || swath.control_style() == SwathControl::CONTROL_DISABLED) {
    state_ = CLUTCH_CAL_IDLE_FAILED;
    return;
  }
  links_.post_seed_transition_reports(true);
  for (ClutchSampleQueue& queue : cycle_starts_) queue.clear();
  for (ClutchSampleQueue& queue : cycle_stops_) queue.clear();
  section_count_ = static_cast<int32_t>(std::min<uint32_t>(swath.section_count(), kClutchCalRows));
  all_sections_on_ = true;
  send_section_command();
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCalibrationKind;
  packet.speed = -1.0f;
  outputs_.post_start_cal_or_test(packet);
  seeding_drive_present_ = false;
  any_drive_present_ = false;
  const auto& drives = veltrin::config::active_drive_sections(planter);
  for (int i = 0; i < std::min(drives.size(), kClutchSearchedDrives); ++i) {
    if (drives.Get(i).state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    seeding_drive_present_ = true;
    any_drive_present_ = true;
  }
  const auto& serial = veltrin::config::active_serial_drives(planter);
  for (int i = 0; i < std::min(serial.size(), kClutchSearchedSerialDrives); ++i) {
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
  if (!loaded && (seeding_drive_present_ || !elapsed(state_time_, kNoDriveAutoloadUs, now))) return;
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
  if (glimora_ready_ || ready_rows_ >= min_rows()) begin_measurement(now);
}

void SwathClutchCalProc::begin_measurement(int64_t now) {
  tnom_values_.clear();
  phase_seeds_.fill(0);
  total_seeds_.fill(0);
  clear_transitions();
  phase_time_ = now;
  all_sections_on_ = false;
  send_section_command();
  cycle_count_ = 1;
  post_status();
  state_ = CLUTCH_CAL_WAITING_FOR_STOP;
}

void SwathClutchCalProc::wait_for_stop(int64_t now) {
  if (!elapsed(phase_time_, kLeastStopPhaseUs, now) || complete_stops_ < min_rows()) {
    if (elapsed(phase_time_, kPhaseLimitUs, now)) {
      fail("timeout waiting for stop seeding events",
           "Error:  Calibration timed out attempting to detect seeds stopping.");
    }
    return;
  }
  for (int r = 0; r < kClutchCalRows; ++r) {
    take_sample(r, true, now);
    take_sample(r, false, now);
  }
  if (cycle_count_ >= kCycles) {
    compute_manual_calibration();
    return;
  }
  phase_seeds_.fill(0);
  clear_transitions();
  all_sections_on_ = true;
  send_section_command();
  phase_time_ = now;
  state_ = CLUTCH_CAL_WAITING_FOR_SEEDS;
}

void SwathClutchCalProc::wait_for_seeds(int64_t now) {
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
  clear_transitions();
  state_ += CLUTCH_CAL_IDLE_DONE - CLUTCH_CAL_DONE;
}

void SwathClutchCalProc::fail(const char* log_text, const char* popup_text) {
  log_line(clock_, log_text);
  links_.post_popup(popup_text);
  state_ = CLUTCH_CAL_FAILED;
}

void SwathClutchCalProc::switch_check() {
  const bool checked = state_ == CLUTCH_CAL_PREPARING_GLIMORA || state_ == CLUTCH_CAL_WAITING_FOR_STOP ||
                       state_ == CLUTCH_CAL_WAITING_FOR_SEEDS;
  if (!checked || !seeding_drive_present_ || autoload_switches_active_) return;
  fail("canceled because switches released",
       "Calibration canceled due to the auto-load switches not remaining lifted.");
}

void SwathClutchCalProc::send_section_command() {
  std::array<uint8_t, kClutchCalRows> sections_on{};
  for (int i = 0; i < kClutchCalRows; ++i) sections_on[i] = all_sections_on_ || i >= section_count_ ? 1 : 0;
  links_.post_section_command(sections_on);
}

void SwathClutchCalProc::update_field_calibration() {
  if (histories_.planter_starts.empty() && histories_.planter_stops.empty()) return;
  const int64_t began = clock_.monotonic_us();
  histories_.trim();
  const PlanterConfig& planter = config_.config();
  const bool electric = ThreadComm::has_electric_drives(planter);
  const bool variation = planter.swath_control().stop_delay_variation() != 0.0f;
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
    row.stop_ratio = reference != 0.0f ? row.stop_delay_50 / reference : 1.0f;
  }
  if (clutch_logging()) {
    debug_printf(DLOG_TS "Clutch Cal:  Calculation time:  %" PRId64 " us\n", clock_.wall_us(),
                 clock_.monotonic_us() - began);
  }
  save_clutch_cal_file(histories_);
  propose_field_calibration(clock_.monotonic_us());
  status_changed_ = true;
}

void SwathClutchCalProc::propose_field_calibration(int64_t now) {
  const SwathControl& swath = config_.config().swath_control();
  const float start = status_.field_start_delay;
  const float stop = status_.field_stop_delay;
  const bool start_moved = start > 0.0f && std::fabs(start - swath.start_delay()) >= kDelayChangeS;
  const bool stop_moved = std::fabs(stop - swath.stop_delay()) >= kDelayChangeS;
  if (!start_moved && !stop_moved) return;
  if (swath.timing_cal_mode() == SwathControl::TIMING_CAL_MODE_AUTO) {
    apply_field_calibration(1);
  } else if (swath.timing_cal_mode() == SwathControl::TIMING_CAL_MODE_PROMPT &&
             (last_prompt_time_ == 0 || now - last_prompt_time_ >= kPromptSpacingUs)) {
    ClutchCalLinks& links = links_;
    // The answer comes on the GUI thread: it writes the delays proposed.
    links_.post_prompt(delay_prompt_text(start, stop, swath.start_delay(), swath.stop_delay()),
                       [&links, start, stop](int button) {
                         if (button == 1) apply_field_delays(links, start, stop);
                       });
    last_prompt_time_ = now;
  }
}

void SwathClutchCalProc::apply_field_calibration(int button) {
  if (button != 1) return;
  last_prompt_time_ = 0;
  apply_field_delays(links_, status_.field_start_delay, status_.field_stop_delay);
}

void SwathClutchCalProc::monitor_field(int64_t now) {
  for (int r = 0; r < kClutchCalRows; ++r) {
    const bool sampled = hydraulic() || !any_drive_present_ || row_selected_[r];
    const auto due = [now](const ClutchTransition& t) {
      return t.pending() && now - t.first_event_us >= kFieldSampleAgeUs;
    };
    const bool start_due = due(starts_[r]);
    const bool stop_due = due(stops_[r]);
    // Both samples are taken before either transition is cleared, so a
    // start and a stop close together both stay out of the histories.
    if (sampled && start_due) take_sample(r, true, now);
    if (sampled && stop_due) take_sample(r, false, now);
    if (start_due) clear_transition(starts_[r]);
    if (stop_due) clear_transition(stops_[r]);
  }
  if (first_field_sample_time_ != 0 && now - first_field_sample_time_ >= kFieldUpdateDelayUs) {
    update_field_calibration();
    first_field_sample_time_ = 0;
  }
}

void SwathClutchCalProc::compute_manual_calibration() {
  std::vector<ClutchRowCycles> rows;
  for (int r = 0; r < kClutchCalRows; ++r) {
    if (row_calibrating_[r] && total_seeds_[r] > 0 && !cycle_starts_[r].empty() && !cycle_stops_[r].empty()) {
      rows.push_back({r, total_seeds_[r], &cycle_starts_[r], &cycle_stops_[r]});
    }
  }
  ClockSource& clock = clock_;
  const ClutchLog log =
      clutch_logging() ? ClutchLog([&clock](const std::string& line) { log_line(clock, line.c_str()); }) : ClutchLog();
  const bool electric = ThreadComm::has_electric_drives(config_.config());
  const ManualClutchResult result =
      compute_manual_clutch_result(rows, tnom_values_, electric, stop_variation_cap_, log);
  bool saved = result.collected;
  if (!saved) links_.post_popup("Error collecting calibration data.");
  saved =
      saved && write_or_show(links_, &clock_, SwathDelaySetting::StartDelay, result.start_delay_s, "start delay") &&
      write_or_show(links_, &clock_, SwathDelaySetting::StartDelayRecommendation, result.start_delay_s, "start delay");
  if (saved && result.has_stop) {
    saved =
        write_or_show(links_, &clock_, SwathDelaySetting::StopDelay, result.stop_delay_s, "stop delay") &&
        write_or_show(links_, &clock_, SwathDelaySetting::StopDelayRecommendation, result.stop_delay_s, "stop delay") &&
        write_or_show(links_, &clock_, SwathDelaySetting::StopDelayVariation, result.stop_variation,
                      "stop delay variation") &&
        write_or_show(links_, &clock_, SwathDelaySetting::StopDelayVariationRecommendation, result.stop_variation,
                      "stop delay variation");
    if (saved) {
      post_delay_variation_event(links_, kManualCalDelayEvent, result.start_delay_s, result.stop_delay_s,
                                 result.stop_variation);
    }
  }
  saved = saved && result.has_stop &&
          write_or_show(links_, &clock_, SwathDelaySetting::MeterRps, result.meter_rps, "meter speed") &&
          write_or_show(links_, &clock_, SwathDelaySetting::MeterRpsRecommendation, result.meter_rps, "meter speed");
  update_field_calibration();
  if (!saved) {
    state_ = CLUTCH_CAL_FAILED;
  } else {
    state_ = result.limited ? CLUTCH_CAL_DONE_LIMITED : CLUTCH_CAL_DONE;
  }
}

void SwathClutchCalProc::post_status() {
  if (state_ == posted_state_ && !status_changed_) return;
  status_.state = state_;
  status_.progress_percent =
      std::clamp(static_cast<float>(cycle_count_ - 1) * 100.0f / static_cast<float>(kCycles), 0.0f, 100.0f);
  outputs_.post_gui_record(GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION, &status_, sizeof status_);
  posted_state_ = state_;
  status_changed_ = false;
}

int SwathClutchCalProc::min_rows() const { return opt::disable_swath_cal_min_rows_check != 0 ? 1 : 4; }

}  // namespace DataProc
