#include "dataproc/thread/adapters/module_event_adapter.h"

#include <cstring>
#include <span>
#include <utility>

#include "PlanterConfig.pb.h"
#include "dataproc/down_force/down_force_thread_inputs.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/processed_data_wanted.h"
#include "dataproc/health_checks/high_speed_sample.h"
#include "dataproc/messages/processed_row_unit_message.h"
#include "dataproc/module_blocks/diagnostics_block.h"
#include "dataproc/module_blocks/lintrel_block.h"
#include "dataproc/monitors/kdose/kdose_flow_alarm.h"
#include "dataproc/monitors/liquid/liquid_readings.h"
#include "dataproc/replay/replay_services.h"
#include "dataproc/routing/periodic_tasks.h"
#include "dataproc/system_info/system_info_stores.h"
#include "dataproc/system_status/module_events/gui_forwards.h"
#include "dataproc/system_status/system_status.h"
#include "dataproc/test_stand/test_stand_inputs.h"
#include "dataproc/thread/adapters/gps_monitor_inputs.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "packets/comm_in_field_change.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_status_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/mapping_control_packets.h"
#include "platform/clock_source.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

bool ThreadModuleEventServices::seed_monitoring() { return parts_.record.replay_lookup == 0; }

bool ThreadModuleEventServices::kalvorn_down_force() { return periodic_.kalvorn_down_force(); }

void ThreadModuleEventServices::process_system_info_row_status(int32_t source, const uint8_t* codes) {
  status_.process_system_info_row_status(source, codes);
}

void ThreadModuleEventServices::population_incab(const ThreadComm::DcIncabDataPacket& packet) {
  parts_.objects.cab_control_monitor.incab_data_update(packet);
}

void ThreadModuleEventServices::clear_row_statistics() { status_.clear_row_statistics(); }

void ThreadModuleEventServices::liquid_motor_cal_sv_data(const ThreadComm::DcBodyHeader& packet) {
  parts_.objects.liquid_motor_cal.add_pulses(packet);
}

void ThreadModuleEventServices::swath_clutch_cal(const ThreadComm::DcBodyHeader& packet) {
  parts_.objects.swath_clutch_cal.process_variable_rate_state(packet);
}

void ThreadModuleEventServices::vr_gear_ratio_cal(const ThreadComm::DcBodyHeader& packet) {
  parts_.objects.vr_gear_ratio_cal.process_variable_rate_state(packet);
}

// The records take the targets first; the flow baseline samples them.
void ThreadModuleEventServices::kdose_flow_vr_state(const ThreadComm::DcBodyHeader& packet) {
  parts_.objects.kdose_flow.process_vr_state(parts_.config(), packet, system_info());
  kdose_flow_sample_targets(parts_.objects.kdose_flow_baseline, parts_.objects.kdose_flow.status(),
                            ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet));
}

void ThreadModuleEventServices::liquid_motor_cal_vr_state(const ThreadComm::DcBodyHeader& /*packet*/) {
  parts_.objects.liquid_motor_cal.on_variable_rate_state();
}

void ThreadModuleEventServices::notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, int32_t glimora) {
  status_.notify_rum_update_failure(percent, field_map_stop, glimora != 0);
}

// The status bytes lead the connectors' 72 information bytes in every
// packet that carries them.
void ThreadModuleEventServices::process_tk_info(const uint8_t* status) { status_.process_tk_info(status); }

void ThreadModuleEventServices::reset_peripheral_info() { status_.reset_peripheral_info(); }

void ThreadModuleEventServices::check_srm_seed_sensor_config(const uint8_t* rows) {
  status_.check_srm_seed_sensor_config(rows);
}

// A ready report sends both at once, forced.
void ThreadModuleEventServices::population_update_set_point(int32_t reason) {
  parts_.objects.population_monitor.population_send_mp_thresholds(
      parts_.population_context(parts_.clock.monotonic_us()), reason == 1);
}

void ThreadModuleEventServices::population_send(int32_t reason) {
  parts_.objects.population_monitor.population_send_set_points(parts_.population_context(parts_.clock.monotonic_us()),
                                                               reason == 1);
}

void ThreadModuleEventServices::vr_drive_status_sv_data(const ThreadComm::DcBodyHeader& packet) {
  vr_state_process_sv_data(parts_.objects.vr_drive_state, ThreadComm::dc_body_as<ThreadComm::DcSvDataPacket>(packet),
                           parts_.planter(), system_info(), parts_.clock.monotonic_us());
}

