// What the data processing commands change in the thread's record
// (CommandState) and everything they ask of the objects and threads around
// it (CommandServices, one method per operation). The thread implements the
// services over the real objects; tests record the calls.
#pragma once

#include <glib.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dataproc/commands/gyro_offset.h"
#include "thread_comm/queue_packet.h"

struct DisplayConfig;
struct GyroAccelTestRow;

namespace ThreadComm {
struct ConfigData;
}  // namespace ThreadComm

namespace veltrin::config {
class ConfigRef;
}  // namespace veltrin::config

namespace veltrin::event {
class EventObject;
}  // namespace veltrin::event

namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
}  // namespace veltrin::protobuf

// The members of the thread's record that the commands set; the cycle acts
// on the flags later in the same cycle.
struct CommandState {
  int32_t system_mode = 0;  // read only
  int32_t comm_reset_pending = 0;
  int32_t field_changed = 0;
  int32_t reset_all_pending = 1;
  int32_t tk_reset_pending = 0;
  int32_t field_map_restart_request = 1;
  int32_t config_received = 0;
  int32_t demo_mode_copy = 0;
  std::string current_field_number;
  GyroOffset gyro_offset;
};

// The health checks and tests the commands start, stop and configure.
enum class CheckObject {
  LintrelPowerTest,
  LintrelStabilityTest,
  LintrelWiringTest,
  LintrelManualSwathTest,
  LintrelOrientationTest,
  LintrelHydraulicMotorPurge,
  KalvornAirPurgeTest,
  KalvornAppliedForceTest,
  KalvornVoltageCurrentTest,
  KalvornAdvancedAppliedForceTest,
  KRotorVoltageCurrentTest,
  VelloxVoltageCurrentTest,
  KDoseQuickTest,
  KDosePumpCalibration,
  SystemVoltageCurrentTest,
  KRotorInsecticideVoltageCurrentTest,
  KRotorInsecticideCalibrationTest,
};

const char* check_object_name(CheckObject object);

// What a start hands the object besides the configuration (and the system
// information record, for the objects that read it).
struct CheckStart {
  std::vector<int32_t> values;
  // Float parameters after the int32 ones.
  std::vector<float> floats;
  // One flag per row, nonzero when selected.
  std::array<uint8_t, 54> rows{};
};

// The two liquid product monitors.
enum class LiquidProduct { Lintrel, Sidedress };

class CommandServices {
 public:
  virtual ~CommandServices() = default;

  // The program clock, and the thread's configuration copy and system
  // information as they are now.
  virtual int64_t now_us() = 0;
  virtual const ThreadComm::ConfigData& thread_config() = 0;
  virtual bool demo_mode() = 0;

