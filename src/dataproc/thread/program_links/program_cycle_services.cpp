// The program's calls of the data processing thread's record.
#include "dataproc/thread/program_links/program_cycle_services.h"

#include "audio/audio_packet.h"
#include "companion/remote_display.h"
#include "config/display/display_config.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/backlight.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_data.h"
#include "config_manager/config_file_lock.h"
#include "config_manager/config_loading.h"
#include "config_manager/display_settings.h"
#include "config_manager/sound_settings.h"
#include "config_manager/srm_periph_settings.h"
#include "dataproc/down_force/nimbrel_settings_snapshot.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/replay/replay_state.h"
#include "dataproc/software_update/last_update_result.h"
#include "dataproc/software_update/software_update.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/test_stand/test_stand_inputs.h"
#include "dataproc/thread/adapters/gps_monitor_inputs.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_thread.h"
#include "dataproc/thread/body/data_proc_work.h"
#include "dataproc/thread/program_links/mapping_thread_link.h"
#include "event/event_bus.h"
#include "fieldmap/file_copy.h"
#include "options/options.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_packets.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"
#include "util/file_write_gate.h"

ProgramCycleServices::ProgramCycleServices(ClockSource& clock) : clock_(clock) {}
// The body runs before the members are destroyed, so the log is withdrawn while work_ still holds
// it. If no record was attached there is no work and nothing was published.
ProgramCycleServices::~ProgramCycleServices() {
  if (work_) withdraw_nimbrel_log(objects().nimbrel_log);
}

// The work's Nimbrel log is the one the other threads read.
void ProgramCycleServices::attach(data_proc& record) {
  // On a second attach the old log has to be withdrawn first: the assignment below destroys the
  // old work and its log with it, and other threads could otherwise go on reading freed memory.
  // The test is needed because objects() dereferences work_, which is null before the first
  // attach.
  if (work_) withdraw_nimbrel_log(objects().nimbrel_log);
  // The new work is fully built before the old one is destroyed, so for a moment both exist over
  // their records.
  work_ = std::make_unique<DataProcWork>(record, clock_);
  // This has to follow the assignment, since objects() now reaches the new work's log through
  // work_.
  publish_nimbrel_log(objects().nimbrel_log);
}

int64_t ProgramCycleServices::now_us() { return clock_.monotonic_us(); }
int64_t ProgramCycleServices::wall_us() { return clock_.wall_us(); }

bool ProgramCycleServices::set_system_mode(int mode) { return system_info().set_system_mode(mode); }
bool ProgramCycleServices::set_demo_mode(int on) { return system_info().set_demo_mode(on); }
bool ProgramCycleServices::set_system_status(int status) { return system_info().set_system_status(status); }
void ProgramCycleServices::publish_system_info() { system_info().publish(); }
bool ProgramCycleServices::update_planting_season() { return system_info().update_planting_season(); }

bool ProgramCycleServices::remote_viewer() { return remote_display_is_enabled(); }
bool ProgramCycleServices::remote_display_active() { return remote_display_is_active(); }
void ProgramCycleServices::start_remote_display() { ::start_remote_display(0, nullptr); }
// The leading :: picks the free function. Without it the name would find this member and the call
// would recurse without end.
void ProgramCycleServices::remote_display_request_stop() { ::remote_display_request_stop(); }

void ProgramCycleServices::refresh_field_summary_config() { work_->parts().load_field_summary(); }
// Without a position the index closes its replay file.
void ProgramCycleServices::stop_replay() { objects().field_map_index.replay(nullptr, nullptr, nullptr); }
// The season is read from the system information at the moment of the call, so a change of season
// counts here only if it was set before.
void ProgramCycleServices::read_field_map_index() { objects().field_map_index.read(system_info().planting_season); }

void ProgramCycleServices::post_replay_state(const ReplayState& state) {
  post_gui_block(GUI_DATA_IN_PLANTING_DATA_STATE, state);
}