void ThreadModuleEventServices::swath_monitor_update(const ThreadComm::DcBodyHeader& packet) {
  swath_status_process_state(parts_.objects.swath_status,
                             ThreadComm::dc_body_as<ThreadComm::DcSwathStatePacket>(packet), parts_.planter(),
                             parts_.clock.monotonic_us());
}

int32_t ThreadModuleEventServices::vr_drive_status_update(const ThreadComm::DcBodyHeader& packet) {
  return vr_state_process_report(parts_.objects.vr_drive_state,
                                 ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet), parts_.planter())
             ? 1
             : 0;
}

void ThreadModuleEventServices::population_clear_set_points(int32_t keep, int32_t new_window) {
  parts_.objects.population_monitor.population_clear_history(keep, new_window != 0);
}

void ThreadModuleEventServices::krotor_row_status_copy_rates(const ThreadComm::DcBodyHeader& packet) {
  krotor_insecticide_process_vr_state(parts_.objects.krotor_insecticide, packet);
}

void ThreadModuleEventServices::live_seed_reset() { parts_.objects.live_seed_subscriptions.restart_all(); }

void ThreadModuleEventServices::test_stand_shutdown_notice(int32_t code) { calvex_ultra_notification(code); }

void ThreadModuleEventServices::test_stand_ready() {
  calvex_ultra_ready(test_stand_inputs(parts_.config(), system_info()));
}

void ThreadModuleEventServices::srm_events_record(int32_t srm, int32_t cause) {
  parts_.objects.srm_events.process_reset_cause(srm, cause);
}

void ThreadModuleEventServices::srm_events_raise(int32_t which, int32_t srm) {
  using Events = DataProc::SrmEvents;
  static constexpr void (Events::*kResets[])(int32_t) = {&Events::process_krotor_reset, &Events::process_vellox_reset,
                                                         &Events::process_kdose_reset};
  if (which >= 1 && which <= 3) (parts_.objects.srm_events.*kResets[which - 1])(srm);
}

void ThreadModuleEventServices::post_mapping_value(int32_t type, int32_t value) {
  auto* packet =
      static_cast<MappingControlValuePacket*>(ThreadComm::mapping_control_in_alloc(sizeof(MappingControlValuePacket)));
  *packet = {type, value};
  ThreadComm::mapping_control_in_post(packet);
}

void ThreadModuleEventServices::post_mapping_location(const uint8_t* location) {
  auto* packet = new (ThreadComm::mapping_control_in_alloc(sizeof(MappingControlPlanterLocationPacket)))
      MappingControlPlanterLocationPacket();
  packet->type = MAPPING_CONTROL_IN_PLANTING_LOCATION;
  std::memcpy(packet->location.data(), location, packet->location.size());
  ThreadComm::mapping_control_in_post(packet);
}

void ThreadModuleEventServices::post_field_change() {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_field_change(parts_.record.config.selected_field));
}

// Index 0 the planting controller, 1 the side-dressing one.
LiquidRateControl& ThreadModuleEventServices::liquid_control(int32_t index) {
  return index == 0 ? parts_.objects.lintrel_liquid_control : parts_.objects.sidedress_liquid_control;
}

void ThreadModuleEventServices::liquid_vr_state(int32_t index, const ThreadComm::DcBodyHeader& packet) {
  liquid_control(index).on_vr_state(
      liquid_vr_reading(ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet), parts_.config().config()),
      parts_.clock.monotonic_us());
}

void ThreadModuleEventServices::liquid_sv_data(int32_t index, const ThreadComm::DcBodyHeader& packet) {
  const veltrin::config::PlanterConfig& config = parts_.config().config();
  liquid_control(index).on_sv_data(
      liquid_module_reading(ThreadComm::dc_body_as<ThreadComm::DcSvDataPacket>(packet), config), config,
      parts_.clock.monotonic_us());
}

void ThreadModuleEventServices::liquid_row_unit_data(int32_t index, const ThreadComm::DcRowUnitPacket& packet) {
  const veltrin::config::PlanterConfig& config = parts_.config().config();
  liquid_control(index).on_row_status(liquid_row_unit_reading(packet, config), config, parts_.clock.monotonic_us());
}

