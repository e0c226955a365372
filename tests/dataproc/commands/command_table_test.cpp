// The data processing commands outside the configuration chain, one row per
// case: the packet, the debug options switched on, the calls that leave the
// handler and the debug lines it writes. Unknown types only log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/commands/recording_command_services.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;

template <std::size_t N>
void* table_values_packet(int32_t type, std::array<int32_t, N> values) {
  auto* packet = new_command<DataProcValuesPacket<N>>(type);
  packet->values = values;
  return packet;
}

void* table_type_only(int32_t type) { return table_values_packet<0>(type, {}); }

// Two counts, then the four floats as floats.
void* table_pump_calibration() {
  auto* packet = new_command<DataProcPumpCalibrationPacket>(PROC_CMD_START_KDOSE_PUMP_CALIBRATION);
  *packet = {PROC_CMD_START_KDOSE_PUMP_CALIBRATION, 1, 2, 3.5f, 4.5f, 12.25f, 6.0f};
  return packet;
}

void* table_calibration(int32_t type, int32_t kind, int32_t second = 0) {
  auto* packet = new_command<DataProcCalibrationPacket>(type);
  packet->kind = kind;
  packet->second = second;
  return packet;
}

void* table_serial(int32_t type, uint32_t serial) {
  auto* packet = new_command<DataProcSerialNumberPacket>(type);
  packet->serial_number = serial;
  return packet;
}

// The texts copied in; a text as long as its array keeps no zero byte.
void* table_test_field(const std::string& column, const std::string& value, const std::string& failure) {
  auto* packet = new_command<DataProcTestFieldPacket>(PROC_CMD_UPDATE_STORED_TEST_FIELD);
  packet->column.fill('\0');
  packet->value.fill('\0');
  packet->failure.fill('\0');
  column.copy(packet->column.data(), packet->column.size());
  value.copy(packet->value.data(), packet->value.size());
  failure.copy(packet->failure.data(), packet->failure.size());
  return packet;
}

void* table_clear_test_log() {
  auto* packet = new_command<DataProcClearTestLogPacket>(PROC_CMD_CLEAR_TEST_LOG);
  *packet = {PROC_CMD_CLEAR_TEST_LOG, 4100123, 3, 1, 77};
  return packet;
}

void table_kalvorn(RecordingCommandServices& services) {
  veltrin::config::PlanterConfig config;
  config.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  services.set_config(config);
}

struct TableCase {
  const char* name;
  std::function<void*()> packet;
  std::vector<int*> options;
  Calls calls;
  Lines lines;
  std::function<void(RecordingCommandServices&)> prepare = nullptr;
};

