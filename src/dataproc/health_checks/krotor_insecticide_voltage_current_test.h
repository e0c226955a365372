// The kRotor insecticide voltage/current health check: the insecticide
// drive of every enabled row at 15 and then 100 RPM, judged on supply
// voltage, current, duty cycle and motor speed, with the first failure of
// every row in the completion event and a CSV log.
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
// ConfigRef appears here only in reference parameters, so a forward declaration is enough and the
// config header stays out of this one.
class ConfigRef;
}

class KRotorInsecticideVoltageCurrentTest final : public StagedHealthCheck {
 public:
  // The values run from 0 to 6: three pre-speed stages around two settle and data pairs, the same
  // mix that total_us adds up.
  enum Stage : uint32_t { kPreSpeed1, kSettle1, kData1, kPreSpeed2, kSettle2, kData2, kPreSpeed3 };
  static constexpr int32_t kCode = 22;
  static constexpr int64_t kPreSpeedUs = 1'000'000;
  static constexpr int64_t kSettleUs = 2'000'000;
  static constexpr int64_t kDataUs = 5'000'000;
  static constexpr float kCommandedRpm[2] = {15.0f, 100.0f};
  // Each target is the commanded RPM times 0.638: 15 x 0.638 = 9.57 and 100 x 0.638 = 63.8. The
  // two arrays pair up by index, so a new speed means changing both.
  static constexpr float kTargetRps[2] = {9.57f, 63.8f};
  static constexpr const char* kCsvPath = "./data/Orvane_kRotor_Insecticide_Voltage_Current_Test.csv";

  explicit KRotorInsecticideVoltageCurrentTest(ClockSource& clock = system_clock_source(),
                                               HealthCheckOutputs& outputs = default_health_check_outputs());

  void update_config(const veltrin::config::ConfigRef& config);
  void start_test(const veltrin::config::ConfigRef& config);
  void process_srm_high_speed_data(const HighSpeedSample& sample, const system_info_data& info);
  void process_srm_high_speed_data_pair(int row, const HighSpeedMeasurement& measurement);
  // Any thread: copies the log to the USB drive when it exists.
  bool export_csv(uint32_t serial_number);

  // Returns a reference to the live record, so its contents can change while the check runs; copy
  // it to keep a snapshot.
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record() const { return record_; }

  static const char* state_name(uint32_t state);
  static const char* stage_name(uint32_t stage);

 private:
  void finish_stage() override;
  void enter_state(CheckState state) override;
  void _csv_period_write() override;
  void _send_data_wanted_packet(bool on) override;
  void _planter_control_stop_test() override;
  bool post_gui_record() override;
  const char* stage_name_of(uint32_t stage) const override { return stage_name(stage); }
  bool stop_control_when_complete() const override { return true; }

  // Adds up to 3 x 1 s + 2 x (2 s + 5 s) = 17 s. A stage added to Stage has to be added here too.
  static constexpr int64_t total_us() { return 3 * kPreSpeedUs + 2 * (kSettleUs + kDataUs); }
  void next_stage(uint32_t stage);
  void _planter_control_start_or_continue_test(float rpm);
  void finish_run();
  void _process_results();
  void post_stop_event(const char* reason);
  void clear_gui_record();
  void free_speed_arrays();
  void _csv_clear();
  bool _csv_write_header();
  int csv_row_count() const;

  uint32_t num_rows_ = 0;
  // Value-initialised, so the rows start out disabled.
  std::array<bool, kCsvRows> row_enabled_{};
  int speed_index_ = 0;
  KRotorCsvStats csv_stats_{};
  HealthCheckCsvLog csv_log_;
  // Sized by kCsvRows and not by num_rows_, so kCsvRows is the bound for a row index.
  std::array<KRotorSpeedArrays, kCsvRows> speed_arrays_{};
  GuiKRotorInsecticideVoltageCurrentTestRecord record_{};
};
