#include "dataproc/thread/adapters/command_adapter.h"

#include <algorithm>
#include <array>

#include "companion/remote_display.h"
#include "config/cff/operations/cff_field_ops.h"
#include "config/change_set/config_ref.h"
#include "config/display/display_config.h"
#include "config_manager/backlight.h"
#include "config_manager/config_data.h"
#include "config_manager/config_manager.h"
#include "config_manager/demo_config.h"
#include "dataproc/commands/gyro_accel_csv.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/module_blocks/cpm_blocks.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/field_prompts/nearby_field_prompt_state.h"
#include "dataproc/system_status/system_status.h"
#include "dataproc/test_stand/test_stand.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "fieldmap/usb_drive.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

int64_t ThreadCommandServices::now_us() { return parts_.clock.monotonic_us(); }
const ThreadComm::ConfigData& ThreadCommandServices::thread_config() { return parts_.record.config; }
bool ThreadCommandServices::demo_mode() { return system_info().demo_mode(); }

void ThreadCommandServices::set_thread_config(const veltrin::config::ConfigRef& config) {
  ThreadComm::DUConfigManagerImpl::instance()->set_thread_config(config);
}

void ThreadCommandServices::reload_thread_config() { ThreadComm::fill_config_data(&parts_.record.config); }
void ThreadCommandServices::load_demo_config(bool demo) { ThreadComm::load_demo_config(demo); }

const DisplayConfig& ThreadCommandServices::copy_display_settings() {
  get_display_config(&parts_.record.display_settings);
  return parts_.record.display_settings;
}

void ThreadCommandServices::publish_display_config() { ThreadComm::publish_display_config_event(); }
void ThreadCommandServices::backlight_add_reading(float reading) {
  ThreadComm::update_backlight(nullptr, false, reading);
}

bool ThreadCommandServices::create_and_select_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection) {
  return FieldConfig::add_single_and_select(selection) != 0;
}

void ThreadCommandServices::memory_stats_log_set_enabled(bool on) { parts_.performance.set_memory_stats_enabled(on); }

void ThreadCommandServices::system_info_set_system_mode(int32_t mode) { system_info().set_system_mode(mode); }
void ThreadCommandServices::system_info_set_demo_mode(int32_t on) { system_info().set_demo_mode(on); }

void ThreadCommandServices::system_info_set_serial_number(uint32_t serial_number) {
  system_info().serial_number = serial_number;
  system_info().publish();
  system_info().publish_event();
}

void ThreadCommandServices::system_info_set_kv_serial_number(uint32_t serial_number) {
  system_info().set_kv_serial_number(serial_number);
}

void ThreadCommandServices::system_info_publish_event() { system_info().publish_event(); }

void ThreadCommandServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  DataProcParts::publish(std::move(event));
}

void ThreadCommandServices::post_planter_control(void* packet) { ThreadComm::planter_control_in_post(packet); }
void ThreadCommandServices::post_comm_in(ThreadComm::CommInPacket* packet) { ThreadComm::post_comm_in(packet); }

void ThreadCommandServices::post_gyro_offset_to_gui(const GyroOffsetStatus& record) {
  post_gui_block(GUI_DATA_IN_GYRO_OFFSET, record);
}

void ThreadCommandServices::post_popup(const std::string& text) {
  Gui::Popup popup;
  popup.set_text(text.c_str());
  popup.post();
}

bool ThreadCommandServices::remote_display_serving() { return display_sharing_is_enabled(); }

void ThreadCommandServices::srm_events_reset() { parts_.objects.srm_events.reset(); }
void ThreadCommandServices::srm_events_clear_popup_once(int32_t code) { parts_.objects.srm_events.clear_popup_once(code); }
void ThreadCommandServices::srm_row_tracker_configure() { parts_.objects.srm_row_tracker.configure(parts_.config()); }

