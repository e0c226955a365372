// What the handlers of module readiness, notifications, GPS, location and
// row-unit packets ask of the objects the data processing thread owns: the
// row status, peripheral information and seed-sensor checks of the status
// work, and the monitors, calibrations and senders of other subsystems.
// The thread implements it over its objects; tests record the calls.
#pragma once

#include <cstdint>
#include <string>

namespace ThreadComm {
struct DcSrmForceTestResponsePacket;
struct DcSrmAirPurgeTestResponsePacket;
struct DcSrmVoltageCurrentTestResponsePacket;
struct DcSrmHighSpeedDataPacket;
struct DcSrmFlowReducerPacket;
struct DcSrmBlowerControlPacket;
struct DcDugVersionsPacket;
}  // namespace ThreadComm

class ModuleEventServices {
 public:
  virtual ~ModuleEventServices() = default;

  // Seed monitoring is on (the recorded-data lookup is off).
  virtual bool seed_monitoring() = 0;
  // The planter's down-force system is Kalvorn.
  virtual bool kalvorn_down_force() = 0;

  // Row status from the 54 row codes (signed bytes) of source 0 (connector)
  // or 1 (SRM).
  virtual void process_system_info_row_status(int32_t source, const uint8_t* codes) = 0;
  virtual void clear_row_statistics() = 0;
  // field_map_stop is set when an update starts.
  virtual void notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, int32_t glimora) = 0;
  // The four connector status bytes.
  virtual void process_tk_info(const uint8_t* status) = 0;
  virtual void reset_peripheral_info() = 0;
  // The 54 seed-sensor flags of the ready report.
  virtual void check_srm_seed_sensor_config(const uint8_t* rows) = 0;

  virtual void down_force_config_step(int32_t step) = 0;
  virtual void population_update_set_point(int32_t reason) = 0;
  virtual void population_send(int32_t reason) = 0;
  virtual void live_seed_reset() = 0;
  virtual void srm_events_record(int32_t argument, int32_t second_argument) = 0;
  // which: 1 to 3, the SRM event handler's per-SRM events.
  virtual void srm_events_raise(int32_t which, int32_t srm) = 0;
  virtual void test_stand_shutdown_notice(int32_t code) = 0;
  virtual void test_stand_ready() = 0;

  // The health-check tests' responses, each a copy of the packet.
  virtual void kalvorn_advanced_applied_force_response(ThreadComm::DcSrmForceTestResponsePacket packet) = 0;
  virtual void kalvorn_air_purge_response(ThreadComm::DcSrmAirPurgeTestResponsePacket packet) = 0;
  virtual void kalvorn_applied_force_response(ThreadComm::DcSrmForceTestResponsePacket packet) = 0;
  virtual void kalvorn_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) = 0;
  virtual void system_srm_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) = 0;
  virtual void krotor_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) = 0;
  virtual void vellox_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) = 0;
  virtual void system_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) = 0;
  virtual void krotor_insecticide_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) = 0;
  virtual void krotor_insecticide_calibration_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) = 0;
  // GUI packet 84 with the gyro offset record.
  virtual void post_gyro_offset() = 0;

  // The module diagnostics block's readings.
  virtual void update_flow_reducer_reading(const ThreadComm::DcSrmFlowReducerPacket& packet) = 0;
  virtual void update_blower_reading(const ThreadComm::DcSrmBlowerControlPacket& packet) = 0;
  // The gateway's versions into the system information.
  virtual void store_dug_versions(const ThreadComm::DcDugVersionsPacket& packet) = 0;
  // GUI packet 59 with a piece of raw receiver text.
  virtual void post_gui_raw_gps(std::string text, int32_t end) = 0;
  // The one-time notice of a break in the module chain: the 440-byte table.
  virtual void report_daisy_chain_break(const uint8_t* table) = 0;
};
