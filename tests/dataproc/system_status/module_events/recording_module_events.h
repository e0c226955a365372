// Test helpers of the module event handlers, without a test framework: the
// thread's members they change and services that record each call as a line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "comm/gps/gps_fix.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/messages/processed_row_unit_message.h"
#include "dataproc/system_info/quiet_system_info_effects.h"
#include "dataproc/system_status/module_events/module_event_services.h"
#include "dataproc/system_status/module_events/module_event_state.h"
#include "packets/dc_dug_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_srm_packets.h"

// Owns the storage behind the handlers' state, so a test can set a field before a call and read
// the result from it afterwards. Everything starts at zero or null; assigning ModuleEventMembers{}
// between the cases of a table therefore removes what an earlier case left behind.
struct ModuleEventMembers {
  int32_t system_mode = 0;
  int32_t reset_all_pending = 0;
  int32_t tk_reset_pending = 0;
  int32_t field_map_stop_request = 0;
  int32_t comm_reset_pending = 0;
  int32_t field_changed = 0;
  int64_t last_ready_time_us = 0;
  // The amount added to a master's packet time to reach the local clock: a packet at 20'000'000
  // received at 50'000'000 gives 30'000'000. Zero means that no adjustment is held.
  int64_t master_time_offset_us = 0;
  int32_t loss_of_power_reported = 0;
  std::array<int32_t, 4> slot_notices{};
  // Becomes 1 on the first non-zero status and stays there; the packet's own value is not kept.
  int32_t planter_control_status = 0;
  int32_t reset_row_data_pending = 0;
  int32_t reset_population_pending = 0;
  int32_t last_gps_time_s = 0;
  Comm::GpsFix position{};
  int32_t new_position = 0;
  std::array<uint8_t, kModuleEventLocationBytes> planter_location{};
  uint8_t incab_switches = 0;
  int64_t last_planting_time_us = 0;
  int64_t record_time_us = 0;
  int16_t srm_forward_acceleration = 0;
  PlanterLiftState lift_state{};
  // Both records start null, and the row-unit handler is run that way in several tests, so it has
  // to accept a missing legacy record. A test that checks record contents creates one before the
  // call.
  std::shared_ptr<veltrin::event::FieldMapLegacyDataEvent> legacy_record;
  std::shared_ptr<veltrin::event::FieldMapSidedressDataEvent> sidedress_record;

  // The initialisers are matched by position, so their order must follow ModuleEventState. Many
  // neighbours are int32_t, such as comm_reset_pending and field_changed, and swapping two of them
  // would still compile while the handlers changed the wrong member. The members must outlive the
  // view, because the handlers' changes have to reach them.
  ModuleEventState view() {
    return ModuleEventState{system_mode,
                            reset_all_pending,
                            tk_reset_pending,
                            field_map_stop_request,
                            comm_reset_pending,
                            field_changed,
                            last_ready_time_us,
                            master_time_offset_us,
                            loss_of_power_reported,
                            slot_notices,
                            planter_control_status,
                            reset_row_data_pending,
                            reset_population_pending,
                            last_gps_time_s,
                            position,
                            new_position,
                            planter_location,
                            incab_switches,
                            last_planting_time_us,
                            record_time_us,
                            srm_forward_acceleration,
                            lift_state,
                            legacy_record,
                            sidedress_record};
  }
};

// Calls that act are written to one shared list, which gives tests the order across all services.
// Plain queries return a public field that the test sets beforehand and leave no line, so an exact
// comparison of the list does not depend on how often a handler asks. The GPS data and
// variable-rate status calls do both: they record a line and return a preset answer.
class RecordingModuleEventServices : public ModuleEventServices {
 public:
  // Tests compare these lines as whole strings, so changing a word or the order of the numbers in
  // a line breaks every test that expects it.
  std::vector<std::string> calls;
  // On by default so that the ready path runs without extra setup; a test turns it off to check
  // that a handler stops early.
  bool monitoring = true;
  bool kalvorn = false;

