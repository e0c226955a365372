// What the health-check tests send out: planter-control packets, the
// row modules' high-speed data requests, GUI records, system events and
// completion times. Every post returns false when its packet could not
// be allocated; nothing was sent then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct PlanterControlStartCalPacket;

// The fields of the configuration's health-check completion times.
enum class HealthCheckTimestamp {
  Krotor,
  KrotorNoload,
  KrotorInsecticide,
  Lintrel,
  Kalvorn,
  KalvornAppliedForce,
  KalvornAdvanced,
  KalvornAirpurge,
  Vellox,
  System,
  KDose,
};

// The row modules' Kalvorn test command: its sub-command and seven bytes
// (id, enable, pressure, then three times or counts).
struct KalvornTestCommand {
  int32_t sub_command = 0;
  uint8_t id = 0;
  uint8_t enable = 0;
  uint16_t pressure = 0;
  uint8_t first = 0;
  uint8_t second = 0;
  uint8_t third = 0;
  bool operator==(const KalvornTestCommand&) const = default;
};

class HealthCheckOutputs {
 public:
  virtual ~HealthCheckOutputs() = default;

  virtual bool post_start_cal_or_test(const PlanterControlStartCalPacket& packet) = 0;
  virtual bool post_stop_cal_or_test(int32_t code) = 0;
  // Any other planter-control packet, copied whole.
  virtual bool post_planter_control(const void* packet, std::size_t size) = 0;
  virtual bool post_high_speed_data_request(uint16_t device_mask, uint16_t field_bits) = 0;
  virtual bool post_kalvorn_test(const KalvornTestCommand& command) = 0;
  // The packet is the type, then the record's bytes.
  virtual bool post_gui_record(int32_t type, const void* record, std::size_t size) = 0;
  // The packet is the type, a zero word, then the record's bytes.
  virtual bool post_gui_record_after_zero_word(int32_t type, const void* record, std::size_t size) = 0;
  // The row module's kDose pump PWM override: on at percent, or off.
  virtual bool post_kdose_pump_pwm_override(bool enabled, uint8_t percent) = 0;
  // Component 0, active, no popup.
  virtual void post_event(int32_t code, const std::string& text) = 0;
  // Sets the field through one change set, committed when it is let go.
  virtual void commit_timestamp(HealthCheckTimestamp field, uint32_t seconds) = 0;
  // The Vellox belts' minimum ground speed (mph), through one change set.
  virtual void commit_vellox_ground_speed_min(float speed) = 0;
};

// The program's inboxes, event log and configuration.
HealthCheckOutputs& default_health_check_outputs();
