// The swath clutch calibration. Always on, it turns every row transition the
// modules report into a start or stop delay sample, keeps the histories of
// its CSV file and, 30 s after new samples, recomputes the field delays and
// applies or offers them. On request, with the planter lifted and the
// auto-load switches held, it lets the meters load, switches all sections
// off and on cycle by cycle while the meters turn, and computes and saves
// new delays from the cycles' samples. It posts its status to the GUI.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "config/change_set/config_ref.h"
#include "config/change_set/validation_result.h"
#include "dataproc/monitors/calibrations/clutch_cal_file.h"
#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "packets/gui_live_records.h"
#include "platform/clock_source.h"

class HealthCheckOutputs;
class GlimoraPrepStatus;
struct system_info_data;

// The swath-control settings the calibration writes.
enum class SwathDelaySetting {
  StartDelay,
  StartDelayRecommendation,
  StopDelay,
  StopDelayRecommendation,
  StopDelayVariation,
  StopDelayVariationRecommendation,
  MeterRps,
  MeterRpsRecommendation,
};

enum ClutchCalState : int32_t {
  CLUTCH_CAL_UNINITIALIZED = 0,
  CLUTCH_CAL_IDLE = 1,
  CLUTCH_CAL_STARTING = 2,
  CLUTCH_CAL_WAITING_FOR_AUTOLOAD = 3,
  CLUTCH_CAL_PREPARING_GLIMORA = 4,
  CLUTCH_CAL_WAITING_FOR_STOP = 5,
  CLUTCH_CAL_WAITING_FOR_SEEDS = 6,
  CLUTCH_CAL_DONE = 7,
  CLUTCH_CAL_DONE_LIMITED = 8,
  CLUTCH_CAL_FAILED = 9,
  CLUTCH_CAL_IDLE_DONE = 10,
  CLUTCH_CAL_IDLE_DONE_LIMITED = 11,
  CLUTCH_CAL_IDLE_FAILED = 12,
};

// What the calibration sends besides the planter-control calibration and
// the GUI record.
class ClutchCalLinks {
 public:
  virtual ~ClutchCalLinks() = default;
  // PLANTER_CONTROL_IN_CAL_ROWS: byte i = 1 for a section on.
  virtual void post_section_command(const std::array<uint8_t, kClutchCalRows>& sections_on) = 0;
  // Asks the connectors to report (or stop reporting) seed transitions.
  virtual void post_seed_transition_reports(bool on) = 0;
  virtual void post_popup(const std::string& text) = 0;
  // A popup with the buttons "Accept" (1) and "Reject" (2); on_button runs
  // on the GUI thread with the pressed button.
  virtual void post_prompt(const std::string& text, std::function<void(int)> on_button) = 0;
  // Writes one setting through its own change set; a refused value is not
  // written and the result carries the message.
  virtual veltrin::config::ValidationResult write_setting(SwathDelaySetting setting, float value) = 0;
  // A system event with the delays as its detail text.
  virtual void post_delay_event(int32_t code, const std::string& detail) = 0;
};

inline constexpr int32_t kAutoCalDelayEvent = 792;
inline constexpr int32_t kManualCalDelayEvent = 793;
inline constexpr int32_t kUserDelayEvent = 794;

// " to %.3f, %.3f" (start, stop) posted with code.
void post_delay_event(ClutchCalLinks& links, int32_t code, float start, float stop);
// " to %.3f, %.3f, %.3f" (start, stop, variation) posted with code.
void post_delay_variation_event(ClutchCalLinks& links, int32_t code, float start, float stop, float variation);
// Writes the field delays (a start delay only when positive, then a stop
// delay only when not negative) and posts the automatic calibration's
// event; a refused value stops the chain and is shown. True when all
// writes were taken.
bool apply_field_delays(ClutchCalLinks& links, float start, float stop);

ClutchCalLinks& default_clutch_cal_links();

namespace DataProc {

// One row's start or stop transition being gathered from the reports.
struct ClutchTransition {
  int64_t first_event_us = 0;  // 0: none yet
  float ground_speed = 0.0f;
  bool invalid = false;
  float output_time_s = -1.0f;  // module time bases; -1: not seen
  float seed_time_s = -1.0f;
  std::bitset<kClutchCalRows> seen_outputs;  // section outputs that reported it

  bool pending() const { return first_event_us != 0; }
};

class SwathClutchCalProc {
 public:
  static constexpr int kCycles = 12;
  static constexpr int kCalibrationKind = 4;

  SwathClutchCalProc();
  SwathClutchCalProc(ClockSource& clock, HealthCheckOutputs& outputs, ClutchCalLinks& links);

