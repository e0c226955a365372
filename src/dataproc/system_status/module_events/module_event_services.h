// What the handlers of module readiness, notifications, GPS, location and
// row-unit packets ask of the objects the data processing thread owns: the
// row status, peripheral information and seed-sensor checks of the status
// work, and the monitors, calibrations and senders of other subsystems.
// The thread implements it over its objects; tests record the calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Comm {
struct GpsFix;
}
namespace veltrin::event {
class ProcessedRowUnitDataEvent;
}
struct ProcessedRowUnitInput;
namespace ThreadComm {
struct DcRowUnitPacket;
struct DcBodyHeader;
struct DcIncabDataPacket;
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

  // The GPS monitor: its GPS record step (true: the date was set from the
  // GPS time, field-map logging must stop), its GPS state, a GPS time jump,
  // the calculated heading, the raw logging flag and the radar readings.
  virtual bool gps_monitor_on_gps_data(const Comm::GpsFix& fix) = 0;
  virtual void gps_monitor_on_gps_state(uint8_t gps_state) = 0;
  virtual void gps_monitor_on_time_jump() = 0;
  virtual void gps_monitor_set_heading(float heading) = 0;
  virtual void gps_monitor_set_logging(bool on) = 0;
  virtual void gps_monitor_on_radar_data(const ThreadComm::DcIncabDataPacket& packet) = 0;
  virtual void population_incab(const ThreadComm::DcIncabDataPacket& packet) = 0;

  // Mapping control packets: a value packet of type, and type 6 with a copy
  // of the planter location block.
  virtual void post_mapping_value(int32_t type, int32_t value) = 0;
  virtual void post_mapping_location(const uint8_t* location) = 0;
  // The data communication thread's field change 16 with the current selection.
  virtual void post_field_change() = 0;

  // Sidedress valve data, in the order the thread feeds it.
  virtual void update_lintrel_block(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void vr_drive_status_sv_data(const ThreadComm::DcBodyHeader& packet) = 0;
  // index 0: the Lintrel controller, 1: the sidedress controller.
  virtual void liquid_sv_data(int32_t index, const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void lintrel_orientation_check(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void liquid_motor_cal_sv_data(const ThreadComm::DcBodyHeader& packet) = 0;
  // The sidedress controller applies product.
  virtual bool sidedress_liquid_applying() = 0;
  virtual void set_sidedress_applying(bool applying) = 0;

  // Swath state.
  virtual void swath_monitor_update(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual int32_t lintrel_liquid_state() = 0;
  virtual void set_lintrel_liquid_swath(float swath) = 0;

  // Variable-rate state, in the order the thread feeds it.
  // Returns 1 when the drive status changed.
  virtual int32_t vr_drive_status_update(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void krotor_row_status_copy_rates(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void vr_gear_ratio_cal(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void liquid_vr_state(int32_t index, const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void kdose_flow_vr_state(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void population_clear_set_points(int32_t reason, int32_t value) = 0;
  virtual void swath_clutch_cal(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void lintrel_power_stability_wiring_checks(const ThreadComm::DcBodyHeader& packet) = 0;
  virtual void liquid_motor_cal_vr_state(const ThreadComm::DcBodyHeader& packet) = 0;

  // Lift inputs: GUI packet 62 when they changed, and the field summary's
  // lift step (it counts the end of a pass).
  virtual void send_lift_state_if_changed() = 0;
  virtual void field_summary_lift_step() = 0;

  // Row-unit data, in the order the thread feeds it.
  virtual void process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet, int64_t now_us) = 0;
  virtual void update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void update_row_unit_readings(const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void liquid_row_unit_data(int32_t index, const ThreadComm::DcRowUnitPacket& packet) = 0;
  // The variable-rate control's status byte.
  virtual uint8_t vr_status_byte() = 0;
  virtual void down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket& packet, bool seeding) = 0;
  virtual bool processed_data_wanted() = 0;
  // The figures of the blocks just updated; valid until the next call.
  virtual ProcessedRowUnitInput processed_row_unit_input(uint64_t time_usec) = 0;
  // Hands the event to the bus's subscribers when the bus is enabled.
  virtual void publish_row_unit_event(std::shared_ptr<veltrin::event::ProcessedRowUnitDataEvent> event) = 0;
  virtual int32_t planter_num_rows() = 0;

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
  // GUI packet 59 with a chunk of raw receiver text.
  virtual void post_gui_raw_gps(std::string text, int32_t end) = 0;
  // The one-time notice of a break in the module chain: the 440-byte table.
  virtual void report_daisy_chain_break(const uint8_t* table) = 0;
};
