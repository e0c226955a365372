// The kRotor voltage/current health check: every row's seed-meter drives,
// tank by tank, at 30 and then 80 RPS, in its No Load or Full Load variant,
// judged on supply voltage, current, duty cycle and speed, with a CSV log
// per variant.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/krotor_drive_results.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

namespace veltrin::config {
class ConfigRef;
}

class KRotorVoltageCurrentTest final : public StagedHealthCheck {
 public:
  enum Stage : uint32_t { kPreSpeed1, kSettle1, kData1, kPreSpeed2, kSettle2, kData2, kPreSpeed3 };
  static constexpr int32_t kCode = 17;
  static constexpr int64_t kPreSpeedUs = 1'000'000;
  static constexpr int64_t kSettleUs = 3'000'000;
  static constexpr int64_t kDataUs = 10'000'000;
  static constexpr uint32_t kSpeedRps[2] = {30, 80};
  static constexpr const char* kNoLoadPath = "./data/Orvane_kRotor_Voltage_Current_No_Load_Test.csv";
  static constexpr const char* kFullLoadPath = "./data/Orvane_kRotor_Voltage_Current_Full_Load_Test.csv";

  explicit KRotorVoltageCurrentTest(ClockSource& clock = system_clock_source(),
                                    HealthCheckOutputs& outputs = default_health_check_outputs());

  void update_config(const veltrin::config::ConfigRef& config);
  // type 0 No Load, 1 Full Load.
  void start_test(const veltrin::config::ConfigRef& config, uint32_t test_type);
  void process_srm_high_speed_data(const HighSpeedSample& sample, const system_info_data& info);
  void process_srm_high_speed_data_pair(int row, int tank, const HighSpeedMeasurement& measurement);
  // Any thread: copies the existing logs to the USB drive.
  bool export_csv(uint32_t serial_number);

  const GuiKRotorVoltageCurrentTestRecord& record() const { return record_; }

  static const char* state_name(uint32_t state);
  static const char* stage_name(uint32_t stage);
  static const char* test_type_name(uint32_t type);

 private:
  void finish_stage() override;
  void enter_state(CheckState state) override;
  void _csv_period_write() override;
  void _send_data_wanted_packet(bool on) override;
  void _planter_control_stop_test() override;
  bool post_gui_record() override;
  const char* stage_name_of(uint32_t stage) const override { return stage_name(stage); }

  bool full_load() const { return test_type_ != 0; }
  const char* csv_path() const { return full_load() ? kFullLoadPath : kNoLoadPath; }
  int64_t total_us() const;
  // Begins stage with its duration and its first CSV period.
  void next_stage(uint32_t stage);
  // selection 0 or 1 is a tank; any other value both tanks.
  void _planter_control_start_or_continue_test(uint32_t rps, int selection);
  void finish_run();
  void _process_results();
  void post_stop_event(const char* reason);
  void clear_gui_record();
  void free_speed_arrays();
  void _csv_clear();
  bool _csv_write_header();
  int csv_row_count() const;

  uint32_t num_rows_ = 0;
  std::array<bool, kCsvRows> row_enabled_{};
  uint32_t test_type_ = 0;
  int tank_count_ = 1;
  int tank_index_ = 0;
  int speed_index_ = 0;
  int expected_device_ = -1;
  KRotorCsvStats csv_stats_{};
  HealthCheckCsvLog csv_log_;
  std::array<std::array<KRotorSpeedArrays, 2>, kCsvRows> speed_arrays_{};
  GuiKRotorVoltageCurrentTestRecord record_{};
};
