// Test helpers of the module event handlers: the thread's members they
// change, services that record each call as a line, and a fixture that
// starts from a clean record and a quiet publication.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_effects.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "dataproc/system_status/module_events/module_event_state.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_srm_packets.h"
#include "support/clean_options_test.h"

struct ModuleEventMembers {
  int32_t system_mode = 0;
  int32_t reset_all_pending = 0;
  int32_t tk_reset_pending = 0;
  int32_t field_map_stop_request = 0;
  int32_t comm_reset_pending = 0;
  int32_t field_changed = 0;
  int64_t last_ready_time_us = 0;
  int64_t master_time_offset_us = 0;
  int32_t loss_of_power_reported = 0;
  std::array<int32_t, 4> slot_notices{};
  int32_t planter_control_status = 0;

  ModuleEventState view() {
    return ModuleEventState{
        system_mode,           reset_all_pending,  tk_reset_pending,      field_map_stop_request, comm_reset_pending,
        field_changed,         last_ready_time_us, master_time_offset_us, loss_of_power_reported, slot_notices,
        planter_control_status};
  }
};

class RecordingModuleEventServices : public ModuleEventServices {
 public:
  std::vector<std::string> calls;
  bool monitoring = true;
  bool kalvorn = false;

  bool seed_monitoring() override { return monitoring; }
  bool kalvorn_down_force() override { return kalvorn; }
  void process_system_info_row_status(int32_t source, const uint8_t* codes) override {
    add("row status " + std::to_string(source) + " " + std::to_string(static_cast<int8_t>(codes[0])) + ".." +
        std::to_string(static_cast<int8_t>(codes[53])));
  }
  void clear_row_statistics() override { add("clear row statistics"); }
  void notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, int32_t glimora) override {
    add("update notice " + std::to_string(percent) + " " + std::to_string(glimora));
    stop_flag = field_map_stop;
  }
  void process_tk_info(const uint8_t* status) override {
    add("tk info " + std::to_string(status[0]) + " " + std::to_string(status[3]));
  }
  void reset_peripheral_info() override { add("reset peripheral info"); }
  void check_srm_seed_sensor_config(const uint8_t* rows) override {
    add("seed sensor check " + std::to_string(rows[0]));
  }
  void down_force_config_step(int32_t step) override { add("down force config " + std::to_string(step)); }
  void population_update_set_point(int32_t reason) override { add("population set point " + std::to_string(reason)); }
  void population_send(int32_t reason) override { add("population send " + std::to_string(reason)); }
  void live_seed_reset() override { add("live seed reset"); }
  void srm_events_record(int32_t argument, int32_t second_argument) override {
    add("srm event record " + std::to_string(argument) + " " + std::to_string(second_argument));
  }
  void srm_events_raise(int32_t which, int32_t srm) override {
    add("srm event " + std::to_string(which) + " srm " + std::to_string(srm));
  }
  void test_stand_shutdown_notice(int32_t code) override { add("test stand shutdown " + std::to_string(code)); }
  void test_stand_ready() override { add("test stand ready"); }

  void kalvorn_advanced_applied_force_response(ThreadComm::DcSrmForceTestResponsePacket packet) override {
    add("advanced applied force " + std::to_string(packet.module));
  }
  void kalvorn_air_purge_response(ThreadComm::DcSrmAirPurgeTestResponsePacket packet) override {
    add("air purge " + std::to_string(packet.module));
  }
  void kalvorn_applied_force_response(ThreadComm::DcSrmForceTestResponsePacket packet) override {
    add("applied force " + std::to_string(packet.module));
  }
  void kalvorn_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) override {
    add("kalvorn voltage current " + std::to_string(packet.on_x100));
  }
  void system_srm_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) override {
    add("system srm voltage current " + std::to_string(packet.on_x100));
  }
  void krotor_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override {
    add("krotor high speed " + std::to_string(packet.module));
  }
  void vellox_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override {
    add("vellox high speed " + std::to_string(packet.module));
  }
  void system_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override {
    add("system high speed " + std::to_string(packet.module));
  }
  void krotor_insecticide_voltage_current_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override {
    add("insecticide high speed " + std::to_string(packet.module));
  }
  void krotor_insecticide_calibration_high_speed(ThreadComm::DcSrmHighSpeedDataPacket packet) override {
    add("insecticide calibration high speed " + std::to_string(packet.module));
  }
  void post_gyro_offset() override { add("gyro offset"); }

  void update_flow_reducer_reading(const ThreadComm::DcSrmFlowReducerPacket& packet) override {
    add("flow reducer reading " + std::to_string(packet.position));
  }
  void update_blower_reading(const ThreadComm::DcSrmBlowerControlPacket& packet) override {
    add("blower reading " + std::to_string(packet.pressure));
  }
  void store_dug_versions(const ThreadComm::DcDugVersionsPacket& packet) override {
    add("store versions " + std::to_string(packet.hardware));
  }
  void post_gui_raw_gps(std::string text, int32_t end) override {
    raw_gps_texts.push_back(text);
    add("raw gps " + std::to_string(text.size()) + " end " + std::to_string(end));
  }
  void report_daisy_chain_break(const uint8_t* table) override {
    add("daisy chain " + std::to_string(table[0]) + " " + std::to_string(table[439]));
  }

  std::vector<std::string> raw_gps_texts;

  int32_t* stop_flag = nullptr;

 private:
  void add(std::string line) { calls.push_back(std::move(line)); }
};

// Publication and mode changes without the other threads.
class QuietSystemInfoEffects final : public SystemInfoEffects {
 public:
  int64_t now_us() override { return 0; }
  int64_t wall_us() override { return 0; }
  uint32_t planting_season_start_month() override { return 1; }
  void post_gui_copy(const system_info_data&) override { ++publications; }
  bool hand_display_identity(uint32_t, uint32_t) override { return true; }
  bool system_log_disabled() override { return true; }
  void post_season(int32_t) override {}
  void system_mode_changed(int mode) override { modes.push_back(mode); }
  void post_sim_mode(int) override {}
  void demo_mode_changed(int) override {}
  void post_kv_serial_number(uint32_t) override {}

  int publications = 0;
  std::vector<int> modes;
};

class ModuleEventTest : public CleanOptionsTest {
 protected:
  ModuleEventTest() {
    reset_system_info();
    reset_system_info_publication();
    set_system_info_effects(&effects_);
  }
  ~ModuleEventTest() override {
    set_system_info_effects(nullptr);
    reset_system_info();
    reset_system_info_publication();
  }

  ModuleEventContext context() { return ModuleEventContext{services_, outputs_, state_}; }

  ModuleEventMembers members_;
  ModuleEventState state_ = members_.view();
  RecordingModuleEventServices services_;
  RecordingStatusOutputs outputs_;
  QuietSystemInfoEffects effects_;
};