  // Loads the histories from the file and starts field monitoring.
  void initialize();
  void set_config(const veltrin::config::ConfigRef& config, int crop_seeds_per_rev);
  // electric_or_lintrel: the planter has electric drives or a Lintrel module.
  void start_calibration(const veltrin::config::ConfigRef& config, int crop_seeds_per_rev, bool electric_or_lintrel);
  void cancel_calibration();
  // The auto-load bits and the rows' drive outputs of the variable-rate state.
  void process_variable_rate_state(const ThreadComm::DcBodyHeader& packet);
  // The Glimora status also gives each row's seed sensor kind.
  void add_seed_counts(std::span<const uint8_t> counts, int32_t tnom, const GlimoraPrepStatus& glimora);
  void update_state();

  // Whether Lintrel output reports are blocked and a Lintrel module is there.
  void update_sensor_kinds(const system_info_data& info);
  void process_seed_transitions(const ThreadComm::DcBodyHeader& report, float ground_speed);
  void process_output_transitions(const ThreadComm::DcBodyHeader& report, float ground_speed);
  void process_drive_performance(const ThreadComm::DcBodyHeader& report, float ground_speed);
  void update_row_speeds(const ThreadComm::DcBodyHeader& status, const system_info_data& info);

  // From the prompt, or directly in automatic mode: button 1 writes the
  // field delays into the configuration.
  void apply_field_calibration(int button);

  int32_t state() const { return state_; }
  int32_t cycle_count() const { return cycle_count_; }
  bool active() const { return active_ != 0; }
  const SwathClutchCalStatus& status() const { return status_; }
  const ClutchHistories& histories() const { return histories_; }

 private:
  void run_state(int64_t now);
  void start_manual();
  void wait_for_autoload(int64_t now);
  void prepare_glimora(int64_t now);
  void begin_measurement(int64_t now);
  void wait_for_stop(int64_t now);
  void wait_for_seeds(int64_t now);
  void compute_manual_calibration();
  void finish();
  void fail(const char* log_text, const char* popup_text);
  void switch_check();
  void send_section_command();
  void monitor_field(int64_t now);
  void update_field_calibration();
  void propose_field_calibration(int64_t now);
  void post_status();
  int min_rows() const;
  bool elapsed(int64_t since, int64_t limit_us, int64_t now) const { return now - since > limit_us; }

  // Transitions and their samples.
  bool hydraulic() const;
  bool seed_report_counts(int row) const;
  void note_transition(ClutchTransition& transition, float ground_speed, int64_t now, bool already_timed);
  void seed_transition(int row, bool start, float time_s, float ground_speed, int64_t now);
  void drive_transition(int drive, bool start, float time_s, float ground_speed, int64_t now);
  void section_transition(int output, bool start, float time_s, float ground_speed, int64_t now);
  void take_sample(int row, bool start, int64_t now);
  void clear_transition(ClutchTransition& transition);
  void clear_transitions();
  void invalidate_pending(int row);

  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  ClutchCalLinks& links_;
  veltrin::config::ConfigRef config_;
  int32_t active_ = 0;
  int32_t state_ = CLUTCH_CAL_UNINITIALIZED;
  int32_t logged_state_ = -1;
  int32_t posted_state_ = -1;
  SwathClutchCalStatus status_{};
  bool status_changed_ = false;
  bool all_sections_on_ = false;
  int32_t section_count_ = 0;
  int32_t cycle_count_ = 0;
  int64_t state_time_ = 0;
  int64_t phase_time_ = 0;
  int32_t current_tnom_ = 0;
  std::vector<int32_t> tnom_values_;
  std::array<bool, kClutchCalRows> row_selected_;
  std::array<bool, kClutchCalRows> row_calibrating_{};
  std::array<int32_t, kClutchCalRows> phase_seeds_{};
  std::array<int32_t, kClutchCalRows> total_seeds_{};
  std::array<float, kClutchCalRows> row_speed_{};
  std::array<float, kClutchCalRows> commanded_rps_{};
  std::array<ClutchTransition, kClutchCalRows> starts_{};
  std::array<ClutchTransition, kClutchCalRows> stops_{};
  int32_t complete_stops_ = 0;
  std::array<ClutchSampleQueue, kClutchCalRows> cycle_starts_;
  std::array<ClutchSampleQueue, kClutchCalRows> cycle_stops_;
  int64_t first_field_sample_time_ = 0;
  int64_t last_prompt_time_ = 0;
  int32_t calibrating_rows_ = 0;
  int32_t ready_rows_ = 0;
  std::array<bool, kClutchCalRows> row_ready_{};
  std::array<bool, kClutchCalRows> glimora_sensor_{};
  bool seeding_drive_present_ = false;
  bool any_drive_present_ = false;
  bool autoload_switches_active_ = false;
  bool autoload_complete_ = false;
  bool glimora_ready_ = false;
  bool drive_transitions_blocked_ = false;
  bool lintrel_present_ = false;
  float stop_variation_cap_ = -1.0f;
  ClutchHistories histories_;
};

}  // namespace DataProc
