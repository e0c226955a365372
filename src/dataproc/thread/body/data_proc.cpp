// The data processing thread's record: construction, start-up, one cycle
// and shut-down.
#include "dataproc/thread/body/data_proc.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/thread/module_outputs/tk_reset_config.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "options/version.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/planter_location_block.h"
#include "platform/clock.h"
#include "syslog/event_status_range.h"

namespace {

// Mode 1 has no constant and appears as a plain number below, where it is treated like mode 2 for
// replay.
constexpr int32_t kCycleSidedressMode = 2;
constexpr int32_t kCycleViewerMode = 3;
constexpr int32_t kCycleTestStandMode = 4;
constexpr int32_t kCycleNormalMode = 0;
// Feature bytes whose configured or detected bit changes the format.
constexpr int32_t kStartedEvent = 2;
constexpr int32_t kPowerOffEvent = 4;
// This is bit 1, value 2: flags of 3 suppress the alarms in alarm_work, flags of 1 do not.
constexpr int32_t kManualVrSuppressed = 1 << 1;

bool reset_trace_on() { return opt::d_reset != 0 || opt::d_detailed_log != 0; }

// Arguments are taken by value and keep their deduced types, and the result is converted to the
// base pointer that publish takes.
template <typename Event, typename... Args>
std::shared_ptr<veltrin::event::EventObject> make_event(Args... args) {
  return std::make_shared<Event>(args...);
}

}  // namespace

data_proc::data_proc(CycleServices& services) : services_(services) {
  PlanterLocationBlock block;
  planter_location_block_init(block);
  // The copy below takes its length from the block, so a size different from that of the byte
  // array must stop the build.
  static_assert(sizeof block == kPlanterLocationBytes);
  std::memcpy(planter_location.data(), &block, sizeof block);
  if (opt::d_detailed_log != 0) debug_printf(DLOG_TS "FieldMap: -> Idle\n", get_current_time_us());
}

// Brings the record from empty to ready for run(). The mode is settled first, because test stand
// and sidedress start-up both change it, and the mapping thread starts last, after the services it
// is listed with.
void data_proc::start() {
  services_.load_field_selection();
  if (opt::log_gps_data != 0) services_.set_gps_data_logging();
  system_mode = system_info().system_mode;
  // A failed backup is only logged; start-up goes on.
  if (!services_.backup_config()) {
    debug_printf(DLOG_TS "WARNING: Failed to back up configuration\n", get_current_time_us());
  }
  event_status_warn_debug_options();
  services_.rename_field_folders();
  services_.send_peripheral_config();
  // Fills the configuration that configure_tests and format_inputs read later.
  services_.reload_thread_config(&config);
  config_received = 1;
  services_.update_planting_season();
  services_.read_display_settings(&display_settings);
  services_.memory_stats_set_enabled(display_settings.log_memory_stats == 1);
  if (opt::cxultra != 0) {
    services_.set_demo_mode(0);
    services_.set_system_mode(kCycleTestStandMode);
    if (system_info().system_status != 0) services_.set_system_status(0);
    // Read back from the system info, so the record holds the mode actually in force and not the
    // one requested.
    system_mode = system_info().system_mode;
  }
  services_.read_display_settings(&display_settings);
  // Sidedress is restored only over normal mode: a saved 2 with mode 0 becomes 2, while a test
  // stand start with mode 4 stays at 4.
  if (display_settings.saved_system_mode == kCycleSidedressMode && system_mode == kCycleNormalMode) {
    debug_printf(DLOG_TS "Restoring sidedress mode on startup\n", get_current_time_us());
    services_.set_system_mode(kCycleSidedressMode);
    system_mode = system_info().system_mode;
    if (opt::x86 != 0) services_.set_demo_mode(1);
  }
  // The companion stays enabled only when the setting is on and it is also wanted; either one
  // missing disables it.
  if (display_settings.companion_comm_enabled == 0 || !services_.companion_wanted()) {
    debug_printf(DLOG_TS "Disabling companion app on startup\n", get_current_time_us());
    services_.set_companion_enabled(0);
  }
  services_.prepare_neighbours();
  const int64_t now_us = services_.now_us();
  // Both times start at now, so waiting periods count from start-up. Left at zero, the seed
  // timeout could look expired in the first cycle.
  seeds.last_new_seed_time_us = now_us;
  seeds.last_planting_time_us = now_us;
  services_.start_remote_display();
  services_.post_system_event(kStartedEvent, std::string(" v") + kOrvVersion);
  services_.init_down_force_control();
  services_.configure_tests(config);
  services_.load_lintrel_test_log();
  services_.report_last_software_update();
  services_.start_field_map_services();
  if (opt::d_threads != 0) {
    debug_printf(DLOG_TS "THREADS: Starting mapping control thread\n", get_current_time_us());
  }
  std::string error;
  // A failure is reported but does not end this thread, which is why shutdown() asks whether the
  // mapping thread is running.
  if (!services_.start_mapping_thread(&error)) {
    std::fprintf(stderr, "Failed to create mapping control thread: %s\n", error.c_str());
  }
}

