// The variable-rate gear-ratio calibration: with the planter lifted and the
// auto-load switches held, the meters turn as during auto-load; for each
// drive section the motor speed commanded is compared with the meter speed
// the seed sensors measure, over six cycles, and the averaged gear ratio is
// saved. With enable_startup_pwm_cal the Lintrel modules then measure the
// PWM that starts a motor, which is saved too.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "config/change_set/config_ref.h"
#include "config/change_set/validation_result.h"
#include "dataproc/monitors/calibrations/gear_ratio_averages.h"
#include "dataproc/monitors/shared/neighbour_inputs.h"
#include "platform/clock_source.h"

class HealthCheckOutputs;
class GlimoraPrepStatus;
struct system_info_data;

enum VrCalState : int32_t {
  VR_CAL_IDLE = 0,
  VR_CAL_WAITING_FOR_AUTOLOAD = 1,
  VR_CAL_PREPARING_GLIMORA = 2,
  VR_CAL_GEAR_RATIO_ACTIVE = 3,
  VR_CAL_STARTUP_PWM_ACTIVE = 4,
};

inline constexpr int kGearRatioRows = 54;
inline constexpr int kGearRatioLintrelModules = 2;

// One Lintrel drive: whether it is there, its flags (bit 1: it takes part
// in the startup-PWM calibration) and its motor speeds.
struct GearRatioDrive {
  bool present = false;
  uint8_t flags = 0;
  float commanded_rpm = 0.0f;
  float actual_rpm = 0.0f;
};

// What the calibration reads of the system: the six drives and which
// Lintrel modules are there.
struct GearRatioSystem {
  std::array<GearRatioDrive, kGearRatioDrives> drives{};
  bool lintrel_1 = false;
  bool lintrel_2 = false;
};

// The system as the data processing thread knows it: the configuration's
// active drive sections 0 to 5 in the seeding state are present, the
// Lintrel modules from the system information. Motor speeds and the
// startup-PWM flags do not reach the thread, so they read 0.
GearRatioSystem gear_ratio_system(const veltrin::config::PlanterConfig& config, const system_info_data& info);

// The drives a calibration can measure: present with at least 4 active rows
// of the configuration; skipped receives a flag for each present drive
// left out. Returns their count.
int count_calibratable_drives(const veltrin::config::PlanterConfig& config, const GearRatioSystem& system,
                              std::array<bool, kGearRatioDrives>* skipped);

// What the calibration sends besides the planter-control calibration and
// the GUI record.
class GearRatioCalLinks {
 public:
  virtual ~GearRatioCalLinks() = default;
  // PLANTER_CONTROL_IN_ROW_TABLE: byte r = 1 for a row that takes part.
  virtual void post_row_command(const std::array<uint8_t, kGearRatioRows>& rows) = 0;
  // PLANTER_CONTROL_IN_CAL_ROWS with every section on.
  virtual void post_all_sections_on() = 0;
  virtual void post_popup(const std::string& text) = 0;
  // System event 783: no seed came.
  virtual void post_no_seed_event() = 0;
  // Each through its own change set; a refused value is not written.
  virtual veltrin::config::ValidationResult write_gear_ratio(int section, float ratio, bool recommendation) = 0;
  virtual veltrin::config::ValidationResult write_gear_ratio_calibrated() = 0;
  virtual veltrin::config::ValidationResult write_startup_pwm(bool hold, float percent) = 0;
};

GearRatioCalLinks& default_gear_ratio_cal_links();

namespace DataProc {

class VRGearRatioCalProc {
 public:
  static constexpr int32_t kCalibrationKind = 1;
  static constexpr int32_t kStartupPwmKind = 2;

  VRGearRatioCalProc();
  VRGearRatioCalProc(ClockSource& clock, HealthCheckOutputs& outputs, GearRatioCalLinks& links);

  // Starts only while Lintrel module 1 is there.
  void start_calibration(const veltrin::config::ConfigRef& config, const GearRatioSystem& system);
  void cancel_calibration();
  // Per row the new seeds and the seed interval (low 14 bits: ms); the
  // planter's nominal seed interval (ms).
  void process_row_calculation(std::span<const uint8_t> new_seeds, std::span<const uint16_t> seed_intervals,
                               int32_t tnominal_ms, const GlimoraPrepStatus& glimora, const GearRatioSystem& system);
  // The auto-load switches and speed of the variable-rate state.
  void process_variable_rate_state(const ThreadComm::DcBodyHeader& packet);
  void process_startup_pwm_results(const ThreadComm::DcBodyHeader& packet, const GearRatioSystem& system);

  int32_t state() const { return state_; }
  int32_t progress() const { return progress_; }
  int32_t cycle() const { return cycle_; }

 private:
  bool calibrated(int drive) const { return system_.drives[drive].present && !skipped_[drive]; }
  int row_drive(int row) const;
  float commanded_meter_rps(int drive) const;
  float configured_gear_ratio(int drive) const;
  void wait_for_glimora(const GlimoraPrepStatus& glimora, int64_t now);
  void start_gear_ratio(int64_t now);
  void gear_ratio_step(std::span<const uint8_t> new_seeds, std::span<const uint16_t> seed_intervals,
                       int32_t tnominal_ms, int64_t now);
  bool complete_cycle();
  bool save_averages();
  void finish(bool success);
  void stop_startup_pwm(const char* popup);
  void post_status();

  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  GearRatioCalLinks& links_;
  veltrin::config::ConfigRef config_;
  GearRatioSystem system_;
  int32_t state_ = VR_CAL_IDLE;
  int32_t cycle_ = 0;
  int32_t progress_ = 0;
  int32_t posted_state_ = 0;
  int32_t posted_progress_ = -1;
  std::array<bool, kGearRatioDrives> skipped_{};
  std::array<float, kGearRatioDrives> start_ratio_{};
  std::array<float, kGearRatioDrives> new_ratio_{};
  std::array<std::array<float, kGearRatioCycles>, kGearRatioDrives> cycle_ratios_{};
  bool autoload_switches_active_ = false;
  float autoload_speed_mph_ = 0.0f;
  std::array<bool, kGearRatioRows> row_ready_;
  int64_t ready_time_ = 0;
  std::array<int32_t, kGearRatioRows> cycle_seeds_{};
  int64_t gear_start_time_ = 0;
  bool timed_out_ = false;
  bool save_error_ = false;
  int64_t pwm_start_time_ = 0;
  std::array<float, kGearRatioLintrelModules> pwm_bump_{};
  std::array<float, kGearRatioLintrelModules> pwm_hold_{};
  std::array<bool, kGearRatioLintrelModules> pwm_received_{};
};

}  // namespace DataProc
