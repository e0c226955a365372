// A CycleServices that records each call by name (with its arguments where
// they matter) and answers from its public members, for the tests of the
// data processing thread's record.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/change_set/config_data_snapshot.h"
#include "config/display/display_config.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/replay/replay_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/program_links/cycle_services.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/population_status.h"

// Plays the services around the thread's record: a test fills the queues and answer members, runs
// the record and compares the list of calls. Most methods just append a line to that list; simple
// queries answer from a member and leave no line. Packets and commands are heap-allocated ints
// that pass from the test to a queue, from there to the record, and back to the method that
// handles and deletes them. Time stands still unless a test changes it, and the two hooks let a
// test act in the middle of a cycle.
class RecordingCycleServices final : public CycleServices {
 public:
  // Frees what the record did not take. The entries must have been made with new int, since they
  // are deleted as such.
  ~RecordingCycleServices() override {
    for (void* packet : dc_packets) delete static_cast<int*>(packet);
    for (void* command : commands) delete static_cast<int*>(command);
  }

  int64_t now_us() override { return now; }
  int64_t wall_us() override { return wall; }

  // The setters change the record as its own setters would.
  bool set_system_mode(int mode) override {
    calls.push_back("set_system_mode " + std::to_string(mode));
    // The call is listed even when it is refused. Setting mode 2 while mode 2 is active, or any
    // mode above 4, returns false and changes nothing.
    if (mode > 4 || mode == system_info().system_mode) return false;
    system_info().system_mode = static_cast<uint8_t>(mode);
    return true;
  }
  bool set_demo_mode(int on) override {
    calls.push_back("set_demo_mode " + std::to_string(on));
    // Changes the lowest bit alone: flags of 6 become 7 when switched on and 6 again when switched
    // off. The result is true even if the bit was already so.
    system_info().flags = static_cast<uint8_t>(on != 0 ? (system_info().flags | 1u) : (system_info().flags & ~1u));
    return true;
  }
  bool set_system_status(int status) override {
    // Unlike the mode, the status is taken without a check, and the answer is true for an
    // unchanged value too.
    calls.push_back("set_system_status " + std::to_string(status));
    system_info().system_status = status;
    return true;
  }
  bool update_planting_season() override {
    calls.push_back("update_planting_season");
    return false;
  }
  bool remote_viewer() override { return viewer; }
  bool remote_display_active() override { return sharing_active; }
  void post_replay_state(const ReplayState& state) override {
    calls.push_back("post_replay_state " + std::to_string(state.kind));
  }
  void liquid_set_system_mode(int mode) override { calls.push_back("liquid_set_system_mode " + std::to_string(mode)); }

  // The line tells format and stop events apart, with their arguments. Any other event, and a null
  // one, is listed as "publish other".
  void publish(std::shared_ptr<veltrin::event::EventObject> event) override {
    if (auto* format = dynamic_cast<veltrin::event::FieldMapFormatEvent*>(event.get())) {
      calls.push_back("publish format " + std::to_string(format->systemMode()) + " " +
                      std::to_string(format->rowsByTime()) + " " + std::to_string(format->rowsBySequence()));
    } else if (auto* stop = dynamic_cast<veltrin::event::FieldMapStopEvent*>(event.get())) {
      calls.push_back("publish stop " + std::to_string(stop->strict()));
    } else {
      calls.push_back("publish other");
    }
  }
  // Takes over the packet and deletes it at the end, so the caller must not use it afterwards. The
  // packet must not be null.
  void post_comm_in(ThreadComm::CommInPacket* packet) override {
    if (auto* reset = dynamic_cast<ThreadComm::comm_in_tk_reset_cmd*>(packet)) {
      calls.push_back("comm tk reset " + std::to_string(reset->full_reset));
      // Copied before the packet is deleted, so a test can still read the record afterwards.
      tk_reset_records.push_back(reset->record);
    } else {
      calls.push_back("comm " + std::to_string(packet->type()));
    }
    delete packet;
  }
  void audio(int32_t code) override { calls.push_back("audio " + std::to_string(code)); }
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override {
    calls.push_back("jump " + std::to_string(window) + " " + std::to_string(param1) + " " + std::to_string(param2));
  }
  void down_force_reset(bool comm_reset_pending, bool field_changed) override {
    calls.push_back("down_force_reset " + std::to_string(comm_reset_pending) + " " + std::to_string(field_changed));
  }
  // The time is added to the line only if one was given, as in "send_live_planting_data forced
  // 500". The last argument is not recorded, so a test cannot see it here.
  void send_live_planting_data(bool forced, std::optional<int64_t> time_us, std::optional<int64_t>) override {
    calls.push_back(std::string("send_live_planting_data ") + (forced ? "forced" : "unforced") +
                    (time_us ? " " + std::to_string(*time_us) : ""));
  }

