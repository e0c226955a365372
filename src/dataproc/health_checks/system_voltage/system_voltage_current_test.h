// The system voltage/current health check: in one run, tank by tank, the
// kRotor drives turn and the Vellox belts run while the row modules stream
// their supply voltage and the Kalvorn row modules run their own voltage
// test; every device of every row and every Kalvorn position is judged
// against the supply-voltage limits, and every 500 ms period goes to a
// CSV log.
#pragma once

#include <cstdint>
#include <string>

#include "config/change_set/config_ref.h"
#include "dataproc/health_checks/high_speed_sample.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_log.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_results.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_test_records.h"
#include "platform/clock_source.h"

class SystemVoltageCurrentTest final : public StagedHealthCheck {
 public:
  enum Stage : uint32_t { kPreSpeed, kSettle, kData, kPostData };

  static constexpr int32_t kCode = 19;
  static constexpr uint8_t kTank1Device = 9;
  static constexpr uint8_t kTank2Device = 10;
  static constexpr uint8_t kVelloxDevice = 12;
  static constexpr int64_t kPreSpeedUs = 1'000'000;
  static constexpr int64_t kSettleUs = 2'000'000;
  static constexpr int64_t kPostDataUs = 1'000'000;
  static constexpr float kVelloxSpeedMph = 10.0f;
  static constexpr uint32_t kKRotorSpeedRps = 80;
  static constexpr uint16_t kKalvornPressure = 3100;
  static constexpr int64_t kCsvPeriodUs = 500'000;
  static constexpr const char* kCsvPath = "./data/Orvane_System_Voltage_Current_Test.csv";

  explicit SystemVoltageCurrentTest(ClockSource& clock = system_clock_source(),
                                    HealthCheckOutputs& outputs = default_health_check_outputs());

  // The record's state numbers and the stage numbers.
  static const char* state_name(uint32_t state);
  static const char* stage_name(uint32_t stage);

  const GuiSystemVoltageCurrentTestRecord& record() const { return record_; }

  void update_config(const veltrin::config::ConfigRef& config);
  void start_test(const veltrin::config::ConfigRef& config, const system_info_data& info);
  // The tick: also takes the module network's row tables for the results.
  void update_state(uint8_t switches, const system_info_data& info);
  void process_srm_high_speed_data(const HighSpeedSample& sample, const system_info_data& info);
  void process_srm_voltage_current_response(const ThreadComm::DcSrmVoltageCurrentTestResponsePacket& packet);
  // Any thread: copies the log to the USB drive; true without a log.
  bool export_csv(uint32_t serial_number);

 private:
  void finish_stage() override;
  void enter_state(CheckState state) override;
  void _csv_period_write() override;
  void _send_data_wanted_packet(bool on) override;
  void _planter_control_stop_test() override;
  bool post_gui_record() override;
  const char* stage_name_of(uint32_t stage) const override { return stage_name(stage); }
  bool stop_control_when_complete() const override { return true; }
  SwitchEvaluation evaluate_switches(uint8_t switches, const system_info_data& info) const override;
  const char* switches_lost_trace() const override { return "switches released during test"; }
  bool traces_next_request_first() const override { return true; }

  int64_t data_us() const;
  int64_t stage_duration_us(uint32_t stage) const;
  // Moves to stage and schedules its first period 500 ms into it.
  void next_stage(uint32_t stage);
  // Traces the end of the stage left with the next period's time.
  void trace_finishing(uint32_t finished) const;
  void take_layout(const system_info_data& info);
  void process_srm_high_speed_data_pair(int row, int tank_slot, uint8_t device, const HighSpeedMeasurement& field);
  void _compute_results();
  // tank -1: both tanks.
  void _planter_control_start_or_continue_test(int tank, float speed_mph, uint32_t rps);
  void _send_high_speed_data_wanted_packet(bool on);
  void _send_kalvorn_testing_packet(bool on);
  void _csv_clear();
  bool _csv_write_header();
  void post_stop_event(const char* reason);

  veltrin::config::ConfigRef config_;
  SystemRunLayout layout_;
  HealthCheckCsvLog csv_log_;
  SystemCsvStats csv_stats_{};
  GuiSystemVoltageCurrentTestRecord record_{};
};