  bool seed_monitoring() override { return monitoring; }
  bool kalvorn_down_force() override { return kalvorn; }
  // Records the source and only the two end codes, as signed numbers: 3 and 0xFE from source 1
  // become "row status 1 3..-2". It reads index 53, so the caller must pass at least 54 codes.
  void process_system_info_row_status(int32_t source, const uint8_t* codes) override {
    add("row status " + std::to_string(source) + " " + std::to_string(static_cast<int8_t>(codes[0])) + ".." +
        std::to_string(static_cast<int8_t>(codes[53])));
  }
  void clear_row_statistics() override { add("clear row statistics"); }
  // The stop pointer is not part of the line, because an address differs between runs. It is kept
  // in stop_flag instead, where a test can compare it with the member it expects; it is usable
  // only as long as that member lives.
  void notify_rum_update_failure(int32_t percent, int32_t* field_map_stop, int32_t glimora) override {
    add("update notice " + std::to_string(percent) + " " + std::to_string(glimora));
    stop_flag = field_map_stop;
  }
  // Reads bytes 0 and 3, so the status must hold at least four bytes.
  void process_tk_info(const uint8_t* status) override {
    add("tk info " + std::to_string(status[0]) + " " + std::to_string(status[3]));
  }
  void reset_peripheral_info() override { add("reset peripheral info"); }
  // The first entry alone identifies the data: a ready packet whose first code is 3 gives "seed
  // sensor check 3".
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
  // This and the system variant below take the same packet type and record the same field, so only
  // the start of the line shows which of them a response was routed to.
  void kalvorn_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) override {
    add("kalvorn voltage current " + std::to_string(packet.on_x100));
  }
  void system_srm_voltage_current_response(ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet) override {
    add("system srm voltage current " + std::to_string(packet.on_x100));
  }
  // The five high speed calls share one packet type and differ in the wording of their lines. That
  // wording is what lets a test tell the destinations apart; the module number shows that the
  // right packet arrived.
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
  // The line is added before the hook runs, so the hook already finds this post in the list. The
  // check is needed because calling an empty std::function throws.
  void post_gyro_offset() override {
    add("gyro offset");
    if (on_gyro_post) on_gyro_post();
  }
  // Runs at each gyro post, to see the record as it is posted.
  std::function<void()> on_gyro_post;

  void update_flow_reducer_reading(const ThreadComm::DcSrmFlowReducerPacket& packet) override {
    add("flow reducer reading " + std::to_string(packet.position));
  }
  void update_blower_reading(const ThreadComm::DcSrmBlowerControlPacket& packet) override {
    add("blower reading " + std::to_string(packet.pressure));
  }
  void store_dug_versions(const ThreadComm::DcDugVersionsPacket& packet) override {
    add("store versions " + std::to_string(packet.hardware));
  }
  // The line holds only the length and the end value, which keeps comparisons short; the full text
  // goes to raw_gps_texts, in the order of the calls.
  void post_gui_raw_gps(std::string text, int32_t end) override {
    raw_gps_texts.push_back(text);
    add("raw gps " + std::to_string(text.size()) + " end " + std::to_string(end));
  }
  // Records the first byte and byte 439, so the table passed in must have at least 440 bytes.
  // Seeing both ends shows that the handler passed the start of the table and not some offset into
  // it.
  void report_daisy_chain_break(const uint8_t* table) override {
    add("daisy chain " + std::to_string(table[0]) + " " + std::to_string(table[439]));
  }

  // The call is recorded whatever the answer; stop_logging only decides what the handler is told,
  // and it is false unless a test sets it.
  bool gps_monitor_on_gps_data(const Comm::GpsFix& fix) override {
    add("gps data " + std::to_string(fix.gps_time));
    return stop_logging;
  }
  void gps_monitor_on_gps_state(uint8_t gps_state) override { add("gps state " + std::to_string(gps_state)); }
  void gps_monitor_on_time_jump() override { add("gps time jump"); }
  // std::to_string writes a float with six decimals, so a heading of 1.5 is recorded as "heading
  // 1.500000". The liquid swath line below has the same form.
  void gps_monitor_set_heading(float heading) override { add("heading " + std::to_string(heading)); }
  // A bool is converted as an integer, so the line ends in 1 or 0 and not in true or false.
  void gps_monitor_set_logging(bool on) override { add("gps logging " + std::to_string(on)); }
  void gps_monitor_on_radar_data(const ThreadComm::DcIncabDataPacket& packet) override {
    add("gps incab " + std::to_string(packet.switch_status));
  }
  void population_incab(const ThreadComm::DcIncabDataPacket& packet) override {
    add("population incab " + std::to_string(packet.switch_status));
  }
  void post_mapping_value(int32_t type, int32_t value) override {
    add("mapping " + std::to_string(type) + " " + std::to_string(value));
  }
  // Only the first byte is recorded, so a test has to give that byte a distinctive value to
  // recognise the location.
  void post_mapping_location(const uint8_t* location) override {
    add("mapping location " + std::to_string(location[0]));
  }
  void post_field_change() override { add("field change"); }
  // The body is left unnamed here and in the similar calls below. Their lines prove that a call
  // was made and when, but not which contents it received.
  void update_lintrel_block(const ThreadComm::DcBodyHeader&) override { add("lintrel block"); }
  void vr_drive_status_sv_data(const ThreadComm::DcBodyHeader&) override { add("vr drive sv"); }
  // The index is recorded because the handler may make the same call for more than one index, and
  // the lines would otherwise be identical.
  void liquid_sv_data(int32_t index, const ThreadComm::DcBodyHeader&) override {
    add("liquid sv " + std::to_string(index));
  }
  void lintrel_orientation_check(const ThreadComm::DcBodyHeader&) override { add("orientation check"); }
  void liquid_motor_cal_sv_data(const ThreadComm::DcBodyHeader&) override { add("motor cal sv"); }
  bool sidedress_liquid_applying() override { return applying; }
  void set_sidedress_applying(bool on) override { add("sidedress applying " + std::to_string(on)); }
  void swath_monitor_update(const ThreadComm::DcBodyHeader&) override { add("swath monitor"); }
  int32_t lintrel_liquid_state() override { return liquid_state; }
  void set_lintrel_liquid_swath(float swath) override { add("liquid swath " + std::to_string(swath)); }
  // Returns the preset vr_changed after recording, so a test chooses whether the handler sees a
  // change.
  int32_t vr_drive_status_update(const ThreadComm::DcBodyHeader&) override {
    add("vr drive status");
    return vr_changed;
  }
  void krotor_row_status_copy_rates(const ThreadComm::DcBodyHeader&) override { add("krotor rates"); }
  void vr_gear_ratio_cal(const ThreadComm::DcBodyHeader&) override { add("gear ratio cal"); }
  void liquid_vr_state(int32_t index, const ThreadComm::DcBodyHeader&) override {
    add("liquid vr " + std::to_string(index));
  }
  void kdose_flow_vr_state(const ThreadComm::DcBodyHeader&) override { add("kdose flow"); }
  void population_clear_set_points(int32_t reason, int32_t value) override {
    add("population clear " + std::to_string(reason) + " " + std::to_string(value));
  }
  void swath_clutch_cal(const ThreadComm::DcBodyHeader&) override { add("swath clutch cal"); }
  void lintrel_power_stability_wiring_checks(const ThreadComm::DcBodyHeader&) override { add("lintrel checks"); }
  void liquid_motor_cal_vr_state(const ThreadComm::DcBodyHeader&) override { add("motor cal vr"); }
  void send_lift_state_if_changed() override { add("lift state"); }
  void field_summary_lift_step() override { add("field summary lift"); }

  // The first row's first sensor type is recorded because it shows whether the codes were
  // normalised before the feed: a packet sent with 14 must appear here as 13. The time is the
  // caller's current time, not the one in the packet header.
  void process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet, int64_t now_us) override {
    add("row data " + std::to_string(packet.details[0].sensor_type[0]) + " at " + std::to_string(now_us));
  }
  void update_ride_quality_block(const ThreadComm::DcRowUnitPacket&) override { add("ride quality"); }
  void update_vacuum_block(const ThreadComm::DcRowUnitPacket&) override { add("vacuum"); }
  void update_row_unit_readings(const ThreadComm::DcRowUnitPacket&) override { add("row unit readings"); }
  void liquid_row_unit_data(int32_t index, const ThreadComm::DcRowUnitPacket&) override {
    add("liquid row unit " + std::to_string(index));
  }
  uint8_t vr_status_byte() override { return vr_status; }
  // The packet is ignored; the line shows only the seeding decision that the handler worked out,
  // as 1 or 0.
  void down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket&, bool seeding) override {
    add("down force seeding " + std::to_string(seeding));
  }
  bool processed_data_wanted() override { return processed_wanted; }
  // Works on a copy of the preset input and replaces its time with the one the handler passes. A
  // test therefore cannot fake the event time by setting it in row_unit_input, and the preset
  // stays unchanged for the next call.
  ProcessedRowUnitInput processed_row_unit_input(uint64_t time_usec) override {
    ProcessedRowUnitInput input = row_unit_input;
    input.time_usec = time_usec;
    return input;
  }
  // Keeps a shared reference to the event, so its message can still be examined after the handler
  // has returned. The event is moved into the list and must not be used after that.
  void publish_row_unit_event(std::shared_ptr<veltrin::event::ProcessedRowUnitDataEvent> event) override {
    add("row unit event");
    row_unit_events.push_back(std::move(event));
  }
  // Returned exactly as set, without limits, so that tests can pass counts such as -1 or 60 and
  // see the handler bound them.
  int32_t planter_num_rows() override { return num_rows; }

  std::vector<std::string> raw_gps_texts;
  bool stop_logging = false;
  bool applying = false;
  int32_t liquid_state = 0;
  int32_t vr_changed = 0;
  uint8_t vr_status = 0;
  bool processed_wanted = false;
  ProcessedRowUnitInput row_unit_input;
  // Covers all 54 rows of a packet, so tests that do not care about the planter's size get no row
  // cut off.
  int32_t num_rows = 54;
  std::vector<std::shared_ptr<veltrin::event::ProcessedRowUnitDataEvent>> row_unit_events;

  // Null until an update notice has been received, and then the pointer from the latest one.
  int32_t* stop_flag = nullptr;

 private:
  void add(std::string line) { calls.push_back(std::move(line)); }
};