int32_t ThreadModuleEventServices::lintrel_liquid_state() { return parts_.objects.lintrel_liquid_control.state(); }

void ThreadModuleEventServices::set_lintrel_liquid_swath(float swath) {
  parts_.objects.lintrel_liquid_control.set_width_factor(swath);
}

bool ThreadModuleEventServices::sidedress_liquid_applying() {
  return parts_.objects.sidedress_liquid_control.is_applying();
}

void ThreadModuleEventServices::set_sidedress_applying(bool applying) { ::set_sidedress_applying(applying); }

// Bit 1: the variable-rate state reports the auto-load switches active.
uint8_t ThreadModuleEventServices::vr_status_byte() { return parts_.objects.vr_drive_state.record.report_flags; }

void ThreadModuleEventServices::down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket& packet,
                                                                 bool seeding) {
  const system_info_data& info = system_info();
  if (info.system_mode == 1 || info.system_mode == 2) return;
  NeighbourObjects& objects = parts_.objects;
  objects.down_force_status.update_rows(
      packet, parts_.config().config(),
      down_force_row_inputs(info, parts_.record.lift_state, {objects.population_monitor.record(), objects.srm_events},
                            seeding, objects.gps_monitor.block.ground_speed),
      objects.down_force_control);
}

void ThreadModuleEventServices::send_lift_state_if_changed() { replay_.send_lift_state_if_changed(); }

void ThreadModuleEventServices::field_summary_lift_step() {
  parts_.objects.field_summary.check_end_of_pass(parts_.record.lift_state.pass_count, parts_.record.config);
}

void ThreadModuleEventServices::process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet,
                                                             int64_t now_us) {
  status_.process_system_info_row_data(packet, now_us);
}

void ThreadModuleEventServices::update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet) {
  replay_.update_ride_quality_block(packet);
}

void ThreadModuleEventServices::update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet) {
  replay_.update_vacuum_block(packet);
}

bool ThreadModuleEventServices::processed_data_wanted() { return ::processed_data_wanted(parts_.processed_format()); }

ProcessedRowUnitInput ThreadModuleEventServices::processed_row_unit_input(uint64_t time_usec) {
  ProcessedRowUnitInput input;
  input.time_usec = time_usec;
  input.num_rows = planter_num_rows();
  return input;
}

void ThreadModuleEventServices::publish_row_unit_event(
    std::shared_ptr<veltrin::event::ProcessedRowUnitDataEvent> event) {
  DataProcParts::publish(std::move(event));
}

int32_t ThreadModuleEventServices::planter_num_rows() {
  return static_cast<int32_t>(parts_.planter().planter().num_rows());
}

void ThreadModuleEventServices::kalvorn_advanced_applied_force_response(
    ThreadComm::DcSrmForceTestResponsePacket packet) {
  parts_.objects.health_checks.kalvorn_advanced_applied_force.process_advanced_applied_force_response(packet,
                                                                                                      system_info());
}
void ThreadModuleEventServices::kalvorn_air_purge_response(ThreadComm::DcSrmAirPurgeTestResponsePacket packet) {
  parts_.objects.health_checks.kalvorn_air_purge.process_air_purge_response(packet, system_info());
}
void ThreadModuleEventServices::kalvorn_applied_force_response(ThreadComm::DcSrmForceTestResponsePacket packet) {
  parts_.objects.health_checks.kalvorn_applied_force.process_applied_force_response(packet, system_info());
}
void ThreadModuleEventServices::kalvorn_voltage_current_response(
    ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) {
  parts_.objects.health_checks.kalvorn_voltage_current.process_voltage_current_response(packet, system_info());
}
void ThreadModuleEventServices::system_srm_voltage_current_response(
    ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) {
  parts_.objects.health_checks.system_voltage_current.process_srm_voltage_current_response(packet);
}

namespace {

HighSpeedSample sample_of(const ThreadComm::DcSrmHighSpeedDataPacket& packet) {
  HighSpeedSample sample;
  const auto* payload = reinterpret_cast<const uint8_t*>(&packet) + sizeof packet.header;
  decode_high_speed_sample(payload, sizeof packet - sizeof packet.header, sample);
  return sample;
}

}  // namespace

