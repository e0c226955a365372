// Test helpers: CommandServices that record every call as one text line, in
// order, keep copies of what the commands post to other threads and
// release it, and answer with values the test sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/config_data_snapshot.h"
#include "config/change_set/config_events.h"
#include "config/display/display_config.h"
#include "dataproc/commands/command_services.h"
#include "dataproc/commands/data_proc_commands.h"
#include "dataproc/events/data_proc_events.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/data_proc_packets.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/numbered.h"
#include "thread_comm/message_pool.h"

// Stands in for the services that command handlers act on, so a test can run a handler alone and
// then read what it did. Methods that act format one line through record() into calls, and
// take_calls() hands the lines over and empties the list. Where a line can't carry the whole
// argument, a copy goes into a vector beside it, which take_calls() leaves alone. Answers come
// from public members that the test fills before it calls the handler. Packets posted by pointer
// belong to this class, which frees them once they are recorded.
class RecordingCommandServices : public CommandServices {
 public:
  // Installs an empty planter configuration, so data.config refers to real objects even in tests
  // that never call set_config().
  RecordingCommandServices() { set_config(veltrin::config::PlanterConfig{}); }

  // Copies the message into a new shared constant object. Changing the caller's message afterwards
  // has no effect until set_config() is called again, and no line is recorded.
  void set_config(const veltrin::config::PlanterConfig& config) {
    data.config = veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config),
                                             std::make_shared<const veltrin::config::CTDependencyList>());
  }

  // The calls recorded since the last take.
  std::vector<std::string> take_calls() { return std::exchange(calls, {}); }

  // Set by the test.
  ThreadComm::ConfigData data;
  bool demo = false;
  bool serving = false;
  // Only the answer depends on this: create_and_select_field() records the call and keeps the
  // selection even when it is false.
  bool create_succeeds = true;
  int64_t now = 0;
  std::string snapshot_text;
  std::string delete_message;  // empty: the selected run is deleted
  bool stand_refuses = false;  // the stand refuses its requests, with stand_message
  std::string stand_message;
  DisplayConfig display;
  // Keyed by section, then tank. Only the test fills in rates; manual_vr_set() and
  // manual_vr_adjust() just record, so a later read still gives the old rate.
  std::map<std::pair<int32_t, int32_t>, double> manual_rates;
  // The summary's field; none: the thread's, as after a load.
  std::optional<std::string> summary_field;

  // Kept by the fake.
  std::vector<std::string> calls;
  // Shares ownership with the publisher, so a test can inspect an event after the handler has
  // returned.
  std::vector<std::shared_ptr<veltrin::event::EventObject>> events;
  // Raw bytes of each packet, type included, copied before the packet is released.
  std::vector<std::vector<uint8_t>> planter_control_packets;
  std::vector<GyroOffsetStatus> gui_gyro_records;
  std::vector<veltrin::protobuf::ClientFarmFieldSingleConfig> created_fields;
  // Whole start requests. The recorded line shows only the values and floats, so tests of the rows
  // or the text have to look here.
  std::vector<CheckStart> check_starts;
  std::vector<GyroAccelTestRow> csv_rows;
  veltrin::config::ConfigRef installed;

  // Reading the clock, the configuration or the demo flag adds no line, so expected call lists
  // don't depend on how often a handler asks.
  int64_t now_us() override { return now; }
  const ThreadComm::ConfigData& thread_config() override { return data; }
  bool demo_mode() override { return demo; }

  // The new configuration is kept in installed only. thread_config() goes on answering with data,
  // so a test that needs the new one there must put it there itself.
  void set_thread_config(const veltrin::config::ConfigRef& config) override {
    installed = config;
    record("set_thread_config");
  }
  void reload_thread_config() override { record("reload_thread_config"); }
  void load_demo_config(bool on) override { record("load_demo_config %d", on); }
  // Returns a reference to the display member, so the result is valid only as long as this object
  // and shows later changes to it.
  const DisplayConfig& copy_display_settings() override {
    record("copy_display_settings");
    return display;
  }
  void publish_display_config() override { record("publish_display_config"); }
  void backlight_add_reading(float reading) override { record("backlight_add_reading %g", reading); }
  bool create_and_select_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& selection) override {
    created_fields.push_back(selection);
    record("create_and_select_field");
    return create_succeeds;
  }
  void memory_stats_log_set_enabled(bool on) override { record("memory_stats_log_set_enabled %d", on); }

  void system_info_set_system_mode(int32_t mode) override { record("system_info_set_system_mode %d", mode); }
  void system_info_set_demo_mode(int32_t on) override { record("system_info_set_demo_mode %d", on); }
  void system_info_set_serial_number(uint32_t serial) override { record("system_info_set_serial_number %u", serial); }
  void system_info_set_kv_serial_number(uint32_t serial) override {
    record("system_info_set_kv_serial_number %u", serial);
  }
  void system_info_publish_event() override { record("system_info_publish_event"); }

  // The line names the two event types that tests tell apart, and others become "publish other".
  // The event is moved into the list last, because the casts above still need it.
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override {
    if (auto change = std::dynamic_pointer_cast<veltrin::event::FieldMapFieldChangeEvent>(event)) {
      record("publish FieldMapFieldChangeEvent %s", change->fieldUuid().c_str());
    } else if (std::dynamic_pointer_cast<veltrin::event::PlanterCfgEvent>(event)) {
      record("publish PlanterCfgEvent");
    } else {
      record("publish other");
    }
    events.push_back(std::move(event));
  }
  // The packet arrives untyped, so its size is worked out from the type number in its first four
  // bytes: 784 bytes for type 32, 12 for type 47 and 8 for the rest. A packet type of another size
  // needs its own branch here, or the copy would be cut short or read past the end.
  void post_planter_control(void* packet) override {
    int32_t type = 0;
    std::memcpy(&type, packet, sizeof(type));
    const std::size_t size = type == 32 ? 784 : type == 47 ? 12 : 8;
    const auto* bytes = static_cast<const uint8_t*>(packet);
    planter_control_packets.emplace_back(bytes, bytes + size);
    record("post_planter_control %d", type);
    // Released only after the copy, since bytes points into the packet. The caller must not use it
    // after this call.
    release_packet(packet);
  }
  // Takes ownership and deletes the packet, so whatever a test needs must be in the line by then.
  // Gyro requests add their command and value, as in "post_comm_in 25 14 -300"; other packets show
  // just their type.
  void post_comm_in(ThreadComm::CommInPacket* packet) override {
    if (auto* gyro = dynamic_cast<ThreadComm::comm_in_srm_gyro_request*>(packet)) {
      record("post_comm_in %d %d %d", gyro->type(), gyro->command, gyro->value);
    } else {
      record("post_comm_in %d", packet->type());
    }
    delete packet;
  }
  // The record is copied as it is at this moment, so changes the handler makes after posting don't
  // show in the copy.
  void post_gyro_offset_to_gui(const GyroOffsetStatus& record_to_post) override {
    gui_gyro_records.push_back(record_to_post);
    record("post_gyro_offset_to_gui %u", record_to_post.state);
  }
  void post_popup(const std::string& text) override { record("post_popup %s", text.c_str()); }
  bool remote_display_serving() override { return serving; }

  void srm_events_reset() override { record("srm_events_reset"); }
  void srm_events_clear_popup_once(int32_t code) override { record("srm_events_clear_popup_once %d", code); }
  void srm_row_tracker_configure() override { record("srm_row_tracker_configure"); }
  void swath_clutch_cal_configure(uint32_t spr) override { record("swath_clutch_cal_configure %u", spr); }
  void swath_clutch_cal_start(uint32_t spr) override { record("swath_clutch_cal_start %u", spr); }
  void swath_clutch_cal_cancel() override { record("swath_clutch_cal_cancel"); }
  void swath_clutch_cal_initialize() override { record("swath_clutch_cal_initialize"); }
  void vr_gear_ratio_cal_start() override { record("vr_gear_ratio_cal_start"); }
  void vr_gear_ratio_cal_cancel() override { record("vr_gear_ratio_cal_cancel"); }
  void liquid_motor_cal_configure() override { record("liquid_motor_cal_configure"); }
  void liquid_motor_cal_start() override { record("liquid_motor_cal_start"); }
  void liquid_motor_cal_cancel() override { record("liquid_motor_cal_cancel"); }
  void population_update_set_point(bool initial) override { record("population_update_set_point %d", initial); }
  void population_send_population(bool initial) override { record("population_send_population %d", initial); }
  void population_reset_incab_switch_counter() override { record("population_reset_incab_switch_counter"); }
  void population_acknowledge_alarm_row() override { record("population_acknowledge_alarm_row"); }
  void kdose_flow_configure() override { record("kdose_flow_configure"); }
  void kdose_flow_set_mode(int32_t product, uint32_t mode) override {
    record("kdose_flow_set_mode %d %u", product, mode);
  }
  // Nine significant digits are enough to tell any two floats apart. A double 0.1 narrowed to
  // float therefore shows as 0.100000001, which reveals the conversion.
  void kdose_flow_set_rate(int32_t section, int32_t product, float rate) override {
    record("kdose_flow_set_rate %d %d %.9g", section, product, rate);
  }
  void kdose_flow_adjust_rate(int32_t section, int32_t product, float amount) override {
    record("kdose_flow_adjust_rate %d %d %.9g", section, product, amount);
  }
  void manual_vr_set_vr_mode(uint32_t mode) override { record("manual_vr_set_vr_mode %u", mode); }
  void manual_vr_set_hybrid_mode(uint32_t mode) override { record("manual_vr_set_hybrid_mode %u", mode); }
  // A pair that the test never set is added to the map with rate 0 and answers 0.
  double manual_vr_get(int32_t section, int32_t tank) override {
    record("manual_vr_get %d %d", section, tank);
    return manual_rates[{section, tank}];
  }
  // Seventeen digits identify a double exactly, while round values stay short: 34000 prints as
  // 34000. The " gui" ending appears only when send_gui is true.
  void manual_vr_set(int32_t section, int32_t tank, double rate, bool send_gui) override {
    record("manual_vr_set %d %d %.17g%s", section, tank, rate, send_gui ? " gui" : "");
  }
  void manual_vr_adjust(int32_t section, int32_t tank, double amount) override {
    record("manual_vr_adjust %d %d %.17g", section, tank, amount);
  }
  void liquid_set_vr_mode(LiquidProduct product, uint32_t mode) override {
    record("liquid_set_vr_mode %s %u", name(product), mode);
  }
  void liquid_set_manual_rate(LiquidProduct product, double rate) override {
    record("liquid_set_manual_rate %s %.17g", name(product), rate);
  }
  void insecticide_set_mode(uint32_t mode) override { record("insecticide_set_mode %u", mode); }
  void insecticide_set_rate(int32_t section, float rate) override {
    record("insecticide_set_rate %d %.9g", section, rate);
  }
  void insecticide_adjust_rate(int32_t section, float amount) override {
    record("insecticide_adjust_rate %d %.9g", section, amount);
  }
  void swath_control_set_mode(uint32_t mode) override { record("swath_control_set_mode %u", mode); }
  void swath_control_set_section(int32_t section, bool planting) override {
    record("swath_control_set_section %d %d", section, planting);
  }
  // One character per section, starting at section 0: true, false, true gives "101", so the length
  // also shows how many sections were passed.
  void swath_control_set_all_sections(std::span<const bool> planting) override {
    std::string flags;
    for (const bool flag : planting) flags += flag ? '1' : '0';
    record("swath_control_set_all_sections %s", flags.c_str());
  }
  void live_seed_data_start(int32_t row, int32_t option, int32_t kind, GAsyncQueue* queue) override {
    record("live_seed_data_start %d %d %d %p", row, option, kind, static_cast<void*>(queue));
  }
  void live_seed_data_stop(GAsyncQueue* queue) override {
    record("live_seed_data_stop %p", static_cast<void*>(queue));
  }
  // Unlike stand_answer(), this writes the message on success as well, and the result is decided
  // by delete_message rather than by stand_refuses.
  bool test_stand_delete_selected(std::string* message) override {
    record("test_stand_delete_selected");
    *message = delete_message;
    return delete_message.empty();
  }
  void test_stand_select_previous() override { record("test_stand_select_previous"); }
  void test_stand_select_next() override { record("test_stand_select_next"); }
  bool test_stand_start(std::string* message) override { return stand_answer("test_stand_start", message); }
  bool test_stand_stop(std::string* message) override { return stand_answer("test_stand_stop", message); }
  bool test_stand_show_newest(std::string* message) override { return stand_answer("test_stand_show_newest", message); }
  // The test number becomes part of the recorded call. The temporary string lives until the full
  // expression ends, so its c_str() stays valid throughout stand_answer().
  bool test_stand_show(int32_t test_number, std::string* message) override {
    return stand_answer(("test_stand_show " + std::to_string(test_number)).c_str(), message);
  }
  void test_stand_publish(bool reset) override { record("test_stand_publish %d", reset ? 1 : 0); }
  // Has no message to fill in, so a refusal shows only as false.
  bool test_stand_update_field(const std::string& column, const std::string& value) override {
    record("test_stand_update_field %s=%s", column.c_str(), value.c_str());
    return !stand_refuses;
  }
  bool test_stand_clear_log(int32_t display_serial, int32_t display_version, std::string* message) override {
    return stand_answer(("test_stand_clear_log " + std::to_string(display_serial) + " " +
                         std::to_string(display_version)).c_str(), message);
  }
  void withdraw_popup(int32_t group, int32_t number) override { record("withdraw_popup %d %d", group, number); }
  std::string snapshot_take_text() override {
    record("snapshot_take_text");
    return snapshot_text;
  }

  // Takes over the field selected now. From here on field_summary_uuid() keeps answering with it,
  // even if the test selects another field, until the next refresh.
  void field_summary_refresh_config() override {
    summary_field = data.selected_field.field().uuid();
    record("field_summary_refresh_config");
  }
  void field_summary_set_config() override { record("field_summary_set_config"); }
  // Before the first refresh, and unless the test sets summary_field, the answer follows the
  // selected field in data.
  std::string field_summary_uuid() override { return summary_field.value_or(data.selected_field.field().uuid()); }
  void counters_reset(int32_t counter) override { record("counters_reset %d", counter); }
  void counters_reset_unarchived() override { record("counters_reset_unarchived"); }
  void counters_reset_seed() override { record("counters_reset_seed"); }
  void counters_set_tank_level(int32_t index, double value) override {
    record("counters_set_tank_level %d %.17g", index, value);
  }
  void nimbrel_log_reset_service_counter(int32_t counter) override {
    record("nimbrel_log_reset_service_counter %d", counter);
  }
  void down_force_apply_config() override { record("down_force_apply_config"); }
  void down_force_enable(bool on) override { record("down_force_enable %d", on); }
  void down_force_hold_request() override { record("down_force_hold_request"); }
  void down_force_set_zero_offsets() override { record("down_force_set_zero_offsets"); }
  void down_force_set_row_zero_offset(int32_t row, int32_t offset) override {
    record("down_force_set_row_zero_offset %d %d", row, offset);
  }
  void down_force_stop_ignoring_row(int32_t row) override { record("down_force_stop_ignoring_row %d", row); }
  void down_force_set_setup_byte(uint8_t value) override { record("down_force_set_setup_byte %u", value); }
  void send_cpm_exec_command(bool flag) override { record("send_cpm_exec_command %d", flag ? 1 : 0); }
  void hold_nearby_field_prompt(bool held) override { record("hold_nearby_field_prompt %d", held ? 1 : 0); }
  void answer_nearby_field(int32_t button) override { record("answer_nearby_field %d", button); }
  void down_force_notify_state(bool forced) override { record("down_force_notify_state %d", forced); }
  void down_force_health_check_start(int32_t kind, bool kalvorn) override {
    record("down_force_health_check_start %d %d", kind, kalvorn);
  }
  void down_force_health_check_stop() override { record("down_force_health_check_stop"); }

  void configure_check(CheckObject object) override { record("configure_check %s", check_object_name(object)); }
  // Integers come first and floats after them, each set off by a space, in the order the request
  // holds them. The row bytes and the text are left out of the line.
  void start_check(CheckObject object, const CheckStart& start) override {
    check_starts.push_back(start);
    std::string values;
    for (const int32_t value : start.values) values += numbered(" ", value);
    for (const float value : start.floats) {
      char text[32];
      std::snprintf(text, sizeof text, " %g", value);
      values += text;
    }
    record("start_check %s%s", check_object_name(object), values.c_str());
  }
  void stop_check(CheckObject object) override { record("stop_check %s", check_object_name(object)); }

  // The line carries only the time, to three decimals, and the stage; the other readings are found
  // in csv_rows.
  void write_gyro_accel_csv(const GyroAccelTestRow& row) override {
    csv_rows.push_back(row);
    record("write_gyro_accel_csv %.3f %d", static_cast<double>(row.seconds), row.stage);
  }
  void export_test_logs(uint32_t serial_number) override { record("export_test_logs %u", serial_number); }

 private:
  // Shared answer of the test stand requests. The message is written only on a refusal, so on
  // success the caller's string keeps what it held.
  bool stand_answer(const char* call, std::string* message) {
    // The call goes in as an argument and not as the format, so a percent sign in it would be
    // printed as it is.
    record("%s", call);
    if (stand_refuses) *message = stand_message;
    return !stand_refuses;
  }
  // Tells just one product from the rest: whatever isn't Lintrel is printed as Sidedress, so a
  // further product would need its own branch.
  static const char* name(LiquidProduct product) { return product == LiquidProduct::Lintrel ? "Lintrel" : "Sidedress"; }

  // The attribute lets the compiler check arguments against the format. It counts the hidden this
  // pointer as the first parameter, so the format is number 2 and the arguments start at 3.
  [[gnu::format(printf, 2, 3)]] void record(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Lines longer than 511 characters are cut here, never written past the buffer; a test
    // comparing longer text would see only its start.
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    calls.emplace_back(text);
  }
};

// A command packet of the data processing inbox, value-initialised; the
// handler releases it.
template <typename Packet>
Packet* new_command(int32_t type) {
  auto* packet = new_data_proc_command_packet<Packet>();
  // The packet starts out zeroed, so the type has to be filled in before the packet is handed to a
  // handler.
  packet->type = type;
  return packet;
}

// Starts and ends each test with the default options and an empty debug log.
class CommandHandlerTest : public CleanOptionsTest {
 protected:
  // GoogleTest builds a new fixture for each test, so calls and state carry over between commands
  // within one test but not from one test to the next.
  RecordingCommandServices services;
  CommandState state;
  DataProcCommands commands;
};
