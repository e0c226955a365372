// The kRotor voltage/current health check: every row's seed-meter drives,
// tank by tank, at 30 and then 80 RPS, in its No Load or Full Load variant,
// judged on supply voltage, current, duty cycle and speed, with a CSV log
// per variant.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dataproc/health_checks/krotor/krotor_staged_test.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

class KRotorVoltageCurrentTest final : public KRotorStagedTest {
 public:
  static constexpr int32_t kCode = 17;
  static constexpr Timings kTimings{1'000'000, 3'000'000, 10'000'000};
  static constexpr uint32_t kSpeedRps[2] = {30, 80};
  static constexpr const char* kNoLoadPath = "./data/Orvane_kRotor_Voltage_Current_No_Load_Test.csv";
  static constexpr const char* kFullLoadPath = "./data/Orvane_kRotor_Voltage_Current_Full_Load_Test.csv";

  explicit KRotorVoltageCurrentTest(ClockSource& clock = system_clock_source(),
                                    HealthCheckOutputs& outputs = default_health_check_outputs());

  void update_config(const veltrin::config::ConfigRef& config);
  // type 0 No Load, 1 Full Load.
  void start_test(const veltrin::config::ConfigRef& config, uint32_t test_type);
  void process_srm_high_speed_data_pair(int row, int tank, const HighSpeedMeasurement& measurement);
  // Any thread: copies the existing logs to the USB drive.
  bool export_csv(uint32_t serial_number);

  const GuiKRotorVoltageCurrentTestRecord& record() const { return record_; }

  static const char* test_type_name(uint32_t type);

 private:
  bool post_gui_record() override;
  void _planter_control_start_or_continue_test(int speed_index) override;
  bool begin_next_pass() override;
  bool first_pass() const override { return tank_index_ == 0; }
  int expected_device() const override { return expected_device_; }
  uint16_t data_device_mask() override;
  ResponseCounts count_sample(int row) override;
  void record_measurement(int row, const HighSpeedMeasurement& measurement) override;
  int sample_tank() const { return tank_index_ < tank_count_ ? tank_index_ : 0; }
  void clear_gui_record() override;
  void on_wait() override;
  void on_run_start() override;
  void on_complete() override;
  void free_speed_arrays() override;
  int32_t stop_event_code(CheckState state) const override;
  std::string stop_event_settings() const override;
  const char* csv_path() const override { return full_load() ? kFullLoadPath : kNoLoadPath; }
  std::string csv_title() const override;
  const char* csv_columns() const override;
  std::string csv_prefix(double seconds) const override;
  int csv_row_count() const override;

  bool full_load() const { return test_type_ != 0; }
  int64_t total_us() const { return timings_.pass_us() * tank_count_; }
  void _process_results();

  uint32_t test_type_ = 0;
  int tank_count_ = 1;
  int tank_index_ = 0;
  int expected_device_ = -1;
  std::array<std::array<KRotorSpeedArrays, 2>, kCsvRows> speed_arrays_{};
  GuiKRotorVoltageCurrentTestRecord record_{};
};