void data_proc::shutdown() {
  debug_printf(DLOG_TS "Shutting down data processing thread...\n", get_current_time_us());
  services_.post_system_event(kPowerOffEvent, "");
  // The stop is requested early and waited for near the end, so the mapping thread can wind down
  // while the files are being closed.
  services_.request_mapping_thread_stop();
  services_.publish(make_event<veltrin::event::FieldMapStopEvent>(0));
  services_.stop_replay();
  // The field state is saved before the location and field map records below are dropped.
  services_.save_field_state();
  locations.clear();
  services_.finish_test_stand();
  services_.finish_health_checks();
  services_.finish_software_update();
  seeds.spacing_samples.clear();
  field_map.legacy_record.reset();
  field_map.sidedress_record.reset();
  debug_printf(DLOG_TS "Waiting for the configuration file to be closed...\n", get_current_time_us());
  services_.close_config_file();
  debug_printf(DLOG_TS "Waiting for the user notes file to be closed...\n", get_current_time_us());
  services_.close_user_notes_file();
  debug_printf(DLOG_TS "Waiting for the file copy to finish...\n", get_current_time_us());
  services_.close_file_copy();
  services_.free_backlight_readings();
  if (services_.mapping_thread_running()) {
    debug_printf(DLOG_TS "Waiting for mapping control thread...\n", get_current_time_us());
    // The wait can end without the thread having stopped; shutdown then carries on and leaves it
    // running.
    if (services_.join_mapping_thread()) {
      debug_printf(DLOG_TS "Mapping control thread done.\n", get_current_time_us());
    } else {
      debug_printf(DLOG_TS "Mapping control thread did not stop in time; it is left running\n", get_current_time_us());
    }
  }
  services_.stop_field_map_services();
}

void data_proc::check_planting_season() {
  const int32_t season = system_info_data::season_of_time(services_.wall_us());
  if (season == system_info().planting_season) return;
  // Stored before publishing, so the published info already carries the new season.
  system_info().planting_season = season;
  services_.publish_system_info();
  services_.refresh_field_summary_config();
  // Only the replay modes 1 and 2 go on to drop the replay state and read the index again for the
  // new season.
  if (system_mode != 1 && system_mode != kCycleSidedressMode) return;
  replay_state = ReplayState{};
  replay_state.kind = kReplayNothingRecorded;
  services_.post_replay_state(replay_state);
  services_.read_field_map_index();
}

// One cycle, in an order the steps rely on. The mode is settled before the format check, the
// format before the records are kept, and a command is taken before the resets so that a reset it
// asks for runs in the same cycle. Flags raised in after_packet wait for the next one.
void data_proc::run() {
  check_remote_viewer();
  follow_system_mode();
  check_field_map_format();
  keep_field_map_records();
  take_command();
  send_module_reset();
  reset_own_state();
  reset_row_data();
  reset_population();
  services_.field_map_request_step();
  after_packet(take_packet());
}

void data_proc::check_remote_viewer() {
  remote_viewer = services_.remote_viewer() ? 1 : 0;
  // Acts only on a change of the viewer state. Both directions ask for a full reset of the record,
  // but only leaving the viewer also resets the modules and clears the master time offset.
  if (remote_viewer != previous_remote_viewer) {
    if (remote_viewer == 1) {
      services_.set_system_mode(kCycleViewerMode);
      pending.reset_all_pending = 1;
    } else {
      services_.set_system_mode(kCycleNormalMode);
      pending.reset_all_pending = 1;
      if (reset_trace_on()) {
        debug_printf(DLOG_TS "RESET: TK reset triggered due to remote viewer state changing\n", get_current_time_us());
      }
      pending.tk_reset_pending = 1;
      master_time_offset_us = 0;
    }
  }
  previous_remote_viewer = remote_viewer;
}

