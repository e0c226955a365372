// The Vellox voltage/current health check: every tested row's belt motor
// runs at a warm-up speed, then at two test speeds, while the row modules
// stream their motor measurements; each row is judged on its supply
// voltage, current, duty cycle and belt speed, and every 200 ms period goes
// to a CSV log. The configured minimum ground speed is lowered for the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/high_speed_sample.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

struct system_info_data;

namespace veltrin::config {
class ConfigRef;
}

enum class VelloxState : uint16_t {
  Idle,
  Active,
  Complete,
  StoppedUser,
  StoppedMasterPlantOff,
  StoppedError,
  StoppedUnknown,
};

// Counts, sums, times and data-seen flags 0, statuses and passes 1; the
// durations, speeds, tested rows, minima and maxima stay.
void init_vellox_record(GuiVelloxVoltageCurrentTestRecord& record);

class VelloxVoltageCurrentTest {
 public:
  enum Stage : uint16_t { kWarmup, kPreData1, kData1, kPostData1, kPreData2, kData2, kPostData2 };

  static constexpr int32_t kCode = 18;
  static constexpr uint8_t kDevice = 12;
  static constexpr const char* kCsvPath = "./data/Orvane_Vellox_Voltage_Current_Test.csv";
  static constexpr int64_t kCsvPeriodUs = 200'000;
  // The CSV blocks of a period: voltage, current, duty cycle, speed.
  static constexpr CsvBlockFormat kCsvBlocks[4] = {
      {"voltage", 2, 0.025}, {"current", 2, 0.01}, {"duty_cycle", 0, 0.09765625}, {"speed", 2, 0.2}};
  // Warm-up, speed 1 and speed 2 in mph, and in feet per second.
  static constexpr float kSpeedMph[3] = {11.0f, 0.5f, 10.0f};
  static constexpr float kSpeedFps[3] = {16.133333f, 0.73333335f, 14.666667f};
  // The lowest minimum ground speed the run allows, mph.
  static constexpr float kGroundSpeedMin = 0.5f;

  explicit VelloxVoltageCurrentTest(ClockSource& clock = system_clock_source(),
                                    HealthCheckOutputs& outputs = default_health_check_outputs());
  VelloxVoltageCurrentTest(const VelloxVoltageCurrentTest&) = delete;
  VelloxVoltageCurrentTest& operator=(const VelloxVoltageCurrentTest&) = delete;

  static const char* state_name(uint32_t state);
  static const char* stage_name(uint32_t stage);

  VelloxState state() const { return state_; }
  uint32_t stage() const { return stage_; }
  const GuiVelloxVoltageCurrentTestRecord& record() const { return record_; }

  void update_config(const veltrin::config::ConfigRef& config);
  void start_test(const veltrin::config::ConfigRef& config, const system_info_data& info);
  void stop_test();
  void update_state(uint8_t switches, const system_info_data& info);
  void process_srm_high_speed_data(const HighSpeedSample& sample, const system_info_data& info);
  // The program ends: a running test stops as by its stop command and the
  // saved minimum ground speed is written back.
  void shutdown();
  // Any thread: copies the log to the USB drive; true without a log.
  bool export_csv(uint32_t serial_number);

 private:
  bool logging() const;
  bool forced() const;
  int64_t now_us() const;
  int64_t stage_duration_us(uint32_t stage) const;
  void mark_gui_due(bool urgent);

  void _update_state();
  void request_module_data();
  // Traces the stage just set: the time since the run's start, its
  // duration and the time until its change.
  void trace_stage_set() const;
  void finish_stage();
  void end_run();
  void act_on_state_change();
  void enter_active();
  void restore_ground_speed_min();
  void process_srm_high_speed_data_pair(int row, const HighSpeedMeasurement& measurement);
  void trace_pair(int row, const HighSpeedMeasurement& measurement) const;
  // Sets a data-stage speed minimum or maximum of row to value, tracing a change.
  void change_speed_extreme(uint16_t& extreme, uint16_t value, bool minimum, int row) const;
  void _compute_results();
  // One speed index's checks of a tested row; false when one failed.
  bool judge_current(int row, int s);
  bool judge_duty_cycle(int row, int s);
  bool judge_speed(int row, int s);
  void _free_speed_arrays();
  void _planter_control_start_or_continue_test(float speed_mph);
  void _planter_control_stop_test();
  void _send_data_wanted_packet(bool on);
  void _send_data_to_gui();
  void _csv_clear();
  bool _csv_write_header();
  void _csv_period_write();
  std::string stop_text(const char* reason) const;

  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  HealthCheckCsvLog csv_log_;
  VelloxState state_ = VelloxState::Idle;
  VelloxState acted_state_ = VelloxState::Idle;
  uint32_t stage_ = kWarmup;
  int speed_index_ = 0;
  bool switches_ok_ = false;
  bool gui_due_ = true;
  bool gui_urgent_ = false;
  int64_t last_gui_us_ = 0;
  int64_t next_stage_us_ = 0;
  int64_t next_data_us_ = 0;
  int64_t csv_next_write_us_ = 0;
  int64_t warmup_us_ = 0;
  int64_t data_us_ = 0;
  uint32_t num_rows_ = 0;
  std::array<bool, kCsvRows> row_active_{};
  float ground_speed_min_ = 0.0f;
  float ground_speed_offset_ = 0.0f;
  float ground_speed_gain_ = 0.0f;
  float saved_ground_speed_min_ = 0.0f;
  // Per row: tested, and its place among the tested rows (the CSV cells).
  std::array<bool, kCsvRows> tested_{};
  std::array<int, kCsvRows> tested_position_{};
  // Voltage, current, duty cycle and speed, by tested position.
  std::array<CsvValueStats, 4> csv_stats_{};
  std::array<std::array<std::vector<uint32_t>, 2>, kCsvRows> speed_arrays_{};
  GuiVelloxVoltageCurrentTestRecord record_{};
};