void ProgramCycleServices::liquid_set_system_mode(int mode) {
  // Both controllers get the same mode and configuration, first the mode and then the planting
  // flag. Only a planting_now() of exactly 1 counts as planting; another value is passed on as
  // false.
  for (LiquidRateControl* control : {&objects().lintrel_liquid_control, &objects().sidedress_liquid_control}) {
    control->set_operating_mode(mode, work_->parts().config().config(), now_us());
    control->set_planting(system_info().planting_now() == 1);
  }
}

void ProgramCycleServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  veltrin::event::EventBus::instance().publish(std::move(event));
}

void ProgramCycleServices::post_comm_in(ThreadComm::CommInPacket* packet) { ThreadComm::post_comm_in(packet); }

void ProgramCycleServices::audio(int32_t code) { audio_post(code); }

void ProgramCycleServices::jump_to_window(int32_t window, int32_t param1, int32_t param2) {
  post_jump_to_window(window, param1, param2);
}

// The object behind this reset is spacing_stability, so its figures are what start afresh.
void ProgramCycleServices::reset_peak_tracker() { objects().spacing_stability.clear(); }
void ProgramCycleServices::snapshot_reset() { objects().snapshot.reset(); }
void ProgramCycleServices::clear_singulation_block() { work_->parts().quality.clear_singulation_block(); }
void ProgramCycleServices::reset_ride_quality_block() { work_->parts().quality.post_ride_quality_block(); }
void ProgramCycleServices::clear_spacing_block() { work_->parts().quality.clear_spacing_block(); }
void ProgramCycleServices::clear_yield_loss_block() { work_->parts().quality.clear_yield_loss_block(); }
void ProgramCycleServices::clear_lintrel_block() { work_->parts().blocks.clear_lintrel_block(); }
// The drive state is built again from the manual rate object, the planter and the system
// information as they stand now, so changes to these have to be made before the call to take
// effect in it.
void ProgramCycleServices::manual_vr_reset() {
  NeighbourObjects& neighbours = objects();
  vr_state_init(neighbours.vr_drive_state, neighbours.manual_vr, work_->parts().planter(), system_info(), now_us());
}

void ProgramCycleServices::swath_status_reset() { ::swath_status_reset(objects().swath_status, now_us()); }

// The context is made for this one call with the current time, so the monitor restarts from the
// present state of the parts and not from one kept since an earlier cycle.
void ProgramCycleServices::population_reset() {
  objects().population_monitor.reset(work_->parts().population_context(now_us()));
}

void ProgramCycleServices::liquid_reset() {
  // The restart is given the configuration and the time, but neither the system mode nor the
  // planting flag; liquid_set_system_mode is the call that hands those over.
  for (LiquidRateControl* control : {&objects().lintrel_liquid_control, &objects().sidedress_liquid_control})
    control->restart(work_->parts().config().config(), now_us());
}

// The object cleared here is dusty_conditions.
void ProgramCycleServices::active_row_counter_clear() { objects().dusty_conditions.clear(); }
// The flow and its baseline are both set from the configuration held now, so they agree after the
// reset. Resetting one alone could leave them working from different configurations.
void ProgramCycleServices::kdose_flow_reset() {
  objects().kdose_flow.reset(work_->parts().config(), system_info(), now_us());
  kdose_flow_baseline_configure(objects().kdose_flow_baseline, work_->parts().config().config());
}
void ProgramCycleServices::krotor_insecticide_reset() {
  ::krotor_insecticide_reset(objects().krotor_insecticide, now_us());
}
void ProgramCycleServices::clear_wprism_block() { work_->parts().blocks.clear_wprism_block(); }
void ProgramCycleServices::clear_tessikfirmer_block() { work_->parts().blocks.clear_tessikfirmer_block(); }
void ProgramCycleServices::snapshot_reset_gps_history() { objects().snapshot.reset_gps_history(); }

void ProgramCycleServices::send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                                                   std::optional<int64_t> packet_time_us) {
  work_->send_live_planting_data(forced, now_us, packet_time_us);
}

void ProgramCycleServices::field_map_request_step() { work_->field_map_request_step(); }