void data_proc::follow_system_mode() {
  const int32_t mode = system_info().system_mode;
  if (mode != system_mode) {
    services_.refresh_field_summary_config();
    system_mode = mode;
  }
  // Gives 1 for modes 1 and 2 and 0 for modes 0, 3 and 4.
  replay_lookup = system_mode == 1 || system_mode == kCycleSidedressMode ? 1 : 0;
}

FieldMapFormatKey data_proc::format_inputs() const {
  const system_info_data& info = system_info();
  FieldMapFormatKey key;
  key.features = any_feature_in_use(info) ? 1 : 0;
  const veltrin::config::PlanterConfig& planter = config.config.config();
  key.electric_drives = ThreadComm::has_electric_drives(planter) ? 1 : 0;
  key.kalvorn = ThreadComm::kalvorn_down_force(planter) ? 1 : 0;
  // Either feature alone is enough: electric drives without Kalvorn still give 1, and only the
  // absence of both gives 0.
  key.processed_format = key.electric_drives != 0 || key.kalvorn != 0 ? 1 : 0;
  key.seed_source = info.seed_source();
  return key;
}

void data_proc::check_field_map_format() {
  const FieldMapFormatKey key = format_inputs();
  // Both the mode and the whole key must be unchanged to skip the work, so a configuration change
  // within one mode also restarts the field map.
  if (system_mode == previous_system_mode && key == format_key) return;
  pending.reset_all_pending = 1;
  field_map.field_map_restart_request = 1;
  if (replay_lookup == 0) {
    services_.stop_replay();
    replay_state = ReplayState{};
    services_.post_replay_state(replay_state);
    if (system_mode == kCycleTestStandMode) {
      if (services_.remote_display_active()) services_.remote_display_request_stop();
      services_.set_demo_mode(0);
    } else if (previous_system_mode == kCycleTestStandMode && system_mode == kCycleNormalMode) {
      if (reset_trace_on()) {
        debug_printf(DLOG_TS "RESET: TK reset triggered due to changing from CX to normal mode\n",
                     get_current_time_us());
      }
      pending.tk_reset_pending = 1;
      services_.set_system_status(0);
    }
  } else {
    replay_state = ReplayState{};
    replay_state.kind = kReplayNothingRecorded;
    services_.post_replay_state(replay_state);
    services_.read_field_map_index();
  }
  services_.liquid_set_system_mode(system_mode);
  // Updated only after the branches above, which still need the old mode to recognise the change
  // from test stand to normal.
  previous_system_mode = system_mode;
  format_key = key;
  // True with electric drives or with seed source 1, so it can differ from processed_format:
  // Kalvorn alone sets that one but not this.
  const bool by_sequence = key.electric_drives != 0 || key.seed_source == 1;
  services_.publish(make_event<veltrin::event::FieldMapFormatEvent>(
      system_mode, static_cast<uint8_t>(key.processed_format), static_cast<uint8_t>(by_sequence ? 1 : 0)));
}

// Keeps at most one of the two records, and none when only protobuf is used. A change from mode 0
// to 2 drops the legacy record, requests a restart, creates the sidedress record and sets the
// record time to 0, all in one call.
void data_proc::keep_field_map_records() {
  const bool protobuf_only = format_key.processed_format == 1 || opt::force_protobuf_field_map != 0;
  const bool sidedress = system_mode == kCycleSidedressMode;
  if (field_map.legacy_record && (sidedress || protobuf_only)) {
    field_map.legacy_record.reset();
    field_map.field_map_restart_request = 1;
  }
  if (field_map.sidedress_record && (!sidedress || protobuf_only)) {
    field_map.sidedress_record.reset();
    field_map.field_map_restart_request = 1;
  }
  if (protobuf_only) return;
  if (!sidedress && !field_map.legacy_record) {
    field_map.legacy_record = std::make_shared<veltrin::event::FieldMapLegacyDataEvent>();
    field_map.record_time_us = 0;
  }
  if (sidedress && !field_map.sidedress_record) {
    field_map.sidedress_record = std::make_shared<veltrin::event::FieldMapSidedressDataEvent>();
    field_map.record_time_us = 0;
  }
}

void data_proc::take_command() {
  // Cleared on every cycle, with or without a command; at most one command is handled per cycle.
  new_position = 0;
  if (void* command = services_.take_command()) services_.handle_command(command);
}