std::vector<TableCase> table_cases() {
  const std::vector<int*> none;
  return {
      {"display settings, memory log on",
       [] { return table_type_only(PROC_CMD_DISPLAY_CONFIG_CHANGED); },
       none,
       {"copy_display_settings", "memory_stats_log_set_enabled 1"},
       {},
       [](RecordingCommandServices& s) { s.display.log_memory_stats = 1; }},
      {"display settings, memory log off",
       [] { return table_type_only(PROC_CMD_DISPLAY_CONFIG_CHANGED); },
       none,
       {"copy_display_settings", "memory_stats_log_set_enabled 0"},
       {}},
      {"live seed data start",
       [] {
         auto* packet = new_command<DataProcLiveSeedStartPacket>(PROC_CMD_START_LIVE_SEED_DATA);
         *packet = {PROC_CMD_START_LIVE_SEED_DATA, 3, 7, 1, reinterpret_cast<GAsyncQueue*>(uintptr_t{0x99})};
         return packet;
       },
       none,
       {"live_seed_data_start 3 7 1 0x99"},
       {}},
      {"live seed data stop",
       [] {
         auto* packet = new_command<DataProcLiveSeedStopPacket>(PROC_CMD_STOP_LIVE_SEED_DATA);
         packet->queue = reinterpret_cast<GAsyncQueue*>(uintptr_t{0x99});
         return packet;
       },
       none,
       {"live_seed_data_stop 0x99"},
       {}},
      {"down-force state resent while serving",
       [] { return table_type_only(PROC_CMD_RESEND_DOWN_FORCE_STATE); },
       none,
       {"down_force_notify_state 1"},
       {},
       [](RecordingCommandServices& s) { s.serving = true; }},
      {"down-force state not resent without sharing",
       [] { return table_type_only(PROC_CMD_RESEND_DOWN_FORCE_STATE); },
       none,
       {},
       {}},
      {"calibration 1",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 1); },
       {&opt::d_lnm_health_check},
       {"vr_gear_ratio_cal_start"},
       {"Start calibration 1"}},
      {"calibration 4",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 4); },
       {&opt::d_detailed_log},
       {"swath_clutch_cal_start 30"},
       {"Start calibration 4"}},
      {"calibration 5",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 5); },
       none,
       {"start_check LintrelPowerTest"},
       {}},
      {"calibration 6",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 6); },
       none,
       {"start_check LintrelWiringTest"},
       {}},
      {"calibration 7",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 7); },
       none,
       {"start_check LintrelManualSwathTest"},
       {}},
      {"calibration 8",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 8); },
       none,
       {"start_check LintrelStabilityTest"},
       {}},
      {"calibration 9",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 9); },
       none,
       {"start_check LintrelOrientationTest"},
       {}},
      {"calibration 10",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 10); },
       none,
       {"start_check LintrelHydraulicMotorPurge"},
       {}},
      {"calibration 12",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 12); },
       none,
       {"liquid_motor_cal_start"},
       {}},
      {"calibration 11",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 11, 5); },
       none,
       {"post_planter_control 32"},
       {}},
      {"calibration 23",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 23, 5); },
       none,
       {"post_planter_control 32"},
       {}},
      {"calibration of no object",
       [] { return table_calibration(PROC_CMD_START_CALIBRATION, 2); },
       {&opt::d_lnm_health_check},
       {},
       {"Start calibration 2"}},
      {"cancel 1",
       [] { return table_calibration(PROC_CMD_CANCEL_CALIBRATION, 1); },
       {&opt::d_lnm_health_check},
       {"vr_gear_ratio_cal_cancel"},
       {"Cancel calibration 1"}},
      {"cancel 4",
       [] { return table_calibration(PROC_CMD_CANCEL_CALIBRATION, 4); },
       none,
       {"swath_clutch_cal_cancel"},
       {}},
      {"cancel 8",
       [] { return table_calibration(PROC_CMD_CANCEL_CALIBRATION, 8); },
       none,
       {"stop_check LintrelStabilityTest"},
       {}},
      {"cancel 12",
       [] { return table_calibration(PROC_CMD_CANCEL_CALIBRATION, 12); },
       none,
       {"liquid_motor_cal_cancel"},
       {}},
      {"cancel 23",
       [] { return table_calibration(PROC_CMD_CANCEL_CALIBRATION, 23); },
       none,
       {"post_planter_control 33"},
       {}},
      {"ambient light",
       [] {
         auto* packet = new_command<DataProcLightPacket>(PROC_CMD_AMBIENT_LIGHT);
         packet->volts = 0.25f;
         return packet;
       },
       none,
       {"backlight_add_reading 0.25"},
       {}},
      {"air purge start",
       [] {
         return table_values_packet<4>(PROC_CMD_START_KALVORN_AIR_PURGE_TEST, {1, 2, 3, 4});
       },
       {&opt::d_kv_air_purge_test, &opt::d_kv_health_check},
       {"start_check KalvornAirPurgeTest 1 2 3 4"},
       {"KalvornAirPurgeTest data_proc received PROC_CMD_START_KALVORN_AIR_PURGE_TEST", "Start Air Purge Test"}},
      {"air purge start, detailed log only",
       [] {
         return table_values_packet<4>(PROC_CMD_START_KALVORN_AIR_PURGE_TEST, {1, 2, 3, 4});
       },
       {&opt::d_detailed_log},
       {"start_check KalvornAirPurgeTest 1 2 3 4"},
       {"Start Air Purge Test"}},
      {"air purge stop",
       [] { return table_type_only(PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST); },
       {&opt::d_kv_air_purge_test, &opt::d_kv_health_check},
       {"stop_check KalvornAirPurgeTest"},
       {"KalvornAirPurgeTest data_proc received PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST", "Stop Air Purge Test"}},
      {"applied force start",
       [] {
         return table_values_packet<4>(PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST, {5, 6, 7, 8});
       },
       {&opt::d_kv_applied_force_test},
       {"start_check KalvornAppliedForceTest 5 6 7 8"},
       {"KalvornAppliedForceTest data_proc received PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST",
        "Start Applied Force Test"}},
      {"applied force stop, detailed log only",
       [] { return table_type_only(PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST); },
       {&opt::d_detailed_log},
       {"stop_check KalvornAppliedForceTest"},
       {"Stop Applied Force Test"}},
      {"voltage current start",
       [] {
         return table_values_packet<3>(PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST, {40, 50, 60});
       },
       {&opt::d_kv_voltage_current_test, &opt::d_kv_health_check},
       {"start_check KalvornVoltageCurrentTest 40 50 60"},
       {"KalvornVoltageCurrentTest data_proc received PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST pres=40 hold=50 "
        "ramp=60",
        "Start Voltage Test"}},
      {"voltage current stop",
       [] { return table_type_only(PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST); },
       {&opt::d_kv_voltage_current_test},
       {"stop_check KalvornVoltageCurrentTest"},
       {"KalvornVoltageCurrentTest data_proc received PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST"}},
      {"advanced applied force start",
       [] {
         return table_values_packet<2>(PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST, {9, 10});
       },
       {&opt::d_kv_applied_force_test},
       {"start_check KalvornAdvancedAppliedForceTest 9 10"},
       {"KalvornAdvancedAppliedForceTest data_proc received PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST",
        "Start Advanced Applied Force Test"}},
      {"advanced applied force stop",
       [] { return table_type_only(PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST); },
       {&opt::d_kv_applied_force_test},
       {"stop_check KalvornAdvancedAppliedForceTest"},
       {"KalvornAdvancedAppliedForceTest data_proc received PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST",
        "Stop Advanced Applied Force Test"}},
      {"kRotor voltage start, detailed log",
       [] { return table_values_packet<1>(PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST, {2}); },
       {&opt::d_detailed_log},
       {"start_check KRotorVoltageCurrentTest 2"},
       {"KRotorVoltageCurrentTest data_proc received PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST type=2 with "
        "settle=15 data=60 s1=30 s2=80",
        "Start kRotor Voltage Test"}},
      {"kRotor voltage stop",
       [] { return table_type_only(PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST); },
       {&opt::d_krotor_health_check},
       {"stop_check KRotorVoltageCurrentTest"},
       {"KRotorVoltageCurrentTest data_proc received PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST",
        "Stop kRotor Voltage Test"}},
      {"kRotor insecticide voltage start",
       [] { return table_type_only(PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST); },
       {&opt::d_krotor_health_check},
       {"start_check KRotorInsecticideVoltageCurrentTest"},
       {"KRotorVoltageCurrentTest data_proc received PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST"}},
      {"kRotor insecticide voltage stop",
       [] { return table_type_only(PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST); },
       {&opt::d_krotor_health_check},
       {"stop_check KRotorInsecticideVoltageCurrentTest"},
       {"KRotorVoltageCurrentTest data_proc received PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST"}},
      {"kRotor insecticide calibration start",
       [] { return new_command<DataProcRowFlagsPacket>(PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST); },
       {&opt::d_krotor_health_check},
       {"start_check KRotorInsecticideCalibrationTest"},
       {"KRotorVoltageCurrentTest data_proc received PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST"}},
      {"kRotor insecticide calibration stop",
       [] { return table_type_only(PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION_TEST); },
       {&opt::d_krotor_health_check},
       {"stop_check KRotorInsecticideCalibrationTest"},
       {"KRotorVoltageCurrentTest data_proc received PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION_TEST"}},
      {"serial number",
       [] { return table_serial(PROC_CMD_SET_SERIAL_NUMBER, 12345); },
       none,
       {"system_info_set_serial_number 12345"},
       {}},
      {"acknowledge row alarm",
       [] { return table_type_only(PROC_CMD_ACKNOWLEDGE_ROW_ALARM); },
       none,
       {"population_acknowledge_alarm_row"},
       {}},
      {"snapshot with text",
       [] { return table_type_only(PROC_CMD_TAKE_SNAPSHOT); },
       none,
       {"snapshot_take_text", "post_popup TK1 ok"},
       {},
       [](RecordingCommandServices& s) { s.snapshot_text = "TK1 ok"; }},
      {"test deleted",
       [] { return table_type_only(PROC_CMD_DELETE_SELECTED_TEST); },
       none,
       {"test_stand_delete_selected"},
       {}},
      {"test not deleted is told",
       [] { return table_type_only(PROC_CMD_DELETE_SELECTED_TEST); },
       none,
       {"test_stand_delete_selected", "post_popup Error deleting the selected test."},
       {},
       [](RecordingCommandServices& s) { s.delete_message = "Error deleting the selected test."; }},
      {"previous test", [] { return table_type_only(PROC_CMD_SELECT_PREVIOUS_TEST); }, none,
       {"test_stand_select_previous"}, {}},
      {"next test", [] { return table_type_only(PROC_CMD_SELECT_NEXT_TEST); }, none, {"test_stand_select_next"}, {}},
      {"stand test started", [] { return table_type_only(PROC_CMD_START_STAND_TEST); }, none, {"test_stand_start"}, {}},
      {"stand test start refused is told",
       [] { return table_type_only(PROC_CMD_START_STAND_TEST); },
       none,
       {"test_stand_start", "post_popup Another test is already in progress."},
       {},
       [](RecordingCommandServices& s) {
         s.stand_refuses = true;
         s.stand_message = "Another test is already in progress.";
       }},
      {"stand test stopped", [] { return table_type_only(PROC_CMD_STOP_STAND_TEST); }, none, {"test_stand_stop"}, {}},
      {"stand test stop refused is told",
       [] { return table_type_only(PROC_CMD_STOP_STAND_TEST); },
       none,
       {"test_stand_stop", "post_popup A test is not currently in progress."},
       {},
       [](RecordingCommandServices& s) {
         s.stand_refuses = true;
         s.stand_message = "A test is not currently in progress.";
       }},
      {"newest test shown", [] { return table_type_only(PROC_CMD_SHOW_NEWEST_TEST); }, none,
       {"test_stand_show_newest"}, {}},
      {"newest test refused without a message",
       [] { return table_type_only(PROC_CMD_SHOW_NEWEST_TEST); },
       none,
       {"test_stand_show_newest"},
       {},
       [](RecordingCommandServices& s) { s.stand_refuses = true; }},
      {"nearby prompt held", [] { return table_values_packet<1>(PROC_CMD_HOLD_NEARBY_FIELD_PROMPT, {1}); }, none,
       {"hold_nearby_field_prompt 1"}, {}},
      {"nearby prompt released", [] { return table_values_packet<1>(PROC_CMD_HOLD_NEARBY_FIELD_PROMPT, {0}); }, none,
       {"hold_nearby_field_prompt 0"}, {}},
      {"nearby field answered", [] { return table_values_packet<1>(PROC_CMD_ANSWER_NEARBY_FIELD, {2}); }, none,
       {"answer_nearby_field 2"}, {}},
      {"stored test shown", [] { return table_values_packet<1>(PROC_CMD_SHOW_STORED_TEST, {7}); }, none,
       {"test_stand_show 7"}, {}},
      {"stored test load refused tells the stand's message",
       [] { return table_values_packet<1>(PROC_CMD_SHOW_STORED_TEST, {7}); },
       none,
       {"test_stand_show 7", "post_popup Another test is in progress."},
       {},
       [](RecordingCommandServices& s) {
         s.stand_refuses = true;
         s.stand_message = "Another test is in progress.";
       }},
      {"stored test load failing without a message",
       [] { return table_values_packet<1>(PROC_CMD_SHOW_STORED_TEST, {7}); },
       none,
       {"test_stand_show 7", "post_popup Error loading the data for the selected test."},
       {},
       [](RecordingCommandServices& s) { s.stand_refuses = true; }},
      {"stand published with its counts zeroed",
       [] { return table_values_packet<1>(PROC_CMD_TEST_STAND_PUBLISH, {1}); }, none, {"test_stand_publish 1"}, {}},
      {"stand published again", [] { return table_values_packet<1>(PROC_CMD_TEST_STAND_PUBLISH, {0}); }, none,
       {"test_stand_publish 0"}, {}},
      {"stored test field written", [] { return table_test_field("memo", "Farmers' Co-op", "Memo refused."); },
       none, {"test_stand_update_field memo=Farmers' Co-op"}, {}},
      {"stored test field refused is told",
       [] { return table_test_field("row", "4", "Error setting the planter row."); },
       none,
       {"test_stand_update_field row=4", "post_popup Error setting the planter row."},
       {},
       [](RecordingCommandServices& s) { s.stand_refuses = true; }},
      {"stored test field refused without a failure text",
       [] { return table_test_field("customer_name", "J. Smith", ""); },
       none,
       {"test_stand_update_field customer_name=J. Smith"},
       {},
       [](RecordingCommandServices& s) { s.stand_refuses = true; }},
      {"stored test field texts without their zero byte stop at their arrays",
       [] { return table_test_field(std::string(40, 'c'), std::string(70, 'v'), ""); },
       none,
       {"test_stand_update_field " + std::string(32, 'c') + "=" + std::string(64, 'v')},
       {}},
      {"test log cleared",
       [] { return table_clear_test_log(); },
       none,
       {"test_stand_clear_log 4100123 3", "withdraw_popup 1 77", "post_popup The test log data has been deleted."},
       {}},
      {"test log clear refused tells the stand's message",
       [] { return table_clear_test_log(); },
       none,
       {"test_stand_clear_log 4100123 3", "withdraw_popup 1 77",
        "post_popup The test log cannot be cleared while a test is in progress."},
       {},
       [](RecordingCommandServices& s) {
         s.stand_refuses = true;
         s.stand_message = "The test log cannot be cleared while a test is in progress.";
       }},
      {"test log clear failing without a message",
       [] { return table_clear_test_log(); },
       none,
       {"test_stand_clear_log 4100123 3", "withdraw_popup 1 77", "post_popup Error deleting the test data."},
       {},
       [](RecordingCommandServices& s) { s.stand_refuses = true; }},
      {"snapshot without text",
       [] { return table_type_only(PROC_CMD_TAKE_SNAPSHOT); },
       none,
       {"snapshot_take_text"},
       {}},
      {"Kalvorn serial number",
       [] { return table_serial(PROC_CMD_SET_KV_SERIAL_NUMBER, 777); },
       none,
       {"system_info_set_kv_serial_number 777"},
       {}},
      {"Kalvorn serial number kept with Kalvorn down force",
       [] { return table_serial(PROC_CMD_SET_KV_SERIAL_NUMBER, 777); },
       none,
       {},
       {},
       table_kalvorn},
      {"down-force health check",
       [] { return table_values_packet<1>(PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK, {3}); },
       none,
       {"down_force_health_check_start 3 0"},
       {}},
      {"down-force health check with Kalvorn",
       [] { return table_values_packet<1>(PROC_CMD_START_DOWN_FORCE_HEALTH_CHECK, {3}); },
       none,
       {"down_force_health_check_start 3 1"},
       {},
       table_kalvorn},
      {"down-force health check stop",
       [] { return table_type_only(PROC_CMD_STOP_DOWN_FORCE_HEALTH_CHECK); },
       none,
       {"down_force_health_check_stop"},
       {}},
      {"down-force setup value",
       [] {
         auto* packet = new_command<DataProcSetupValuePacket>(PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE);
         packet->value = 7;
         return packet;
       },
       none,
       {"down_force_set_setup_byte 7"},
       {}},
      {"planter control module command",
       [] { return table_values_packet<1>(PROC_CMD_CPM_EXECUTE, {1}); },
       none,
       {"send_cpm_exec_command 1"},
       {}},
      {"publish settings",
       [] { return table_type_only(PROC_CMD_PUBLISH_SETTINGS); },
       none,
       {"publish_display_config", "system_info_publish_event"},
       {}},
      {"publish planter configuration",
       [] { return table_type_only(PROC_CMD_PUBLISH_PLANTER_CONFIG); },
       none,
       {"publish PlanterCfgEvent", "swath_clutch_cal_configure 30", "swath_clutch_cal_initialize"},
       {}},
      {"Vellox start",
       [] { return table_type_only(PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST); },
       {&opt::d_vellox_health_check},
       {"start_check VelloxVoltageCurrentTest"},
       {"VelloxVoltageCurrentTest data_proc received PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST",
        "Start Voltage Test"}},
      {"Vellox stop, detailed log only",
       [] { return table_type_only(PROC_CMD_STOP_VELLOX_VOLTAGE_CURRENT_TEST); },
       {&opt::d_detailed_log},
       {"stop_check VelloxVoltageCurrentTest"},
       {"Stop Voltage Test"}},
      {"system voltage start",
       [] { return table_type_only(PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST); },
       {&opt::d_system_health_check},
       {"start_check SystemVoltageCurrentTest"},
       {"SystemVoltageCurrentTest data_proc received PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST",
        "Start Voltage Test"}},
      {"system voltage stop",
       [] { return table_type_only(PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST); },
       {&opt::d_system_health_check},
       {"stop_check SystemVoltageCurrentTest"},
       {"SystemVoltageCurrentTest data_proc received PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST", "Stop Voltage Test"}},
      {"kDose quick test start",
       [] { return table_values_packet<1>(PROC_CMD_START_KDOSE_QUICK_TEST, {4}); },
       {&opt::d_kdose_health_check},
       {"start_check KDoseQuickTest 4"},
       {"KDoseQuickTest data_proc received PROC_CMD_START_KDOSE_QUICK_TEST", "Start Voltage Test"}},
      {"kDose quick test stop",
       [] { return table_type_only(PROC_CMD_STOP_KDOSE_QUICK_TEST); },
       {&opt::d_kdose_health_check},
       {"stop_check KDoseQuickTest"},
       {"KDoseQuickTest data_proc received PROC_CMD_STOP_KDOSE_QUICK_TEST", "Stop Voltage Test"}},
      {"kDose pump calibration start",
       [] { return table_pump_calibration(); },
       {&opt::d_kdose_health_check},
       {"start_check KDosePumpCalibration 1 2 3.5 4.5 12.25 6"},
       {"KDoseQuickTest data_proc received PROC_CMD_START_KDOSE_PUMP_CALIBRATION"}},
      {"kDose pump calibration start, detailed log only",
       [] { return table_pump_calibration(); },
       {&opt::d_detailed_log},
       {"start_check KDosePumpCalibration 1 2 3.5 4.5 12.25 6"},
       {}},
      {"kDose pump calibration stop",
       [] { return table_type_only(PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION); },
       {&opt::d_kdose_health_check},
       {"stop_check KDosePumpCalibration"},
       {"KDoseQuickTest data_proc received PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION", "Stop Voltage Test"}},
      {"gyro and acceleration CSV",
       [] {
         auto* packet = new_command<DataProcGyroAccelPacket>(PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV);
         packet->row.seconds = 1.5f;
         packet->row.stage = 2;
         return packet;
       },
       {&opt::d_gyro_offset},
       {"write_gyro_accel_csv 1.500 2"},
       {"SystemVoltageCurrentTest data_proc received PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV"}},
      {"test log export", [] { return table_serial(PROC_CMD_EXPORT_TEST_LOGS, 8210000); }, none,
       {"export_test_logs 8210000"}, {}},
      {"unknown 0", [] { return table_type_only(0); }, none, {}, {"Unknown data processing thread command 0"}},
      {"unknown 12", [] { return table_type_only(12); }, none, {}, {"Unknown data processing thread command 12"}},
      {"unknown past the last", [] { return table_type_only(kDataProcCommandLast + 1); }, none, {},
       {"Unknown data processing thread command " + std::to_string(kDataProcCommandLast + 1)}},
      {"unknown -1", [] { return table_type_only(-1); }, none, {}, {"Unknown data processing thread command -1"}},
  };
}