// Commands and packets both travel as void*, so the compiler cannot catch a mix-up: what
// take_command returns belongs to handle_command, and what wait_dc_packet returns belongs to
// dispatch_dc_packet.
void* ProgramCycleServices::take_command() { return ThreadComm::data_proc_in_pop(); }
void ProgramCycleServices::handle_command(void* command) { work_->handle_command(command); }
void* ProgramCycleServices::wait_dc_packet() { return ThreadComm::wait_data_comm_packet(); }
void ProgramCycleServices::dispatch_dc_packet(void* packet, int64_t now_us) { work_->dispatch(packet, now_us); }

void ProgramCycleServices::replay_step(int64_t now_us) { work_->replay_step(now_us); }
// The work's location step takes no time argument, so the cycle's time is dropped here.
void ProgramCycleServices::location_step(int64_t) { work_->location_step(); }
void ProgramCycleServices::field_map_logging_step(int64_t now_us) { work_->field_map_logging_step(now_us); }
void ProgramCycleServices::periodic_tasks(int64_t now_us) { work_->periodic_tasks(now_us); }

// The manual rate override suppresses no alarms.
int32_t ProgramCycleServices::manual_vr_flags() { return 0; }
const population_status_t& ProgramCycleServices::population_status() { return work_->parts().population(); }

bool ProgramCycleServices::gps_monitor_step(int32_t& position_lost, int32_t system_mode, bool reset_in_progress) {
  DataProcParts& parts = work_->parts();
  GpsThreadInputs inputs = gps_monitor_inputs(parts, reset_in_progress);
  // The caller's mode replaces whatever the gathered inputs hold, so the monitor judges by the
  // same mode as the cycle that called it.
  inputs.system_mode = system_mode;
  int32_t no_position = 0;
  // position_lost is the caller's own variable, handed through for the tick to change. no_position
  // starts at 0, so the result is false unless the tick sets it.
  gps_monitor_tick(objects().gps_monitor, position_lost, no_position, inputs, parts.planter());
  return no_position != 0;
}

bool ProgramCycleServices::alert_sound_enabled() { return ThreadComm::sound_alert_enabled(); }
bool ProgramCycleServices::alarm_sound_enabled() { return ThreadComm::sound_alarm_enabled(); }

void ProgramCycleServices::load_field_selection() { ThreadComm::load_configuration_at_startup(); }
// Sets the flag directly in the monitor's block. No call in this class puts it back to 0.
void ProgramCycleServices::set_gps_data_logging() { objects().gps_monitor.block.raw_log_active = 1; }
// Only a result of exactly 1 counts as success; 0 and other values are reported as false.
bool ProgramCycleServices::backup_config() { return ThreadComm::backup_config_files() == 1; }
void ProgramCycleServices::rename_field_folders() { FieldConfig::migrate_field_data_directories(); }
void ProgramCycleServices::send_peripheral_config() { ThreadComm::srm_periph_send(); }
void ProgramCycleServices::reload_thread_config(ThreadComm::ConfigData* config) {
  ThreadComm::fill_config_data(config);
}
void ProgramCycleServices::read_display_settings(DisplayConfig* settings) { get_display_config(settings); }
void ProgramCycleServices::memory_stats_set_enabled(bool on) {
  work_->parts().performance.set_memory_stats_enabled(on);
}
void ProgramCycleServices::set_companion_enabled(int on) { ThreadComm::set_companion_comm_enabled(on); }
bool ProgramCycleServices::companion_wanted() { return opt::send_companion_data != 0; }

// The log cleared here is the one attach published, so other threads may already be reading it.
// The counters read here are the ones save_field_state writes back at shut-down.
void ProgramCycleServices::prepare_neighbours() {
  objects().nimbrel_log.clear();
  calvex_ultra_start(test_stand_inputs(work_->parts().config(), system_info()));
  objects().counters.read();
}