  // Commands and packets are ints standing for their types.
  void* take_command() override {
    // Null tells the record that no command is left. Otherwise the oldest command is handed over,
    // and handle_command() must get it to free it.
    if (commands.empty()) return nullptr;
    void* command = commands.front();
    commands.pop_front();
    return command;
  }
  void handle_command(void* command) override {
    const int type = *static_cast<int*>(command);
    calls.push_back("command " + std::to_string(type));
    // Runs after the line is written and before the command is freed, so calls made by the hook
    // are listed behind the command.
    if (on_command) on_command(type);
    delete static_cast<int*>(command);
  }
  void* wait_dc_packet() override {
    calls.push_back("wait_dc_packet");
    // The hook comes before the look into the queue, so a packet that it adds is returned by this
    // same call, and it can also move the time as if the wait had taken long.
    if (on_wait) on_wait();
    if (dc_packets.empty()) return nullptr;
    void* packet = dc_packets.front();
    // Removed from the queue because the record owns the packet now; left in, it would be deleted
    // a second time by the destructor.
    dc_packets.pop_front();
    return packet;
  }
  // Lists the time passed with the packet too, which lets a test check which clock reading the
  // record used. The packet is freed here.
  void dispatch_dc_packet(void* packet, int64_t time_us) override {
    calls.push_back("packet " + std::to_string(*static_cast<int*>(packet)) + " at " + std::to_string(time_us));
    delete static_cast<int*>(packet);
  }
  // The time given to this and the next three steps is left out, so the lines check the order of
  // the steps and not their timing.
  void replay_step(int64_t) override { calls.push_back("replay_step"); }
  void location_step(int64_t) override { calls.push_back("location_step"); }
  void field_map_logging_step(int64_t) override { calls.push_back("field_map_logging_step"); }
  void periodic_tasks(int64_t) override { calls.push_back("periodic_tasks"); }

  int32_t manual_vr_flags() override { return vr_flags; }
  bool alert_sound_enabled() override { return alert_sound; }
  bool alarm_sound_enabled() override { return alarm_sound; }
  // Returns a reference to the member, so changes a test makes between cycles are seen without any
  // further call.
  const population_status_t& population_status() override { return population; }
  // The arguments are neither read nor changed. The answer is the member alone, which lets a test
  // choose the case without any GPS data.
  bool gps_monitor_step(int32_t&, int32_t, bool) override {
    calls.push_back("gps_monitor_step");
    return clear_seed_sums;
  }

  // The call is listed whether or not backup_ok lets it succeed.
  bool backup_config() override {
    calls.push_back("backup_config");
    return backup_ok;
  }
  void reload_thread_config(ThreadComm::ConfigData* config) override {
    calls.push_back("reload_thread_config");
    *config = thread_config;
  }
  void read_display_settings(DisplayConfig* settings) override {
    calls.push_back("read_display_settings");
    *settings = display;
  }
  void memory_stats_set_enabled(bool on) override { calls.push_back("memory_stats_set_enabled " + std::to_string(on)); }
  void set_companion_enabled(int on) override { calls.push_back("set_companion_enabled " + std::to_string(on)); }
  bool companion_wanted() override { return companion; }
  void post_system_event(int32_t code, const std::string& text) override {
    calls.push_back("system_event " + std::to_string(code) + " '" + text + "'");
  }
  void configure_tests(const ThreadComm::ConfigData&) override { calls.push_back("configure_tests"); }
  // Writes the error text only on failure, when the pointer must be valid.
  bool start_mapping_thread(std::string* error) override {
    calls.push_back("start_mapping_thread");
    if (!mapping_thread) *error = "no mapping control thread";
    return mapping_thread;
  }
  // Answers from the same member as the start, so a refused start also reads as not running. It
  // leaves no line in the list.
  bool mapping_thread_running() override { return mapping_thread; }

