// The program's CycleServices: the calls of the data processing thread's
// record made on the real inboxes, events, settings and files, and on the
// thread's work (its owned objects and steps), made when a record attaches.
#pragma once

#include <chrono>
#include <memory>

#include "dataproc/thread/program_links/cycle_services.h"
#include "platform/clock_source.h"

// Declared only, which keeps the work's header out of every file that includes this one. The
// destructor has to be defined where DataProcWork is complete, because work_ deletes it.
class DataProcWork;
struct NeighbourObjects;

// The longest wait at shut-down for the mapping control thread to end.
inline constexpr std::chrono::milliseconds kMappingThreadStopLimit{15000};

// Calls fall into two groups. Those on the clock, the system information, the inboxes and the
// settings work as soon as the object exists; those that reach the thread's parts and objects go
// through work_ and need attach first. Only the started flag of the mapping control thread is kept
// here besides the clock and the work.
class ProgramCycleServices : public CycleServices {
 public:
  // The clock is kept by reference and handed on to the work, so it must outlive this object.
  explicit ProgramCycleServices(ClockSource& clock = system_clock_source());
  ~ProgramCycleServices() override;

  void attach(data_proc& record) override;
  // Valid only after attach. A further attach destroys the work, so a reference kept from before
  // it dangles.
  DataProcWork& work() { return *work_; }

  int64_t now_us() override;
  int64_t wall_us() override;

  bool set_system_mode(int mode) override;
  bool set_demo_mode(int on) override;
  bool set_system_status(int status) override;
  void publish_system_info() override;
  bool update_planting_season() override;

  bool remote_viewer() override;
  bool remote_display_active() override;
  void remote_display_request_stop() override;
  void start_remote_display() override;

  void refresh_field_summary_config() override;
  void stop_replay() override;
  void read_field_map_index() override;
  void post_replay_state(const ReplayState& state) override;
  void liquid_set_system_mode(int mode) override;

  void publish(std::shared_ptr<veltrin::event::EventObject> event) override;
  void post_comm_in(ThreadComm::CommInPacket* packet) override;
  void audio(int32_t code) override;
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override;

  void reset_peak_tracker() override;
  // The SRM row tracker keeps no per-row figures yet: nothing to clear.
  void srm_row_tracker_reset_rows() override {}

  void snapshot_reset() override;
  void clear_singulation_block() override;
  void reset_ride_quality_block() override;
  void clear_spacing_block() override;
  void clear_yield_loss_block() override;
  // Runs two steps: the status reset with both flags, then the reset of the control's outputs.
  void down_force_reset(bool flag_a, bool flag_b) override;
  void clear_lintrel_block() override;
  void manual_vr_reset() override;
  void swath_status_reset() override;
  // Nothing keeps or reads a per-row planting table: nothing to clear.
  void clear_row_table() override {}
  void liquid_reset() override;
  void active_row_counter_clear() override;
  void kdose_flow_reset() override;
  void krotor_insecticide_reset() override;
  void clear_wprism_block() override;
  void clear_tessikfirmer_block() override;
  void snapshot_reset_gps_history() override;
  void population_reset() override;

  void send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                               std::optional<int64_t> packet_time_us) override;
  void field_map_request_step() override;

  void* take_command() override;
  // The command must be one that take_command returned, since its type is lost on the way.
  void handle_command(void* command) override;
  void* wait_dc_packet() override;
  void dispatch_dc_packet(void* packet, int64_t now_us) override;

  void replay_step(int64_t now_us) override;
  void location_step(int64_t now_us) override;
  void field_map_logging_step(int64_t now_us) override;
  // The periodic tasks make the per-cycle calls first.
  void periodic_tasks(int64_t now_us) override;

  int32_t manual_vr_flags() override;
  bool alert_sound_enabled() override;
  bool alarm_sound_enabled() override;
  const population_status_t& population_status() override;
  // Returns true when the monitor reports no position; position_lost is a separate result, written
  // through the reference.
  bool gps_monitor_step(int32_t& position_lost, int32_t system_mode, bool reset_in_progress) override;

  void load_field_selection() override;
  void set_gps_data_logging() override;
  bool backup_config() override;
  void rename_field_folders() override;
  void send_peripheral_config() override;
  void reload_thread_config(ThreadComm::ConfigData* config) override;
  void read_display_settings(DisplayConfig* settings) override;
  void memory_stats_set_enabled(bool on) override;
  void set_companion_enabled(int on) override;
  bool companion_wanted() override;
  void prepare_neighbours() override;
  void post_system_event(int32_t code, const std::string& text) override;
  void init_down_force_control() override;
  void configure_tests(const ThreadComm::ConfigData& config) override;
  void load_lintrel_test_log() override;
  void report_last_software_update() override;
  void start_field_map_services() override;
  // True also when no mapping control thread is installed, so success does not mean that a thread
  // runs; ask mapping_thread_running() for that.
  bool start_mapping_thread(std::string* error) override;

  // Does nothing unless start_mapping_thread started a thread. It only asks; join_mapping_thread
  // does the waiting, so the request has to come first or the join may use up its whole limit.
  void request_mapping_thread_stop() override;
  void save_field_state() override;
  void finish_test_stand() override;
  void finish_health_checks() override;
  void finish_software_update() override;
  void close_config_file() override;
  void close_user_notes_file() override;
  void close_file_copy() override;
  void free_backlight_readings() override;
  // Tells whether a thread was started and not yet joined, not whether it is alive: one that ended
  // by itself still counts as running until the join, and one that outlasted the join no longer
  // does.
  bool mapping_thread_running() override { return mapping_thread_started_; }
  // Waits at most kMappingThreadStopLimit.
  bool join_mapping_thread() override;
  void stop_field_map_services() override;

 private:
  // Dereferences work_, so it must not be called before attach.
  NeighbourObjects& objects();

  ClockSource& clock_;
  // Null until attach. Owns the objects that the calls work on, including the Nimbrel log other
  // threads read, which is why that log is withdrawn before this pointer changes or goes away.
  std::unique_ptr<DataProcWork> work_;
  // Set by a successful start and cleared by the join, whatever the join's result. It guards the
  // use of the link in request_mapping_thread_stop.
  bool mapping_thread_started_ = false;
};
