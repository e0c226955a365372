// The data processing commands' services over the thread's record, its
// own objects and the program's configuration, GUI and inboxes.
#pragma once

#include "dataproc/commands/command_services.h"
#include "dataproc/health_checks/kdose_product_view.h"
#include "dataproc/monitors/seed_sensing/live_seed_monitors.h"

struct DataProcParts;
class LiquidRateControl;
class SystemStatus;

class ThreadCommandServices final : public CommandServices {
 public:
  ThreadCommandServices(DataProcParts& parts, SystemStatus& status) : parts_(parts), status_(status) {}

  int64_t now_us() override;
  const ThreadComm::ConfigData& thread_config() override;
  bool demo_mode() override;

  void set_thread_config(const veltrin::config::ConfigRef& config) override;
  void reload_thread_config() override;
  void load_demo_config(bool demo) override;
  const DisplayConfig& copy_display_settings() override;
  void publish_display_config() override;
  void backlight_add_reading(float reading) override;
  bool create_and_select_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection) override;
  void memory_stats_log_set_enabled(bool on) override;

  void system_info_set_system_mode(int32_t mode) override;
  void system_info_set_demo_mode(int32_t on) override;
  void system_info_set_serial_number(uint32_t serial_number) override;
  void system_info_set_kv_serial_number(uint32_t serial_number) override;
  void system_info_publish_event() override;

  void publish(std::shared_ptr<veltrin::event::EventObject> event) override;
  void post_planter_control(void* packet) override;
  void post_comm_in(ThreadComm::CommInPacket* packet) override;
  void post_gyro_offset_to_gui(const GyroOffsetStatus& record) override;
  void post_popup(const std::string& text) override;
  bool remote_display_serving() override;

  void srm_events_reset() override;
  void srm_events_clear_popup_once(int32_t code) override;
  void srm_row_tracker_configure() override;
  void swath_clutch_cal_configure(uint32_t seeds_per_revolution) override;
  void swath_clutch_cal_start(uint32_t seeds_per_revolution) override;
  void swath_clutch_cal_cancel() override;
  void swath_clutch_cal_initialize() override;
  void vr_gear_ratio_cal_start() override;
  void vr_gear_ratio_cal_cancel() override;
  void liquid_motor_cal_configure() override;
  void liquid_motor_cal_start() override;
  void liquid_motor_cal_cancel() override;
  // The population monitor's set point and population figures.
  void population_update_set_point(bool initial) override;
  void population_send_population(bool initial) override;
  // The cab control monitor's change counts.
  void population_reset_incab_switch_counter() override;
  void population_acknowledge_alarm_row() override;
  void kdose_flow_configure() override;
  void kdose_flow_set_mode(int32_t product, uint32_t mode) override;
  void kdose_flow_set_rate(int32_t section, int32_t product, float rate) override;
  void kdose_flow_adjust_rate(int32_t section, int32_t product, float amount) override;
  void manual_vr_set_vr_mode(uint32_t mode) override;
  void manual_vr_set_hybrid_mode(uint32_t mode) override;
  double manual_vr_get(int32_t section, int32_t tank) override;
  void manual_vr_set(int32_t section, int32_t tank, double rate, bool send_gui) override;
  void manual_vr_adjust(int32_t section, int32_t tank, double amount) override;
  void liquid_set_vr_mode(LiquidProduct product, uint32_t mode) override;
  void liquid_set_manual_rate(LiquidProduct product, double rate) override;
  void insecticide_set_mode(uint32_t mode) override;
  void insecticide_set_rate(int32_t section, float rate) override;
  void insecticide_adjust_rate(int32_t section, float amount) override;
  void swath_control_set_mode(uint32_t mode) override;
  void swath_control_set_section(int32_t section, bool planting) override;
  void swath_control_set_all_sections(std::span<const bool> planting) override;
  void live_seed_data_start(int32_t row, int32_t option, int32_t kind, GAsyncQueue* queue) override;
  void live_seed_data_stop(GAsyncQueue* queue) override;
  std::string snapshot_take_text() override;

  void field_summary_refresh_config() override;
  void field_summary_set_config() override;
  std::string field_summary_uuid() override;
  void counters_reset(int32_t counter) override;
  void counters_reset_unarchived() override;
  void counters_reset_seed() override;
  void counters_set_tank_level(int32_t index, double value) override;
  void nimbrel_log_reset_service_counter(int32_t counter) override;
  void down_force_apply_config() override;
  void down_force_enable(bool on) override;
  // The down-force control's settings and requests.
  void down_force_hold_request() override;
  void down_force_set_zero_offsets() override;
  void down_force_set_row_zero_offset(int32_t row, int32_t offset) override;
  void down_force_stop_ignoring_row(int32_t row) override;
  void down_force_set_setup_byte(uint8_t value) override;
  void send_cpm_exec_command(bool flag) override;
  void hold_nearby_field_prompt(bool held) override;
  void answer_nearby_field(int32_t button) override;
  void down_force_notify_state(bool forced) override;
  void down_force_health_check_start(int32_t kind, bool kalvorn) override;
  void down_force_health_check_stop() override;

  void configure_check(CheckObject object) override;
  void start_check(CheckObject object, const CheckStart& start) override;
  void stop_check(CheckObject object) override;

  void write_gyro_accel_csv(const GyroAccelTestRow& row) override;
  void export_test_logs(uint32_t serial_number) override;

  bool test_stand_delete_selected(std::string* message) override;
  void test_stand_select_previous() override;
  void test_stand_select_next() override;
  bool test_stand_start(std::string* message) override;
  bool test_stand_stop(std::string* message) override;
  bool test_stand_show_newest(std::string* message) override;
  bool test_stand_show(int32_t test_number, std::string* message) override;
  void test_stand_publish(bool reset) override;
  bool test_stand_update_field(const std::string& column, const std::string& value) override;
  bool test_stand_clear_log(int32_t display_serial, int32_t display_version, std::string* message) override;
  void withdraw_popup(int32_t group, int32_t number) override;

 private:
  // The kDose products' records and the system record, for the kDose checks.
  KDoseProductView kdose_view();
  LiveSeedInputs live_seed_inputs() const;
  LiquidRateControl& liquid_control(LiquidProduct product);

  DataProcParts& parts_;
  SystemStatus& status_;
};