void ThreadCommandServices::swath_clutch_cal_configure(uint32_t seeds_per_revolution) {
  parts_.objects.glimora_prep_status.configure(parts_.config().config());
  parts_.objects.swath_clutch_cal.set_config(parts_.config(), static_cast<int>(seeds_per_revolution));
}

void ThreadCommandServices::swath_clutch_cal_start(uint32_t seeds_per_revolution) {
  parts_.objects.swath_clutch_cal.start_calibration(parts_.config(), static_cast<int>(seeds_per_revolution),
                                                    parts_.electric_drives() || system_info().lnm1_active != 0);
}

void ThreadCommandServices::swath_clutch_cal_cancel() { parts_.objects.swath_clutch_cal.cancel_calibration(); }
void ThreadCommandServices::swath_clutch_cal_initialize() { parts_.objects.swath_clutch_cal.initialize(); }
void ThreadCommandServices::vr_gear_ratio_cal_start() {
  parts_.objects.vr_gear_ratio_cal.start_calibration(parts_.config(),
                                                     gear_ratio_system(parts_.planter(), system_info()));
}
void ThreadCommandServices::vr_gear_ratio_cal_cancel() { parts_.objects.vr_gear_ratio_cal.cancel_calibration(); }
void ThreadCommandServices::liquid_motor_cal_configure() {
  parts_.objects.liquid_motor_cal.set_config(parts_.config());
}
void ThreadCommandServices::liquid_motor_cal_start() {
  parts_.objects.liquid_motor_cal.start(parts_.config(), system_info().lnm1_active != 0);
}
void ThreadCommandServices::liquid_motor_cal_cancel() { parts_.objects.liquid_motor_cal.cancel(); }

void ThreadCommandServices::population_update_set_point(bool initial) {
  parts_.objects.population_monitor.population_send_mp_thresholds(parts_.population_context(now_us()), initial);
}
void ThreadCommandServices::population_send_population(bool initial) {
  parts_.objects.population_monitor.population_send_set_points(parts_.population_context(now_us()), initial);
}
void ThreadCommandServices::population_acknowledge_alarm_row() {
  parts_.objects.population_monitor.population_mute_failed_row();
}

void ThreadCommandServices::population_reset_incab_switch_counter() {
  parts_.objects.cab_control_monitor.incab_transitions_clear(now_us());
}

void ThreadCommandServices::kdose_flow_configure() {
  parts_.objects.kdose_flow.configure(parts_.config(), system_info(), now_us());
  kdose_flow_baseline_configure(parts_.objects.kdose_flow_baseline, parts_.config().config());
}
void ThreadCommandServices::kdose_flow_set_mode(int32_t product, uint32_t mode) {
  parts_.objects.kdose_flow.set_mode(parts_.config(), product, static_cast<int>(mode), now_us());
}
void ThreadCommandServices::kdose_flow_set_rate(int32_t section, int32_t product, float rate) {
  parts_.objects.kdose_flow.set_rate(parts_.config(), section, product, rate, now_us());
}
void ThreadCommandServices::kdose_flow_adjust_rate(int32_t section, int32_t product, float amount) {
  parts_.objects.kdose_flow.adjust_rate(parts_.config(), section, product, amount, now_us());
}

void ThreadCommandServices::manual_vr_set_vr_mode(uint32_t mode) {
  parts_.objects.manual_vr.mode(static_cast<int32_t>(mode), parts_.planter(), now_us());
}
void ThreadCommandServices::manual_vr_set_hybrid_mode(uint32_t mode) {
  const int64_t now = now_us();
  auto* packet = static_cast<PlanterControlTimedModePacket*>(
      ThreadComm::planter_control_in_alloc(sizeof(PlanterControlTimedModePacket)));
  const PlanterControlStamp stamp = planter_control_stamp(now);
  *packet = PlanterControlTimedModePacket{PLANTER_CONTROL_IN_HYBRID_CONTROL_MODE, stamp.seconds, stamp.microseconds,
                                          static_cast<int32_t>(mode)};
  ThreadComm::planter_control_in_post(packet);
}
double ThreadCommandServices::manual_vr_get(int32_t section, int32_t tank) {
  return parts_.objects.manual_vr.get(section, tank, parts_.planter());
}
void ThreadCommandServices::manual_vr_set(int32_t section, int32_t tank, double rate, bool send_gui) {
  parts_.objects.manual_vr.set(section, tank, rate, parts_.planter(), send_gui, now_us());
}
void ThreadCommandServices::manual_vr_adjust(int32_t section, int32_t tank, double amount) {
  parts_.objects.manual_vr.adjust(section, tank, amount, parts_.planter(), now_us());
}

