// The module event handlers' services over the thread's own objects and
// the system status objects. Where the other subsystem's object does not
// have the operation yet, the call does nothing.
#pragma once

#include "dataproc/system_status/module_events/module_event_services.h"

struct DataProcParts;
class LiquidRateControl;
class SystemStatus;
class ReplayServices;
class PeriodicServices;

class ThreadModuleEventServices final : public ModuleEventServices {
 public:
  // The replay's and periodic tasks' services lend their block updates,
  // lift-state sender, gyro offset block and down-force check.
  ThreadModuleEventServices(DataProcParts& parts, SystemStatus& status, ReplayServices& replay,
                            PeriodicServices& periodic)
      : parts_(parts), status_(status), replay_(replay), periodic_(periodic) {}

  bool seed_monitoring() override;
  bool kalvorn_down_force() override;

  void process_system_info_row_status(int32_t source, const uint8_t* codes) override;
  void clear_row_statistics() override;
  void notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, int32_t glimora) override;
  void process_tk_info(const uint8_t* status) override;
  void reset_peripheral_info() override;
  void check_srm_seed_sensor_config(const uint8_t* rows) override;

  // The down-force control sends its settings when configured and enabled;
  // readiness adds nothing to them.
  void down_force_config_step(int32_t) override {}
  void population_update_set_point(int32_t reason) override;
  void population_send(int32_t reason) override;
  void live_seed_reset() override;
  void srm_events_record(int32_t srm, int32_t cause) override;
  void srm_events_raise(int32_t which, int32_t srm) override;
  void test_stand_shutdown_notice(int32_t code) override;
  void test_stand_ready() override;

  bool gps_monitor_on_gps_data(const Comm::GpsFix& fix) override;
  void gps_monitor_on_gps_state(uint8_t gps_state) override;
  void gps_monitor_on_time_jump() override;
  void gps_monitor_set_heading(float heading) override;
  void gps_monitor_set_logging(bool on) override;
  void gps_monitor_on_radar_data(const ThreadComm::DcIncabDataPacket& packet) override;
  void population_incab(const ThreadComm::DcIncabDataPacket& packet) override;

  void post_mapping_value(int32_t type, int32_t value) override;
  void post_mapping_location(const uint8_t* location) override;
  void post_field_change() override;

  void update_lintrel_block(const ThreadComm::DcBodyHeader& packet) override;
  void vr_drive_status_sv_data(const ThreadComm::DcBodyHeader& packet) override;
  void liquid_sv_data(int32_t index, const ThreadComm::DcBodyHeader& packet) override;
  void lintrel_orientation_check(const ThreadComm::DcBodyHeader& packet) override;
  void liquid_motor_cal_sv_data(const ThreadComm::DcBodyHeader& packet) override;
  bool sidedress_liquid_applying() override;
  void set_sidedress_applying(bool applying) override;

  void swath_monitor_update(const ThreadComm::DcBodyHeader& packet) override;
  int32_t lintrel_liquid_state() override;
  void set_lintrel_liquid_swath(float swath) override;

  int32_t vr_drive_status_update(const ThreadComm::DcBodyHeader& packet) override;
  void krotor_row_status_copy_rates(const ThreadComm::DcBodyHeader& packet) override;
  void vr_gear_ratio_cal(const ThreadComm::DcBodyHeader& packet) override;
  void liquid_vr_state(int32_t index, const ThreadComm::DcBodyHeader& packet) override;
  void kdose_flow_vr_state(const ThreadComm::DcBodyHeader& packet) override;
  void population_clear_set_points(int32_t keep, int32_t new_window) override;
  void swath_clutch_cal(const ThreadComm::DcBodyHeader& packet) override;
  void lintrel_power_stability_wiring_checks(const ThreadComm::DcBodyHeader& packet) override;
  void liquid_motor_cal_vr_state(const ThreadComm::DcBodyHeader& packet) override;

  void send_lift_state_if_changed() override;
  void field_summary_lift_step() override;

  void process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet, int64_t now_us) override;
  void update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet) override;
  void update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet) override;
  void update_row_unit_readings(const ThreadComm::DcRowUnitPacket& packet) override;
  void liquid_row_unit_data(int32_t index, const ThreadComm::DcRowUnitPacket& packet) override;
  uint8_t vr_status_byte() override;
  void down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket& packet, bool seeding) override;
  bool processed_data_wanted() override;
  // No row figures are kept for the message yet: the time and row count only.
  ProcessedRowUnitInput processed_row_unit_input(uint64_t time_usec) override;
  void publish_row_unit_event(std::shared_ptr<veltrin::event::ProcessedRowUnitDataEvent> event) override;
  int32_t planter_num_rows() override;

  void kalvorn_advanced_applied_force_response(ThreadComm::DcSrmForceTestResponsePacket packet) override;
  void kalvorn_air_purge_response(ThreadComm::DcSrmAirPurgeTestResponsePacket packet) override;
  void kalvorn_applied_force_response(ThreadComm::DcSrmForceTestResponsePacket packet) override;
  void kalvorn_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) override;
  void system_srm_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) override;
  void krotor_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override;
  void vellox_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override;
  void system_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override;
  void krotor_insecticide_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override;
  void krotor_insecticide_calibration_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override;
  void post_gyro_offset() override;

  void update_flow_reducer_reading(const ThreadComm::DcSrmFlowReducerPacket& packet) override;
  void update_blower_reading(const ThreadComm::DcSrmBlowerControlPacket& packet) override;
  void store_dug_versions(const ThreadComm::DcDugVersionsPacket& packet) override;
  void post_gui_raw_gps(std::string text, int32_t end) override;
  void report_daisy_chain_break(const uint8_t* table) override;

 private:
  LiquidRateControl& liquid_control(int32_t index);
  DataProcParts& parts_;
  SystemStatus& status_;
  ReplayServices& replay_;
  PeriodicServices& periodic_;
};
