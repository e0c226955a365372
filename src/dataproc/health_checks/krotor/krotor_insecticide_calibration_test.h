// The kRotor insecticide calibration test: the insecticide drives of the
// selected rows at 100 RPM for a fixed time while the dispensed product is
// caught and weighed; every selected row must answer the speed data
// requests. The answers of every row go to a CSV line once a second.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/health_checks/health_check_csv.h"
#include "dataproc/health_checks/high_speed_sample.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

namespace veltrin::config {
class ConfigRef;
}  // namespace veltrin::config
struct system_info_data;

class KRotorInsecticideCalibrationTest {
 public:
  enum State : uint32_t {
    IDLE_STATE,  // "IDLE"
    WAITING_FOR_AUTOLOAD,
    ACTIVE,
    COMPLETE,
    STOPPED_MASTER_PLANT_OFF,
    STOPPED_USER,
    STOPPED_ERROR,
    STOPPED_UNKNOWN,
  };
  static constexpr int32_t kCode = 21;
  static constexpr float kRpm = 100.0f;
  static constexpr float kRps = 63.8f;
  static constexpr int64_t kLowFlowDurationUs = 100'000'000;
  static constexpr int64_t kDurationUs = 45'000'000;
  static constexpr const char* kCsvPath = "./data/Orvane_kRotor_Insecticide_Calibration_Test.csv";

  static const char* state_name(uint32_t state);

  explicit KRotorInsecticideCalibrationTest(ClockSource& clock = system_clock_source(),
                                            HealthCheckOutputs& outputs = default_health_check_outputs());
  KRotorInsecticideCalibrationTest(const KRotorInsecticideCalibrationTest&) = delete;
  KRotorInsecticideCalibrationTest& operator=(const KRotorInsecticideCalibrationTest&) = delete;

  // rows: one byte per row, nonzero when selected.
  void start_test(const veltrin::config::ConfigRef& config, std::span<const uint8_t, kGuiKRotorRows> rows);
  void stop_test();
  // The 50 ms tick.
  void update_state(uint8_t switches, const system_info_data& info);
  void process_srm_high_speed_data(const HighSpeedSample& sample, const system_info_data& info);

  uint32_t state() const { return record_.state; }
  const KRotorInsecticideCalibrationRecord& record() const { return record_; }

 private:
  bool logging() const;
  bool forced() const;
  void initialise_record();
  std::string selected_rows_text() const;
  // The highest selected row's number: the CSV's row columns.
  int csv_columns() const;
  void _update_state();
  void act_on_state_change(int64_t now);
  void finish_run();
  void pace_gui(int64_t now);
  void _process_results();
  void _csv_write_header();
  void _csv_write_periodic_data();
  void _planter_control_start_or_continue_test(float rpm);
  void _planter_control_stop_test();
  void _send_data_wanted_packet(bool on);

  ClockSource& clock_;
  HealthCheckOutputs& outputs_;
  KRotorInsecticideCalibrationRecord record_{};
  HealthCheckCsvLog csv_;
  bool switches_ok_ = false;
  uint32_t stop_reason_ = STOPPED_ERROR;
  uint32_t acted_state_ = IDLE_STATE;
  int64_t end_us_ = 0;
  int64_t next_csv_us_ = 0;
  int64_t next_request_us_ = 0;
  int64_t last_gui_us_ = 0;
  bool gui_due_ = false;
  bool gui_urgent_ = false;
  bool control_running_ = false;
};