LiquidRateControl& ThreadCommandServices::liquid_control(LiquidProduct product) {
  return product == LiquidProduct::Sidedress ? parts_.objects.sidedress_liquid_control
                                             : parts_.objects.lintrel_liquid_control;
}

void ThreadCommandServices::liquid_set_vr_mode(LiquidProduct product, uint32_t mode) {
  liquid_control(product).set_vr_mode(static_cast<int>(mode), now_us());
}

void ThreadCommandServices::liquid_set_manual_rate(LiquidProduct product, double rate) {
  liquid_control(product).set_manual_rate(rate, now_us());
}

void ThreadCommandServices::insecticide_set_mode(uint32_t mode) {
  krotor_insecticide_set_vr_mode(parts_.objects.krotor_insecticide, static_cast<int32_t>(mode), parts_.planter(),
                                 now_us());
}
void ThreadCommandServices::insecticide_set_rate(int32_t section, float rate) {
  krotor_insecticide_set_rate(parts_.objects.krotor_insecticide, section, parts_.planter(), rate, now_us());
}
void ThreadCommandServices::insecticide_adjust_rate(int32_t section, float amount) {
  krotor_insecticide_adjust_rate(parts_.objects.krotor_insecticide, section, parts_.planter(), amount, now_us());
}

void ThreadCommandServices::swath_control_set_mode(uint32_t mode) {
  swath_status_set_mode(parts_.objects.swath_status, static_cast<int32_t>(mode), now_us());
}
void ThreadCommandServices::swath_control_set_section(int32_t section, bool planting) {
  swath_status_set_row_planting(parts_.objects.swath_status, section, planting);
}
void ThreadCommandServices::swath_control_set_all_sections(std::span<const bool> planting) {
  swath_status_set_all_planting(parts_.objects.swath_status, planting);
}

void ThreadCommandServices::live_seed_data_start(int32_t row, int32_t option, int32_t kind, GAsyncQueue* queue) {
  parts_.objects.live_seed_subscriptions.subscribe(row, option, kind, queue, live_seed_inputs());
}
void ThreadCommandServices::live_seed_data_stop(GAsyncQueue* queue) {
  parts_.objects.live_seed_subscriptions.unsubscribe(queue, live_seed_inputs());
}
LiveSeedInputs ThreadCommandServices::live_seed_inputs() const {
  const system_info_data& info = system_info();
  return {info.system_mode, info.system_status, info.seed_source(), parts_.record.speed.ground_speed};
}
std::string ThreadCommandServices::snapshot_take_text() {
  std::string message;
  parts_.objects.snapshot.request_manual(parts_.record.config, &message,
                                         snapshot_inputs(system_info(), parts_.record.system_mode));
  return message;
}

void ThreadCommandServices::field_summary_refresh_config() { parts_.load_field_summary(); }
void ThreadCommandServices::field_summary_set_config() {
  parts_.objects.field_summary.update_config(parts_.record.config);
}
std::string ThreadCommandServices::field_summary_uuid() { return parts_.objects.field_summary.field_uuid(); }
void ThreadCommandServices::counters_reset(int32_t counter) { parts_.objects.counters.reset(counter); }
void ThreadCommandServices::counters_reset_unarchived() { parts_.objects.counters.reset_unarchived(); }
void ThreadCommandServices::counters_reset_seed() { parts_.objects.counters.clear_seed_counters(); }