void data_proc::send_module_reset() {
  if (pending.tk_reset_pending == 0) return;
  // Cleared before the mode check, so a reset dropped in viewer mode does not come back after the
  // viewer is left.
  pending.tk_reset_pending = 0;
  // A reset pending in viewer mode is dropped.
  if (system_mode == kCycleViewerMode) return;
  field_map.field_map_stop_for_reset = 1;
  // comm_reset_pending is read but not cleared here, since reset_own_state and gps_monitoring
  // still look at it later in the cycle.
  const bool full = pending.comm_reset_pending == 1;
  if (reset_trace_on()) {
    debug_printf(DLOG_TS "RESET: sending COMM_IN_TK_RESET from data_proc thread\n", get_current_time_us());
  }
  services_.post_comm_in(new ThreadComm::comm_in_tk_reset_cmd(full ? 1 : 0, tk_reset_config(config, system_info())));
  if (full) {
    if (reset_trace_on()) debug_printf(DLOG_TS "RESET: data_proc sending COMM_IN_RESET\n", get_current_time_us());
    services_.post_comm_in(new ThreadComm::CommInPacket(ThreadComm::COMM_IN_RESET));
    // After a full reset the notices count as not yet given, so a condition that persists can be
    // reported again.
    slot_notices.fill(0);
    loss_of_power_reported = 0;
    daisy_chain_event_posted = 0;
  }
  // Restarts the seed timeout. Without this, reset_after_lack_of_seeds would find it still expired
  // and ask for another reset at once.
  seeds.last_new_seed_time_us = services_.now_us();
  services_.reset_peak_tracker();
  services_.srm_row_tracker_reset_rows();
  // With a seed source other than 0, only a full reset clears the status; replay and test stand
  // modes keep it either way.
  if (system_mode != kCycleViewerMode && system_mode != kCycleTestStandMode && replay_lookup == 0 &&
      (system_info().seed_source() == 0 || full)) {
    services_.set_system_status(0);
  }
  field_map.field_map_stop_request = 1;
}

void data_proc::reset_own_state() {
  if (pending.reset_all_pending == 0) return;
  // Row -1 means no row here, because 0 could be a real row index.
  alarm.alarm_row = -1;
  alarm.alarm_rows = 0;
  alarm.alert_rows = 0;
  alarm.acknowledged_rows = 0;
  alarm.acknowledged_alerts = 0;
  alarm_jump.first_jump_row = -1;
  alarm_jump.alarm_jump_row = -1;
  singulation_unstable = 0;
  singulation_not_applicable = 1;
  kv_planting_value = 1;
  // Published only when the warning was actually on, which avoids a needless update on every
  // reset.
  if (system_info().not_planting_warning != 0) {
    system_info().not_planting_warning = 0;
    services_.publish_system_info();
  }
  services_.snapshot_reset();
  services_.clear_singulation_block();
  services_.reset_ride_quality_block();
  services_.clear_spacing_block();
  services_.clear_yield_loss_block();
  services_.down_force_reset(pending.comm_reset_pending != 0, pending.field_changed != 0);
  services_.clear_lintrel_block();
  services_.manual_vr_reset();
  services_.swath_status_reset();
  services_.clear_row_table();
  services_.liquid_reset();
  services_.active_row_counter_clear();
  services_.kdose_flow_reset();
  services_.krotor_insecticide_reset();
  services_.clear_wprism_block();
  services_.clear_tessikfirmer_block();
  // These two flags are served by reset_row_data and reset_population, which run() calls right
  // after this method, so the whole reset completes before the next packet.
  pending.reset_row_data_pending = 1;
  pending.reset_population_pending = 1;
  field_map.field_map_stop_request = 1;
  pending.reset_all_pending = 0;
}

// Can also be requested alone through its own flag, without the full reset above.
void data_proc::reset_row_data() {
  if (pending.reset_row_data_pending == 0) return;
  seeds.clear_rows();
  locations.clear();
  services_.snapshot_reset_gps_history();
  speed.distance_without_seeds = 0.0f;
  speed.standstill_time_s = 0.0f;
  pending.reset_row_data_pending = 0;
}

void data_proc::reset_population() {
  if (pending.reset_population_pending == 0) return;
  services_.population_reset();
  // Sent as forced and with no times, because the reset belongs to no packet.
  if (opt::send_companion_data != 0) services_.send_live_planting_data(true, std::nullopt, std::nullopt);
  pending.reset_population_pending = 0;
}

