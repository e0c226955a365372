// The kRotor insecticide voltage/current health check: the insecticide
// drive of every enabled row at 15 and then 100 RPM, judged on supply
// voltage, current, duty cycle and motor speed, with the first failure of
// every row in the completion event and a CSV log.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dataproc/health_checks/krotor/krotor_staged_test.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

class KRotorInsecticideVoltageCurrentTest final : public KRotorStagedTest {
 public:
  static constexpr int32_t kCode = 22;
  static constexpr Timings kTimings{1'000'000, 2'000'000, 5'000'000};
  static constexpr float kCommandedRpm[2] = {15.0f, 100.0f};
  static constexpr float kTargetRps[2] = {9.57f, 63.8f};
  static constexpr const char* kCsvPath = "./data/Orvane_kRotor_Insecticide_Voltage_Current_Test.csv";

  explicit KRotorInsecticideVoltageCurrentTest(ClockSource& clock = system_clock_source(),
                                               HealthCheckOutputs& outputs = default_health_check_outputs());

  void update_config(const veltrin::config::ConfigRef& config);
  void start_test(const veltrin::config::ConfigRef& config);
  void process_srm_high_speed_data_pair(int row, const HighSpeedMeasurement& measurement);
  // Any thread: copies the log to the USB drive when it exists.
  bool export_csv(uint32_t serial_number);

  const GuiKRotorInsecticideVoltageCurrentTestRecord& record() const { return record_; }

 private:
  bool post_gui_record() override;
  bool stop_control_when_complete() const override { return true; }
  void _planter_control_start_or_continue_test(int speed_index) override;
  bool begin_next_pass() override;
  bool first_pass() const override { return true; }
  int expected_device() const override;
  uint16_t data_device_mask() override;
  ResponseCounts count_sample(int row) override;
  void record_measurement(int row, const HighSpeedMeasurement& measurement) override;
  void clear_gui_record() override;
  void on_wait() override;
  void on_run_start() override;
  void on_complete() override;
  void free_speed_arrays() override;
  int32_t stop_event_code(CheckState state) const override;
  std::string stop_event_settings() const override;
  const char* csv_path() const override { return kCsvPath; }
  std::string csv_title() const override;
  const char* csv_columns() const override;
  std::string csv_prefix(double seconds) const override;
  int csv_row_count() const override;

  void _process_results();

  std::array<KRotorSpeedArrays, kCsvRows> speed_arrays_{};
  GuiKRotorInsecticideVoltageCurrentTestRecord record_{};
};