void ThreadCommandServices::counters_set_tank_level(int32_t index, double value) {
  parts_.objects.counters.set_tank_level(index, value);
}
void ThreadCommandServices::nimbrel_log_reset_service_counter(int32_t counter) {
  parts_.objects.nimbrel_log.clear_timer(counter);
}
void ThreadCommandServices::down_force_apply_config() {
  parts_.objects.down_force_control.send_low_thresholds(parts_.config().config(), false);
}
void ThreadCommandServices::down_force_enable(bool on) {
  parts_.objects.down_force_control.enable(on, parts_.config().config(), system_info().system_mode);
}
void ThreadCommandServices::down_force_hold_request() {
  parts_.objects.down_force_control.hold_request(parts_.config().config(), system_info().system_mode);
}
void ThreadCommandServices::down_force_set_zero_offsets() {
  parts_.objects.load_sensor_zeroing.set_zero_offsets(parts_.objects.down_force_status.get(), parts_.config().config());
}
void ThreadCommandServices::down_force_set_row_zero_offset(int32_t row, int32_t offset) {
  parts_.objects.load_sensor_zeroing.set_zero_offset(row, offset, parts_.objects.down_force_status.get(),
                                                     parts_.config().config());
}
void ThreadCommandServices::down_force_stop_ignoring_row(int32_t row) {
  parts_.objects.down_force_status.stop_ignoring(row);
}
void ThreadCommandServices::down_force_set_setup_byte(uint8_t value) {
  parts_.objects.down_force_control.set_option(value, parts_.config().config(), system_info().system_mode);
}
void ThreadCommandServices::send_cpm_exec_command(bool flag) { CpmBlocks::send_cpm_exec_command(flag); }
void ThreadCommandServices::down_force_notify_state(bool forced) {
  parts_.objects.down_force_control.share_enabled(forced);
}
void ThreadCommandServices::down_force_health_check_start(int32_t kind, bool kalvorn) {
  parts_.objects.down_force_health_check.start(kind, kalvorn, parts_.objects.down_force_control);
}
void ThreadCommandServices::down_force_health_check_stop() {
  parts_.objects.down_force_health_check.cancel(parts_.objects.down_force_control);
}

KDoseProductView ThreadCommandServices::kdose_view() {
  return KDoseProductView(parts_.objects.kdose_flow.status().products, system_info());
}

void ThreadCommandServices::configure_check(CheckObject object) {
  HealthCheckObjects& checks = parts_.objects.health_checks;
  const veltrin::config::ConfigRef& config = parts_.config();
  switch (object) {
    case CheckObject::LintrelPowerTest: checks.lintrel_power.update_config(config); return;
    case CheckObject::LintrelStabilityTest: checks.lintrel_stability.update_config(config); return;
    case CheckObject::LintrelWiringTest: checks.lintrel_wiring.update_config(config); return;
    case CheckObject::LintrelManualSwathTest: checks.lintrel_manual_swath.update_config(config); return;
    // These two take the configuration at each start.
    case CheckObject::LintrelOrientationTest:
    case CheckObject::LintrelHydraulicMotorPurge: return;
    case CheckObject::KRotorVoltageCurrentTest: checks.krotor_voltage_current.update_config(config); return;
    case CheckObject::KRotorInsecticideVoltageCurrentTest:
      checks.krotor_insecticide_voltage_current.update_config(config);
      return;
    // The air purge test reads the configuration at each start only.
    case CheckObject::KalvornAirPurgeTest: return;
    case CheckObject::KalvornAppliedForceTest: checks.kalvorn_applied_force.update_config(config); return;
    case CheckObject::KalvornVoltageCurrentTest: checks.kalvorn_voltage_current.update_config(config); return;
    case CheckObject::KalvornAdvancedAppliedForceTest: checks.kalvorn_advanced_applied_force.update_config(config); return;
    case CheckObject::VelloxVoltageCurrentTest: checks.vellox_voltage_current.update_config(config); return;
    case CheckObject::KDoseQuickTest: checks.kdose_quick.update_config(config); return;
    case CheckObject::KDosePumpCalibration: checks.kdose_pump_calibration.update_config(config); return;
    // It takes the configuration at each start.
    case CheckObject::KRotorInsecticideCalibrationTest: return;
    case CheckObject::SystemVoltageCurrentTest: checks.system_voltage_current.update_config(config); return;
  }
}

