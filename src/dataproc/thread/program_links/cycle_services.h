// What one cycle of the data processing thread, its start-up and its
// shut-down ask of the rest of the program: each call that leaves the
// thread's record, named after the operation it stands for. The program
// implements it over the real objects; tests record the calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "thread_comm/queue_packet.h"

namespace veltrin::event {
class EventObject;
}  // namespace veltrin::event

namespace ThreadComm {
struct ConfigData;
}  // namespace ThreadComm

struct DisplayConfig;
struct ReplayState;
class data_proc;
struct population_status_t;

class CycleServices {
 public:
  virtual ~CycleServices() = default;

  // Once, before start: the record the services work on.
  virtual void attach(data_proc& /*record*/) {}

  // Clocks: the thread clock (monotonic plus offset) and the wall clock, µs.
  virtual int64_t now_us() = 0;
  virtual int64_t wall_us() = 0;

  // The system information record's setters and publication.
  virtual bool set_system_mode(int mode) = 0;
  virtual bool set_demo_mode(int on) = 0;
  virtual bool set_system_status(int status) = 0;
  virtual void publish_system_info() = 0;
  virtual bool update_planting_season() = 0;

  // Display sharing.
  virtual bool remote_viewer() = 0;
  virtual bool remote_display_active() = 0;
  virtual void remote_display_request_stop() = 0;
  virtual void start_remote_display() = 0;

  // Field-map replay, index and field summary.
  virtual void refresh_field_summary_config() = 0;
  virtual void stop_replay() = 0;
  virtual void read_field_map_index() = 0;
  virtual void post_replay_state(const ReplayState& state) = 0;
  virtual void liquid_set_system_mode(int mode) = 0;

  // Outgoing packets and events.
  virtual void publish(std::shared_ptr<veltrin::event::EventObject> event) = 0;
  virtual void post_comm_in(ThreadComm::CommInPacket* packet) = 0;
  virtual void audio(int32_t code) = 0;
  virtual void jump_to_window(int32_t window, int32_t param1, int32_t param2) = 0;

  // Module reset.
  virtual void reset_peak_tracker() = 0;
  virtual void srm_row_tracker_reset_rows() = 0;

  // The resets of the thread's own state, in the order the cycle calls them.
  virtual void snapshot_reset() = 0;
  virtual void clear_singulation_block() = 0;
  virtual void reset_ride_quality_block() = 0;  // update counter 0, then posted unchanged
  virtual void clear_spacing_block() = 0;
  virtual void clear_yield_loss_block() = 0;
  virtual void down_force_reset(bool comm_reset_pending, bool field_changed) = 0;  // then its reset step with 0
  virtual void clear_lintrel_block() = 0;
  virtual void manual_vr_reset() = 0;  // the variable-rate drive state rebuilt
  virtual void swath_status_reset() = 0;
  virtual void clear_row_table() = 0;
  virtual void liquid_reset() = 0;  // both controllers
  virtual void active_row_counter_clear() = 0;
  virtual void kdose_flow_reset() = 0;
  virtual void krotor_insecticide_reset() = 0;
  virtual void clear_wprism_block() = 0;
  virtual void clear_tessikfirmer_block() = 0;
  virtual void snapshot_reset_gps_history() = 0;
  virtual void population_reset() = 0;

  // Live planting data to the companion (forced, thread time, packet time).
  virtual void send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                                       std::optional<int64_t> packet_time_us) = 0;

  // Field-map requests: the request step of the logging state machine.
  virtual void field_map_request_step() = 0;

  // The inboxes: one command (not waiting), one data-communication packet
  // (waiting up to 100 ms). The command is handled and released by
  // handle_command, the packet by dispatch_dc_packet.
  virtual void* take_command() = 0;
  virtual void handle_command(void* command) = 0;
  virtual void* wait_dc_packet() = 0;
  virtual void dispatch_dc_packet(void* packet, int64_t now_us) = 0;

  // The per-cycle work after the packet that other parts of the thread own,
  // in the cycle's order: replay of recorded data at a new position, the
  // location record of a new position, field-map logging and the periodic
  // tasks (which make the per-cycle calls first).
  virtual void replay_step(int64_t now_us) = 0;
  virtual void location_step(int64_t now_us) = 0;
  virtual void field_map_logging_step(int64_t now_us) = 0;
  virtual void periodic_tasks(int64_t now_us) = 0;

  // Alarm sounds and jumps.
  virtual int32_t manual_vr_flags() = 0;
  virtual bool alert_sound_enabled() = 0;
  virtual bool alarm_sound_enabled() = 0;
  virtual const population_status_t& population_status() = 0;

  // The GPS monitor's watchdog pass: sets position_lost when it cleared the
  // GPS figures; returns whether the seed sums are to be cleared (no
  // position since start).
  virtual bool gps_monitor_step(int32_t& position_lost, int32_t system_mode, bool reset_in_progress) = 0;

  // Start-up.
  virtual void load_field_selection() = 0;
  virtual void set_gps_data_logging() = 0;
  virtual bool backup_config() = 0;
  virtual void rename_field_folders() = 0;
  virtual void send_peripheral_config() = 0;
  virtual void reload_thread_config(ThreadComm::ConfigData* config) = 0;
  virtual void read_display_settings(DisplayConfig* settings) = 0;
  virtual void memory_stats_set_enabled(bool on) = 0;
  virtual void set_companion_enabled(int on) = 0;
  virtual bool companion_wanted() = 0;    // the program may talk to the companion
  virtual void prepare_neighbours() = 0;  // Nimbrel pages, test stand records, field counters
  virtual void post_system_event(int32_t code, const std::string& text) = 0;
  virtual void init_down_force_control() = 0;
  virtual void configure_tests(const ThreadComm::ConfigData& config) = 0;
  virtual void load_lintrel_test_log() = 0;
  virtual void report_last_software_update() = 0;  // its popup, once
  virtual void start_field_map_services() = 0;  // initialisers, compressor event, decompressor
  // False with the reason in *error when the thread could not be created.
  virtual bool start_mapping_thread(std::string* error) = 0;

  // Shut-down.
  virtual void request_mapping_thread_stop() = 0;
  virtual void save_field_state() = 0;  // counters written, field summary saved
  virtual void finish_test_stand() = 0;
  // A running health check stops; configuration it changed for the run is
  // written back while the configuration manager still runs.
  virtual void finish_health_checks() = 0;
  virtual void finish_software_update() = 0;  // the worker stopped and joined
  // Each waits for a writer at work and refuses later writes.
  virtual void close_config_file() = 0;
  virtual void close_user_notes_file() = 0;
  virtual void close_file_copy() = 0;
  virtual void free_backlight_readings() = 0;
  virtual bool mapping_thread_running() = 0;
  // False when the thread did not end in time and was left running.
  virtual bool join_mapping_thread() = 0;
  virtual void stop_field_map_services() = 0;  // initialisers stopped
};