using CommandTableTest = CommandHandlerTest;

TEST_F(CommandTableTest, EachCommandCallsItsServicesAndWritesItsLines) {
  for (const TableCase& c : table_cases()) {
    SCOPED_TRACE(c.name);
    services = RecordingCommandServices();
    state = CommandState();
    if (c.prepare) c.prepare(services);
    std::vector<std::unique_ptr<ScopedOption>> options;
    for (int* option : c.options) options.push_back(std::make_unique<ScopedOption>(*option, 1));
    DataProcCommands().handle(c.packet(), state, services);
    EXPECT_EQ(services.take_calls(), c.calls);
    EXPECT_EQ(take_log_line_texts(), c.lines);
  }
}

TEST_F(CommandTableTest, CalibrationPacketsToPlanterControlCarryKindSpeedAndSecondValue) {
  struct CalPacketCase {
    int32_t type;
    int32_t kind;
    std::vector<uint8_t> expected;
  };
  std::vector<uint8_t> kind11(784, 0);
  std::vector<uint8_t> kind23(784, 0);
  const auto put = [](std::vector<uint8_t>& bytes, std::size_t at, const void* value) {
    std::memcpy(bytes.data() + at, value, 4);
  };
  const int32_t start_type = 32;
  const float no_speed = -1.0f;
  const int32_t eleven = 11;
  const int32_t twenty_three = 23;
  const int32_t second = 5;
  put(kind11, 0, &start_type);
  put(kind11, 4, &eleven);
  put(kind11, 8, &no_speed);
  kind23 = kind11;
  put(kind23, 4, &twenty_three);
  put(kind23, 452, &second);
  const std::vector<uint8_t> stop23 = {33, 0, 0, 0, 23, 0, 0, 0};
  const CalPacketCase cases[] = {{PROC_CMD_START_CALIBRATION, 11, kind11},
                                 {PROC_CMD_START_CALIBRATION, 23, kind23},
                                 {PROC_CMD_CANCEL_CALIBRATION, 23, stop23}};
  for (const CalPacketCase& c : cases) {
    SCOPED_TRACE(c.kind);
    services = RecordingCommandServices();
    DataProcCommands().handle(table_calibration(c.type, c.kind, second), state, services);
    ASSERT_EQ(services.planter_control_packets.size(), 1u);
    EXPECT_EQ(services.planter_control_packets[0], c.expected);
  }
}