void ThreadCommandServices::start_check(CheckObject object, const CheckStart& start) {
  HealthCheckObjects& checks = parts_.objects.health_checks;
  const veltrin::config::ConfigRef& config = parts_.config();
  switch (object) {
    case CheckObject::LintrelPowerTest: checks.lintrel_power.start_test(config); return;
    case CheckObject::LintrelStabilityTest: checks.lintrel_stability.start_test(config); return;
    case CheckObject::LintrelWiringTest: checks.lintrel_wiring.start_test(config); return;
    case CheckObject::LintrelManualSwathTest: checks.lintrel_manual_swath.start_test(config); return;
    case CheckObject::LintrelOrientationTest: checks.lintrel_orientation.start_test(config); return;
    case CheckObject::LintrelHydraulicMotorPurge: checks.lintrel_hydraulic_motor_purge.start_calibration(config); return;
    case CheckObject::KRotorVoltageCurrentTest: {
      const int32_t type = start.values.empty() ? 0 : start.values[0];
      checks.krotor_voltage_current.start_test(config, static_cast<uint32_t>(type));
      return;
    }
    case CheckObject::KRotorInsecticideVoltageCurrentTest: checks.krotor_insecticide_voltage_current.start_test(config); return;
    case CheckObject::KalvornAirPurgeTest: checks.kalvorn_air_purge.start_test(config, start.values); return;
    case CheckObject::KalvornAppliedForceTest: checks.kalvorn_applied_force.start_test(config, start.values); return;
    case CheckObject::KalvornVoltageCurrentTest: checks.kalvorn_voltage_current.start_test(config, start.values); return;
    case CheckObject::KalvornAdvancedAppliedForceTest:
      checks.kalvorn_advanced_applied_force.start_test(config, start.values);
      return;
    case CheckObject::VelloxVoltageCurrentTest: checks.vellox_voltage_current.start_test(config, system_info()); return;
    case CheckObject::KDoseQuickTest:
      checks.kdose_quick.start_test(start.values.empty() ? -1 : start.values[0], config, kdose_view());
      return;
    case CheckObject::KDosePumpCalibration: {
      if (start.values.size() < 2 || start.floats.size() < 4) return;
      const KDosePumpCalibration::Points points{start.floats[0], start.floats[1], start.floats[2], start.floats[3]};
      checks.kdose_pump_calibration.start_calibration(static_cast<uint32_t>(start.values[0]),
                                                      static_cast<uint32_t>(start.values[1]), config, points,
                                                      kdose_view());
      return;
    }
    case CheckObject::KRotorInsecticideCalibrationTest:
      checks.krotor_insecticide_calibration.start_test(config, start.rows);
      return;
    case CheckObject::SystemVoltageCurrentTest:
      checks.system_voltage_current.start_test(config, system_info());
      return;
  }
}

