// The swath clutch calibration's run on request: with the planter lifted and
// the auto-load switches held it lets the meters load, switches all sections
// off and on cycle by cycle while the meters turn, and ends by stopping the
// transition reports and the planter-control calibration. It keeps the
// delay histories of its CSV file and posts its status to the GUI.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "config/config_ref.h"
#include "dataproc/monitors/clutch_cal_file.h"
#include "dataproc/monitors/neighbour_inputs.h"
#include "packets/gui_live_records.h"
#include "platform/clock_source.h"

class HealthCheckOutputs;
class GlimoraPrepStatus;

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
};

ClutchCalLinks& default_clutch_cal_links();

namespace DataProc {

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
  // The auto-load bits of the variable-rate state.
  void process_variable_rate_state(const ThreadComm::DcBodyHeader& packet);
  void add_seed_counts(std::span<const uint8_t> counts, int32_t tnom, const GlimoraPrepStatus& glimora);
  void update_state();

  // The transition reports and sensor kinds are taken but not yet turned
  // into samples.
  void update_sensor_kinds(const system_info_data& /*info*/) {}
  void process_seed_transitions(const ThreadComm::DcBodyHeader& /*report*/, float /*ground_speed*/) {}
  void process_output_transitions(const ThreadComm::DcBodyHeader& /*report*/, float /*ground_speed*/) {}
  void process_drive_performance(const ThreadComm::DcBodyHeader& /*report*/, float /*ground_speed*/) {}
  void update_row_speeds(const ThreadComm::DcBodyHeader& /*status*/, const system_info_data& /*info*/) {}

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
  void finish();
  void fail(const char* log_text, const char* popup_text);
  void switch_check();
  void send_section_command();
  void update_field_calibration();
  void post_status();
  int min_rows() const;
  bool elapsed(int64_t since, int64_t limit_us, int64_t now) const { return now - since > limit_us; }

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
  std::array<bool, kClutchCalRows> row_calibrating_{};
  std::array<int32_t, kClutchCalRows> phase_seeds_{};
  std::array<int32_t, kClutchCalRows> total_seeds_{};
  int32_t calibrating_rows_ = 0;
  int32_t ready_rows_ = 0;
  bool seeding_drive_present_ = false;
  bool any_drive_present_ = false;
  bool autoload_switches_active_ = false;
  bool autoload_complete_ = false;
  bool glimora_ready_ = false;
  float stop_variation_cap_ = -1.0f;
  ClutchHistories histories_;
};

}  // namespace DataProc