// init sets the control up from the configuration first, so that the post and the control packets
// after it go out from the initialised state. All three steps use the supervisor that
// down_force_reset later resets.
void ProgramCycleServices::init_down_force_control() {
  DownForceSupervisor& control = objects().down_force_control;
  const veltrin::config::PlanterConfig& config = work_->parts().config().config();
  control.init(config);
  control.post();
  control.send_control_packets(config, system_info().system_mode);
}

// The two flags are comm_reset_pending and field_changed of the interface, in that order; both are
// bool, so swapped arguments would still compile.
void ProgramCycleServices::down_force_reset(bool flag_a, bool flag_b) {
  const veltrin::config::PlanterConfig& config = work_->parts().config().config();
  // The mode is read once, so both resets below work with the same value even if it changes in
  // between.
  const int32_t mode = system_info().system_mode;
  // The status reset is handed the control object and runs before reset_outputs, so it meets the
  // control with its outputs as they were. Swapping the two lines would show it outputs already
  // reset.
  objects().down_force_status.reset(config, flag_a, flag_b, mode, objects().down_force_control);
  objects().down_force_control.reset_outputs(false, config, mode);
}

void ProgramCycleServices::configure_tests(const ThreadComm::ConfigData& config) {
  objects().health_checks.configure_all(config.config);
}

void ProgramCycleServices::load_lintrel_test_log() { objects().health_checks.lintrel_results.load(); }

void ProgramCycleServices::report_last_software_update() { ::report_last_software_update(); }

void ProgramCycleServices::post_system_event(int32_t code, const std::string& text) {
  // The character pointer is valid only as long as text lives and stays unchanged, which covers
  // this call.
  syslog_post_event(code, -1, true, 1, text.c_str(), nullptr);
}

void ProgramCycleServices::start_field_map_services() { ::start_field_map_services(); }

bool ProgramCycleServices::start_mapping_thread(std::string* error) {
  // Without an installed mapping control thread there is nothing to start.
  MappingThreadLink* link = mapping_thread_link();
  // Having no link counts as success: *error stays untouched and mapping_thread_started_ stays
  // false, so mapping_thread_running() reports false and a later stop request does nothing.
  if (link == nullptr) return true;
  // A failed start leaves the flag false, so shut-down does not ask a thread that was not created
  // to stop.
  mapping_thread_started_ = link->start(error);
  return mapping_thread_started_;
}

void ProgramCycleServices::request_mapping_thread_stop() {
  // The flag is true only after a link has started the thread, so the pointer is used without a
  // null test. The link must therefore stay installed from the start until the join.
  if (mapping_thread_started_) mapping_thread_link()->request_stop();
}

void ProgramCycleServices::save_field_state() {
  objects().counters.write(true);
  objects().field_summary.save(work_->parts().record.config, false, true, true);
}

void ProgramCycleServices::finish_test_stand() { calvex_ultra_shutdown(); }
void ProgramCycleServices::finish_health_checks() { objects().health_checks.shutdown(); }

void ProgramCycleServices::finish_software_update() { ::finish_software_update(); }

void ProgramCycleServices::close_config_file() { ThreadComm::config_file_lock().close(); }
void ProgramCycleServices::close_user_notes_file() { user_notes_file_gate().close(); }
void ProgramCycleServices::close_file_copy() { ::close_file_copy(); }
void ProgramCycleServices::free_backlight_readings() { ThreadComm::update_backlight(nullptr, true, 0.0f); }

// Call this only while mapping_thread_running() is true. Without an installed link the pointer is
// null, and there is no test for it here.
bool ProgramCycleServices::join_mapping_thread() {
  const bool ended = mapping_thread_link()->join(kMappingThreadStopLimit);
  // Cleared even when the wait ran out. After a false result the thread may still be running
  // although mapping_thread_running() now says false; the link's left_running() is what tells the
  // two cases apart.
  mapping_thread_started_ = false;
  return ended;
}

void ProgramCycleServices::stop_field_map_services() { ::stop_field_map_services(); }

// Needs an attached record, because work_ is null until then. The reference is good only until the
// next attach, which replaces the work and the objects in it.
NeighbourObjects& ProgramCycleServices::objects() { return work_->parts().objects; }