  // Configuration and settings.
  virtual void set_thread_config(const veltrin::config::ConfigRef& config) = 0;
  virtual void reload_thread_config() = 0;
  virtual void load_demo_config(bool demo) = 0;
  // Copies the display settings into the thread's copy and returns it.
  virtual const DisplayConfig& copy_display_settings() = 0;
  virtual void publish_display_config() = 0;
  virtual void backlight_add_reading(float reading) = 0;
  virtual bool create_and_select_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection) = 0;
  virtual void memory_stats_log_set_enabled(bool on) = 0;

  // The system information record.
  virtual void system_info_set_system_mode(int32_t mode) = 0;
  virtual void system_info_set_demo_mode(int32_t on) = 0;
  // Sets the serial number, publishes the record and its event.
  virtual void system_info_set_serial_number(uint32_t serial_number) = 0;
  virtual void system_info_set_kv_serial_number(uint32_t serial_number) = 0;
  virtual void system_info_publish_event() = 0;

  // Events, the other threads and the GUI.
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
  // Takes a planter control inbox packet.
  virtual void post_planter_control(void* packet) = 0;
  virtual void post_comm_in(ThreadComm::CommInPacket* packet) = 0;
  virtual void post_gyro_offset_to_gui(const GyroOffsetStatus& record) = 0;
  virtual void post_popup(const std::string& text) = 0;
  virtual bool remote_display_serving() = 0;

  // The calibrations and live monitors.
  virtual void srm_events_reset() = 0;
  virtual void srm_events_clear_popup_once(int32_t code) = 0;
  virtual void srm_row_tracker_configure() = 0;
  virtual void swath_clutch_cal_configure(uint32_t seeds_per_revolution) = 0;
  virtual void swath_clutch_cal_start(uint32_t seeds_per_revolution) = 0;
  virtual void swath_clutch_cal_cancel() = 0;
  // Loads the delay histories and starts field monitoring.
  virtual void swath_clutch_cal_initialize() = 0;
  virtual void vr_gear_ratio_cal_start() = 0;
  virtual void vr_gear_ratio_cal_cancel() = 0;
  virtual void liquid_motor_cal_configure() = 0;
  virtual void liquid_motor_cal_start() = 0;
  virtual void liquid_motor_cal_cancel() = 0;
  virtual void population_update_set_point(bool initial) = 0;
  virtual void population_send_population(bool initial) = 0;
  virtual void population_reset_incab_switch_counter() = 0;
  virtual void population_acknowledge_alarm_row() = 0;
  virtual void kdose_flow_configure() = 0;
  virtual void kdose_flow_set_mode(int32_t product, uint32_t mode) = 0;
  virtual void kdose_flow_set_rate(int32_t section, int32_t product, float rate) = 0;
  virtual void kdose_flow_adjust_rate(int32_t section, int32_t product, float amount) = 0;
  virtual void manual_vr_set_vr_mode(uint32_t mode) = 0;
  virtual void manual_vr_set_hybrid_mode(uint32_t mode) = 0;
  virtual double manual_vr_get(int32_t section, int32_t tank) = 0;
  // send_gui: the GUI gets the drive state at once.
  virtual void manual_vr_set(int32_t section, int32_t tank, double rate, bool send_gui) = 0;
  virtual void manual_vr_adjust(int32_t section, int32_t tank, double amount) = 0;
  virtual void liquid_set_vr_mode(LiquidProduct product, uint32_t mode) = 0;
  virtual void liquid_set_manual_rate(LiquidProduct product, double rate) = 0;
  virtual void insecticide_set_mode(uint32_t mode) = 0;
  virtual void insecticide_set_rate(int32_t section, float rate) = 0;
  virtual void insecticide_adjust_rate(int32_t section, float amount) = 0;
  virtual void swath_control_set_mode(uint32_t mode) = 0;
  virtual void swath_control_set_section(int32_t section, bool planting) = 0;
  // Sections 0.. from the list (at most 54 values).
  virtual void swath_control_set_all_sections(std::span<const bool> planting) = 0;
  virtual void live_seed_data_start(int32_t row, int32_t option, int32_t kind, GAsyncQueue* queue) = 0;
  virtual void live_seed_data_stop(GAsyncQueue* queue) = 0;
  virtual std::string snapshot_take_text() = 0;

  // Field summary, counters and down force.
  virtual void field_summary_refresh_config() = 0;
  virtual void field_summary_set_config() = 0;
  // The uuid of the field the summary belongs to (empty before the first load).
  virtual std::string field_summary_uuid() = 0;
  virtual void counters_reset(int32_t counter) = 0;  // 0 counter A, 1 counter B
  virtual void counters_reset_unarchived() = 0;
  virtual void counters_reset_seed() = 0;
  virtual void counters_set_tank_level(int32_t index, double value) = 0;
  virtual void nimbrel_log_reset_service_counter(int32_t counter) = 0;  // 1 water separator, 2 compressor
  virtual void down_force_apply_config() = 0;
  virtual void down_force_enable(bool on) = 0;
  virtual void down_force_hold_request() = 0;
  virtual void down_force_set_zero_offsets() = 0;
  virtual void down_force_set_row_zero_offset(int32_t row, int32_t offset) = 0;
  virtual void down_force_stop_ignoring_row(int32_t row) = 0;
  // Stores the setup's last byte, re-reads the configuration, sends the setup.
  virtual void down_force_set_setup_byte(uint8_t value) = 0;
  // Asks the planter control module to run its command.
  virtual void send_cpm_exec_command(bool flag) = 0;
  virtual void hold_nearby_field_prompt(bool held) = 0;
  virtual void answer_nearby_field(int32_t button) = 0;
  virtual void down_force_notify_state(bool forced) = 0;
  virtual void down_force_health_check_start(int32_t kind, bool kalvorn) = 0;
  // Stopped state 4 at step 0, applied by the down-force control.
  virtual void down_force_health_check_stop() = 0;

  // The health checks and tests, with the thread's configuration.
  virtual void configure_check(CheckObject object) = 0;
  virtual void start_check(CheckObject object, const CheckStart& start) = 0;
  virtual void stop_check(CheckObject object) = 0;

  virtual void write_gyro_accel_csv(const GyroAccelTestRow& row) = 0;
  // The Kalvorn, kRotor and Vellox test logs copied to the drive's folder
  // of the display with that serial number; outcomes are not reported.
  virtual void export_test_logs(uint32_t serial_number) = 0;

  // The test stand's stored runs: false with the message when the
  // selected run is not deleted.
  virtual bool test_stand_delete_selected(std::string* message) = 0;
  virtual void test_stand_select_previous() = 0;
  virtual void test_stand_select_next() = 0;
  // The stand's run and shown run: false with the message (possibly empty)
  // when refused.
  virtual bool test_stand_start(std::string* message) = 0;
  virtual bool test_stand_stop(std::string* message) = 0;
  virtual bool test_stand_show_newest(std::string* message) = 0;
  virtual bool test_stand_show(int32_t test_number, std::string* message) = 0;
  // The stand's record and seed counts posted again, the pulse totals zeroed first when reset.
  virtual void test_stand_publish(bool reset) = 0;
  // One column of the shown stored run written; false when refused.
  virtual bool test_stand_update_field(const std::string& column, const std::string& value) = 0;
  // The whole test log deleted; false with the message (possibly empty)
  // when refused.
  virtual bool test_stand_clear_log(int32_t display_serial, int32_t display_version, std::string* message) = 0;
  // Takes down the popup of that key, shown or still queued.
  virtual void withdraw_popup(int32_t group, int32_t number) = 0;
};