void ThreadCommandServices::stop_check(CheckObject object) {
  HealthCheckObjects& checks = parts_.objects.health_checks;
  switch (object) {
    case CheckObject::LintrelPowerTest: checks.lintrel_power.stop_test(); return;
    case CheckObject::LintrelStabilityTest: checks.lintrel_stability.stop_test(); return;
    case CheckObject::LintrelWiringTest: checks.lintrel_wiring.stop_test(); return;
    case CheckObject::LintrelManualSwathTest: checks.lintrel_manual_swath.stop_test(); return;
    case CheckObject::LintrelOrientationTest: checks.lintrel_orientation.stop_test(); return;
    case CheckObject::LintrelHydraulicMotorPurge: checks.lintrel_hydraulic_motor_purge.cancel_calibration(); return;
    case CheckObject::KRotorVoltageCurrentTest: checks.krotor_voltage_current.stop_test(); return;
    case CheckObject::KRotorInsecticideVoltageCurrentTest: checks.krotor_insecticide_voltage_current.stop_test(); return;
    case CheckObject::KalvornAirPurgeTest: checks.kalvorn_air_purge.stop_test(); return;
    case CheckObject::KalvornAppliedForceTest: checks.kalvorn_applied_force.stop_test(); return;
    case CheckObject::KalvornVoltageCurrentTest: checks.kalvorn_voltage_current.stop_test(); return;
    case CheckObject::KalvornAdvancedAppliedForceTest: checks.kalvorn_advanced_applied_force.stop_test(); return;
    case CheckObject::VelloxVoltageCurrentTest: checks.vellox_voltage_current.stop_test(); return;
    case CheckObject::KDoseQuickTest: checks.kdose_quick.stop_test(); return;
    case CheckObject::KDosePumpCalibration: checks.kdose_pump_calibration.stop_calibration(); return;
    case CheckObject::KRotorInsecticideCalibrationTest: checks.krotor_insecticide_calibration.stop_test(); return;
    case CheckObject::SystemVoltageCurrentTest: checks.system_voltage_current.stop_test(); return;
  }
}

void ThreadCommandServices::write_gyro_accel_csv(const GyroAccelTestRow& row) { ::write_gyro_accel_csv(row); }

void ThreadCommandServices::export_test_logs(uint32_t serial_number) {
  if (mount_usb(nullptr) != 1) return;
  HealthCheckObjects& checks = parts_.objects.health_checks;
  checks.kalvorn_voltage_current.export_csv(serial_number);
  checks.kalvorn_applied_force.export_csv(serial_number);
  checks.kalvorn_advanced_applied_force.export_csv(serial_number);
  checks.krotor_voltage_current.export_csv(serial_number);
  checks.vellox_voltage_current.export_csv(serial_number);
  unmount_usb();
}

bool ThreadCommandServices::test_stand_delete_selected(std::string* message) {
  return calvex_ultra_delete_selected(message);
}

void ThreadCommandServices::test_stand_select_previous() { load_previous_test(); }

void ThreadCommandServices::test_stand_select_next() { load_next_test(); }

bool ThreadCommandServices::test_stand_start(std::string* message) { return calvex_ultra_start_test(message); }

bool ThreadCommandServices::test_stand_stop(std::string* message) { return calvex_ultra_stop_test(message); }

bool ThreadCommandServices::test_stand_show_newest(std::string* message) { return load_newest_test(message); }

bool ThreadCommandServices::test_stand_show(int32_t test_number, std::string* message) {
  return load_calvex_ultra_test(test_number, false, message);
}

void ThreadCommandServices::test_stand_publish(bool reset) { calvex_ultra_test_stand_publish(reset); }

bool ThreadCommandServices::test_stand_update_field(const std::string& column, const std::string& value) {
  return calvex_ultra_update_field(column, value);
}

bool ThreadCommandServices::test_stand_clear_log(int32_t display_serial, int32_t display_version,
                                                 std::string* message) {
  return calvex_ultra_clear_log(display_serial, display_version, message);
}

void ThreadCommandServices::withdraw_popup(int32_t group, int32_t number) {
  Gui::Popup popup;
  popup.group = group;
  popup.number = number;
  popup.withdraw();
}

void ThreadCommandServices::hold_nearby_field_prompt(bool held) { ::hold_nearby_field_prompt(held); }

void ThreadCommandServices::answer_nearby_field(int32_t button) {
  status_.nearby_field_prompt().switch_to_nearby_field(button);
}