void ThreadModuleEventServices::vellox_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) {
  parts_.objects.health_checks.vellox_voltage_current.process_srm_high_speed_data(sample_of(packet), system_info());
}

void ThreadModuleEventServices::system_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) {
  parts_.objects.health_checks.system_voltage_current.process_srm_high_speed_data(sample_of(packet), system_info());
}

void ThreadModuleEventServices::krotor_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) {
  parts_.objects.health_checks.krotor_voltage_current.process_srm_high_speed_data(sample_of(packet), system_info());
}

void ThreadModuleEventServices::krotor_insecticide_voltage_current_high_speed(
    ThreadComm::DcSrmHighSpeedDataPacket packet) {
  parts_.objects.health_checks.krotor_insecticide_voltage_current.process_srm_high_speed_data(sample_of(packet),
                                                                                              system_info());
}

void ThreadModuleEventServices::krotor_insecticide_calibration_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) {
  parts_.objects.health_checks.krotor_insecticide_calibration.process_srm_high_speed_data(sample_of(packet),
                                                                                          system_info());
}

void ThreadModuleEventServices::post_gyro_offset() { periodic_.post_gyro_offset(); }

void ThreadModuleEventServices::store_dug_versions(const ThreadComm::DcDugVersionsPacket& packet) {
  ::store_dug_versions(packet);
}

void ThreadModuleEventServices::post_gui_raw_gps(std::string text, int32_t end) {
  post_gui_raw_gps_text(std::move(text), end);
}

void ThreadModuleEventServices::report_daisy_chain_break(const uint8_t* table) {
  status_.operator_notices().report_daisy_chain_break(
      std::span<const uint8_t>(table, sizeof(ThreadComm::DcSrmDeviceTablePacket::table)),
      parts_.record.daisy_chain_event_posted);
}

void ThreadModuleEventServices::update_lintrel_block(const ThreadComm::DcBodyHeader& packet) {
  parts_.blocks.lintrel().update_lintrel_block(ThreadComm::dc_body_as<ThreadComm::DcSvDataPacket>(packet));
}

void ThreadModuleEventServices::update_row_unit_readings(const ThreadComm::DcRowUnitPacket& packet) {
  parts_.blocks.diagnostics().update_row_unit_readings(packet);
}

void ThreadModuleEventServices::update_flow_reducer_reading(const ThreadComm::DcSrmFlowReducerPacket& packet) {
  parts_.blocks.diagnostics().update_flow_reducer_reading(packet);
}

void ThreadModuleEventServices::update_blower_reading(const ThreadComm::DcSrmBlowerControlPacket& packet) {
  parts_.blocks.diagnostics().update_blower_reading(packet);
}

// A GPS record arrives between resets: no reset is under way for it.
bool ThreadModuleEventServices::gps_monitor_on_gps_data(const Comm::GpsFix& fix) {
  return ::gps_monitor_on_gps_data(parts_.objects.gps_monitor, fix, gps_monitor_inputs(parts_, false)) == 1;
}

void ThreadModuleEventServices::gps_monitor_on_gps_state(uint8_t gps_state) {
  ::gps_monitor_on_gps_state(parts_.objects.gps_monitor, gps_state);
}

void ThreadModuleEventServices::gps_monitor_on_time_jump() { ::gps_monitor_on_time_jump(parts_.objects.gps_monitor); }

void ThreadModuleEventServices::gps_monitor_set_heading(float heading) {
  parts_.objects.gps_monitor.block.heading = heading;
}

void ThreadModuleEventServices::gps_monitor_set_logging(bool on) {
  parts_.objects.gps_monitor.block.raw_log_active = on ? 1 : 0;
}

void ThreadModuleEventServices::gps_monitor_on_radar_data(const ThreadComm::DcIncabDataPacket& packet) {
  ::gps_monitor_on_radar_data(parts_.objects.gps_monitor, packet);
}

void ThreadModuleEventServices::lintrel_orientation_check(const ThreadComm::DcBodyHeader& packet) {
  parts_.objects.health_checks.lintrel_orientation.process_lnm_data(
      ThreadComm::dc_body_as<ThreadComm::DcSvDataPacket>(packet));
}

void ThreadModuleEventServices::lintrel_power_stability_wiring_checks(const ThreadComm::DcBodyHeader& packet) {
  parts_.objects.health_checks.lintrel_variable_rate_state(
      ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet));
}
