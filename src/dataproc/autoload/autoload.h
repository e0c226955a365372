// The meter auto-load of the planter control thread: runs the drives at a
// load speed while the planter stands ready, watches each row until it sees
// seed or the row modules report the meter loaded, turns finished swath
// sections off, and ends when all rows are loaded, on a time-out or when the
// operator stops it. It also keeps the running calibration or test, whose
// drives go through the same path, and the quick start of the drives.
//
// States: idle -> active (ready or a self-loading calibration, not
// inhibited, not done). With electric drives a load starts in start mode
// (load_mode 1): released within 0.5 s it turns automatic (2), held longer
// it turns user mode (3). Without them it starts in user mode and turns
// automatic when released within 2 s. A load ends when done or inhibited;
// an automatic one also on its time-out or on release, a user one when the
// planter is no longer ready. After an end, done holds until ready drops.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "config/change_set/config_ref.h"
#include "dataproc/autoload/autoload_outputs.h"
#include "platform/clock_source.h"

class AutoloadRowStates;
struct PlanterLocationRecord;

inline constexpr int kAutoloadRows = 54;
inline constexpr int kAutoloadDrives = 10;  // 6 drive sections, then 4 serial drives
inline constexpr int kAutoloadMeters = 2;

using AutoloadRowMeterRates = std::array<std::array<float, kAutoloadMeters>, kAutoloadRows>;

// The parameters of a calibration or test start; an absent array is null.
struct CalibrationStart {
  int cal_id = 0;
  int override = 0;
  float ramp_time = 0.0f;  // s
  float speed = -1.0f;     // mph; id 12: the motor's rpm
  const AutoloadRowMeterRates* target_rps = nullptr;
  const std::array<uint8_t, kAutoloadRows>* insecticide_rows = nullptr;
  float insecticide_rpm = -1.0f;
  int kdose_product = -1;
  const std::array<float, kAutoloadRows>* kdose_target_rate = nullptr;  // gal/acre
  const std::array<uint8_t, kAutoloadRows>* kdose_row_enabled = nullptr;
};

// The auto-load's record; times are program-clock microseconds, speeds mph.
struct AutoloadState {
  int electric_drive = 0;
  int hybrid_drive = 0;  // two meters per row; 0 with single_meter_hybrid
  int insecticide_drive = 0;
  int active = 0;
  int single_meter_hybrid = 0;
  int auto_mode = 0;
  int load_mode = 0;  // 0 none, 1 start mode, 2 automatic, 3 user, 7 insecticide calibration
  int done = 0;
  int load_complete = 0;
  int load_incomplete = 0;
  int sent_active = 0;
  int sent_auto_mode = 0;
  int sent_cal_id = -1;
  int liquid = 0;
  int system_mode = 0;
  int64_t start_time = 0;
  int64_t release_time = 0;  // 0 not yet
  int seed_interval_ms = 0;
  int64_t load_timeout = 0;  // us
  int timed_out = 0;
  int stopped = 0;
  int quick_start_pending = 0;
  int quick_start_on = 0;
  int64_t quick_start_time = 0;
  int cal_id = 0;
  float speed = 3.0f;
  float default_speed = 3.0f;
  int speed_changed = 0;
  int cal_motor_distance = -1;
  double cal_population = 0.0;
  std::array<int, kAutoloadRows> section_loading{};
  std::array<int, kAutoloadDrives> drive_loading{};
  std::array<uint8_t, kAutoloadRows> row_meter{};
  std::array<uint8_t, kAutoloadRows> start_meter{};
  std::array<int, kAutoloadRows> seed_count{};
  std::array<std::array<int, kAutoloadMeters>, kAutoloadRows> not_loaded{};
  int saved_control_mode = 2;
  int override = 0;
  float ramp_time = 0.0f;
  AutoloadRowMeterRates target_rps{};
  uint64_t insecticide_rows = 0;  // bit r = row r
  float insecticide_rpm = -1.0f;
  int kdose_product = -1;
  std::array<float, kAutoloadRows> kdose_target_rate{};
  std::array<uint8_t, kAutoloadRows> kdose_row_enabled{};
};

class Autoload {
 public:
  explicit Autoload(AutoloadOutputs& outputs = posting_autoload_outputs(), ClockSource& clock = system_clock_source());

  void init();
  // Releases the configuration reference.
  void free();
  void apply_config(veltrin::config::ConfigRef config);
  void update_load_timing();
  // Once per pass of the thread's loop; control_mode (may be null) is the
  // operator's control mode.
  void update(int ready, int inhibit, int release, int system_mode, int* control_mode, AutoloadRowStates& swath_state);
  void add_seed_counts(std::span<const uint8_t, kAutoloadRows> counts);
  void process_row_status(std::span<const uint8_t> statuses);
  // Three words per row; the low 4 bits of words 0 and 1 are meters 1 and 2.
  void process_meter_status(std::span<const uint32_t> statuses);
  // Per fix: the meter each row of a hybrid drive loads.
  void select_meters(const PlanterLocationRecord& record);
  void request_quick_start();
  void cancel_quick_start();
  // The 4-bit load state of the motor control packet.
  int load_state() const;
  void send_state();

  void start_calibration(const CalibrationStart& start);
  void stop_calibration();
  bool mode_change_allowed() const;
  int row_meter_loading(int row, int meter) const;
  int insecticide_row_selected(int row) const;
  float insecticide_row_rpm(int row) const;
  int kdose_product_selected(int index) const;
  float kdose_rate(int index, int row, float current_rate, float elapsed) const;
  int motor_distance(int row, int meter, int current_distance, float elapsed) const;
  // Lowers the calibration ramp's remaining time by elapsed seconds, not below 0.
  void count_down_ramp(float elapsed);

  const AutoloadState& state() const { return s_; }

 private:
  const veltrin::config::PlanterConfig& planter_config() const;
  bool row_active(int row) const;
  bool drive_carries_product(int drive) const;
  void start_load(int64_t now, int* control_mode, AutoloadRowStates& swath_state);
  void follow_operator(int64_t now, int ready, int cal_auto);
  void end_load(int64_t now, int* control_mode, bool end_by_time);
  void count_loaded_rows(AutoloadRowStates& swath_state);
  void reopen_sections(AutoloadRowStates& swath_state);
  void time_quick_start(int64_t now);
  void set_calibration_speed(const CalibrationStart& start);

  veltrin::config::ConfigRef config_;
  AutoloadState s_;
  AutoloadOutputs& outputs_;
  ClockSource& clock_;
};