  // This call and the plain ones after it leave just their name, which is enough to check the
  // order in which the record resets, loads and shuts down.
  void publish_system_info() override { calls.push_back("publish_system_info"); }
  void remote_display_request_stop() override { calls.push_back("remote_display_request_stop"); }
  void start_remote_display() override { calls.push_back("start_remote_display"); }
  void refresh_field_summary_config() override { calls.push_back("refresh_field_summary_config"); }
  void stop_replay() override { calls.push_back("stop_replay"); }
  void read_field_map_index() override { calls.push_back("read_field_map_index"); }
  void reset_peak_tracker() override { calls.push_back("reset_peak_tracker"); }
  void srm_row_tracker_reset_rows() override { calls.push_back("srm_row_tracker_reset_rows"); }
  void snapshot_reset() override { calls.push_back("snapshot_reset"); }
  void clear_singulation_block() override { calls.push_back("clear_singulation_block"); }
  void reset_ride_quality_block() override { calls.push_back("reset_ride_quality_block"); }
  void clear_spacing_block() override { calls.push_back("clear_spacing_block"); }
  void clear_yield_loss_block() override { calls.push_back("clear_yield_loss_block"); }
  void clear_lintrel_block() override { calls.push_back("clear_lintrel_block"); }
  void manual_vr_reset() override { calls.push_back("manual_vr_reset"); }
  void swath_status_reset() override { calls.push_back("swath_status_reset"); }
  void clear_row_table() override { calls.push_back("clear_row_table"); }
  void liquid_reset() override { calls.push_back("liquid_reset"); }
  void active_row_counter_clear() override { calls.push_back("active_row_counter_clear"); }
  void kdose_flow_reset() override { calls.push_back("kdose_flow_reset"); }
  void krotor_insecticide_reset() override { calls.push_back("krotor_insecticide_reset"); }
  void clear_wprism_block() override { calls.push_back("clear_wprism_block"); }
  void clear_tessikfirmer_block() override { calls.push_back("clear_tessikfirmer_block"); }
  void snapshot_reset_gps_history() override { calls.push_back("snapshot_reset_gps_history"); }
  void population_reset() override { calls.push_back("population_reset"); }
  void field_map_request_step() override { calls.push_back("field_map_request_step"); }
  void load_field_selection() override { calls.push_back("load_field_selection"); }
  void set_gps_data_logging() override { calls.push_back("set_gps_data_logging"); }
  void rename_field_folders() override { calls.push_back("rename_field_folders"); }
  void send_peripheral_config() override { calls.push_back("send_peripheral_config"); }
  void prepare_neighbours() override { calls.push_back("prepare_neighbours"); }
  void init_down_force_control() override { calls.push_back("init_down_force_control"); }
  void load_lintrel_test_log() override { calls.push_back("load_lintrel_test_log"); }
  void report_last_software_update() override { calls.push_back("report_last_software_update"); }
  void start_field_map_services() override { calls.push_back("start_field_map_services"); }
  // The stop request and the join have lines of their own, so a test can check that the request
  // comes first and what is closed in between.
  void request_mapping_thread_stop() override { calls.push_back("request_mapping_thread_stop"); }
  void save_field_state() override { calls.push_back("save_field_state"); }
  void finish_test_stand() override { calls.push_back("finish_test_stand"); }
  void finish_health_checks() override { calls.push_back("finish_health_checks"); }
  void finish_software_update() override { calls.push_back("finish_software_update"); }
  void close_config_file() override { calls.push_back("close_config_file"); }
  void close_user_notes_file() override { calls.push_back("close_user_notes_file"); }
  void close_file_copy() override { calls.push_back("close_file_copy"); }
  void free_backlight_readings() override { calls.push_back("free_backlight_readings"); }
  bool join_mapping_thread() override {
    calls.push_back("join_mapping_thread");
    // The join succeeds whatever mapping_thread says; a thread that hangs cannot be played with
    // this class.
    return true;
  }
  void stop_field_map_services() override { calls.push_back("stop_field_map_services"); }

  // The calls since the last take, and whether one was made.
  std::vector<std::string> take_calls() {
    std::vector<std::string> taken;
    // The swap leaves the list empty, so the next take shows just the calls made after this one.
    taken.swap(calls);
    return taken;
  }

  // In microseconds, and fixed until a test or a hook changes it, so cycles run at the same moment
  // by default.
  int64_t now = 1000000;
  int64_t wall = 0;
  bool viewer = false;
  bool sharing_active = false;
  int32_t vr_flags = 0;
  bool alert_sound = true;
  bool alarm_sound = true;
  bool clear_seed_sums = false;
  bool backup_ok = true;
  bool companion = true;
  bool mapping_thread = true;
  population_status_t population{};
  // Replaces the caller's whole configuration on a reload, so a test must fill in all the fields
  // it relies on.
  ThreadComm::ConfigData thread_config;
  DisplayConfig display{};
  // Served from the front, in the order a test adds them. Entries still here at the end belong to
  // this object and are freed by the destructor.
  std::deque<void*> commands;
  std::deque<void*> dc_packets;
  // May stay empty, as may on_wait; both are tested before they are called.
  std::function<void(int)> on_command;
  std::function<void()> on_wait;
  std::vector<std::string> calls;
  // One entry for each "comm tk reset" line, in the same order, since the line itself shows just
  // the full reset value.
  std::vector<ThreadComm::TkStartupRecord> tk_reset_records;
};