int64_t data_proc::take_packet() {
  void* packet = services_.wait_dc_packet();
  // Read after the wait, so the time spent waiting is included. The same value goes to the
  // dispatch and to the steps of after_packet, and a null packet still lets those steps run.
  const int64_t now_us = services_.now_us();
  if (packet != nullptr) services_.dispatch_dc_packet(packet, now_us);
  return now_us;
}

// Runs after the packet has been dispatched, so new seeds are already counted when the seed
// timeout is tested near the end.
void data_proc::after_packet(int64_t now_us) {
  alarm_work(now_us);
  services_.replay_step(now_us);
  services_.location_step(now_us);
  gps_monitoring(now_us);
  services_.field_map_logging_step(now_us);
  services_.periodic_tasks(now_us);
  reset_after_lack_of_seeds(now_us);
  if (opt::d_testprint != 0) {
    debug_printf(DLOG_TS "printing test print\n", get_current_time_us());
    // Clears itself, so setting the option prints once.
    opt::d_testprint = 0;
  }
  check_cycle_gap(now_us);
}

void data_proc::alarm_work(int64_t now_us) {
  AlarmGates gates;
  gates.suppressed = (services_.manual_vr_flags() & kManualVrSuppressed) != 0;
  gates.alert_sound_enabled = services_.alert_sound_enabled();
  gates.alarm_sound_enabled = services_.alarm_sound_enabled();
  const AudioRequests requests = step_alarm_sounds(alarm, gates, sounds);
  for (int i = 0; i < requests.count; ++i) services_.audio(requests.codes[i]);
  // The jump is optional and depends on the row failure setting; its window and row come from the
  // step, and the last parameter is 0.
  const auto jump = step_alarm_jump(alarm, gates.suppressed, display_settings.row_failure_details_mode,
                                    services_.population_status(), now_us, alarm_jump);
  if (jump) services_.jump_to_window(jump->window, jump->row, 0);
  if (step_planting_tone(system_info().planting, vc_test_kind, sounds, gates, now_us, planting_tone)) {
    services_.audio(kAudioPlantingStoppedTone);
  }
}

void data_proc::gps_monitoring(int64_t now_us) {
  const bool clear = services_.gps_monitor_step(pending.reset_row_data_pending, system_mode,
                                                pending.comm_reset_pending == 1 || pending.field_changed == 1);
  // Sent before the early return below, so the companion gets its data whether or not the sums are
  // cleared.
  if (opt::send_companion_data != 0) services_.send_live_planting_data(false, now_us, std::nullopt);
  if (!clear) return;
  seeds.clear_sums();
  seeds.spacing_samples.clear();
}

void data_proc::reset_after_lack_of_seeds(int64_t now_us) {
  if (opt::inactive_tk_reset_timeout <= 0 || replay_lookup != 0) return;
  // The timeout is in seconds and the clock in microseconds: 600 becomes 600000000. The cast comes
  // before the multiplication because 32 bits would overflow beyond 2147 seconds.
  if (now_us - seeds.last_new_seed_time_us < static_cast<int64_t>(opt::inactive_tk_reset_timeout) * 1000000) return;
  debug_printf(DLOG_TS "Resetting Tessik connectors due to lack of new seeds...\n", get_current_time_us());
  // These flags take effect in the next cycle, as this cycle's resets have already run.
  pending.reset_all_pending = 1;
  pending.tk_reset_pending = 1;
}

void data_proc::check_cycle_gap(int64_t now_us) {
  // A previous time of 0 counts as none, so there is no gap to measure until one cycle has been
  // stored.
  if (previous_cycle_us > 0 && now_us - previous_cycle_us > kLongCycleUs) {
    debug_printf(DLOG_TS "data_proc long run(): %" PRId64 "\n", get_current_time_us(), now_us - previous_cycle_us);
  }
  previous_cycle_us = now_us;
}

void run_data_proc(CycleServices& services, StopFlag& stop) {
  data_proc record(services);
  // Attached before start(), whose service calls may need the record. The record lives in this
  // function, so the services must not use it after the return.
  services.attach(record);
  record.start();
  while (!stop.requested()) record.run();
  // Reached only between cycles: a stop request takes effect once the current run(), including its
  // wait for a packet, has returned.
  record.shutdown();
}