TEST_F(CommandTableTest, CreateFieldRenamesTheCurrentSelectionAndLogsAFailure) {
  struct CreateCase {
    uint8_t keep_client;
    uint8_t keep_farm;
    bool succeeds;
    const char* client;
    const char* farm;
    Lines lines;
  };
  const CreateCase cases[] = {
      {1, 1, true, "Client A", "Farm A", {}},
      {0, 1, true, "Client B", "Farm A", {}},
      {1, 0, false, "Client A", "Farm B", {"Unable to create and select new field, North 40"}},
  };
  for (const CreateCase& c : cases) {
    services = RecordingCommandServices();
    services.data.selected_field.mutable_client()->set_name("Client A");
    services.data.selected_field.mutable_farm()->set_name("Farm A");
    services.data.selected_field.mutable_field()->set_name("Old");
    services.data.selected_field.mutable_field()->set_uuid("old-uuid");
    services.data.selected_field.mutable_field()->set_number("12");
    services.create_succeeds = c.succeeds;
    auto* packet = new_command<DataProcNewFieldPacket>(PROC_CMD_CREATE_FIELD);
    packet->field_name = "North 40";
    packet->keep_current_client = c.keep_client;
    packet->client_name = "Client B";
    packet->keep_current_farm = c.keep_farm;
    packet->farm_name = "Farm B";
    DataProcCommands().handle(packet, state, services);
    ASSERT_EQ(services.created_fields.size(), 1u);
    const auto& created = services.created_fields[0];
    EXPECT_EQ(created.field().name(), "North 40");
    EXPECT_FALSE(created.field().has_uuid());
    EXPECT_FALSE(created.field().has_number());
    EXPECT_EQ(created.client().name(), c.client);
    EXPECT_EQ(created.farm().name(), c.farm);
    EXPECT_EQ(take_log_line_texts(), c.lines);
  }
}

}  // namespace
