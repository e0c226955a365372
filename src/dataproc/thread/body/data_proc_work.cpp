/*
 * Connects the thread's record to the step code that does the work. Its methods gather what a step
 * needs from the record, the configuration and system_info(), then hand it over, so little is
 * decided here. Packets enter through dispatch, which passes this object along with the routing
 * context; the packet methods further down build their own context and call the matching handler.
 * The record is the shared state between them, so what one step leaves there is what the next one
 * reads.
 */
#include "dataproc/thread/body/data_proc_work.h"

#include "PlanterConfig.pb.h"
#include "config_manager/dashboard_settings.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/field_map/field_map_record_step.h"
#include "dataproc/location/location_records.h"
#include "dataproc/location/speed_step.h"
#include "dataproc/routing/system_status_handlers.h"
#include "dataproc/seeds/row_calculation.h"
#include "dataproc/seeds/seed_packets.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/program_links/companion_stats_mailbox.h"
#include "dataproc/thread/body/data_proc.h"
#include "fieldmap/planting_log_data.h"
#include "packets/dc_config_packets.h"
#include "profiling/perf_stats.h"

// module_services_ and status_ are each given the other, so one of them receives an object that is
// not built yet: the constructors involved may store the reference but must not call through it.
// The event_state_ list is matched by position. Neighbours such as reset_all_pending and
// tk_reset_pending are both int32_t, so swapping them would still compile and mix up the two
// requests.
DataProcWork::DataProcWork(data_proc& record, ClockSource& clock)
    : parts_(record, clock),
      seed_services_(parts_),
      live_sources_(parts_),
      live_data_(live_sources_),
      speed_services_(parts_, live_data_, status_),
      replay_services_(parts_, live_data_, seed_services_, status_),
      replay_(replay_services_),
      field_map_services_(parts_),
      logging_(field_map_services_, clock),
      periodic_services_(parts_, status_),
      periodic_(parts_.objects, parts_.blocks, periodic_services_),
      command_services_(parts_, status_),
      prompt_services_(parts_),
      event_state_{record.system_mode,
                   record.pending.reset_all_pending,
                   record.pending.tk_reset_pending,
                   record.field_map.field_map_stop_request,
                   record.pending.comm_reset_pending,
                   record.pending.field_changed,
                   record.last_ready_time_us,
                   record.master_time_offset_us,
                   record.loss_of_power_reported,
                   record.slot_notices,
                   record.planter_control_status,
                   record.pending.reset_row_data_pending,
                   record.pending.reset_population_pending,
                   record.last_gps_time_s,
                   record.position,
                   record.new_position,
                   record.planter_location,
                   record.incab_switches,
                   record.seeds.last_planting_time_us,
                   record.field_map.record_time_us,
                   record.srm_forward_acceleration,
                   record.lift_state,
                   record.field_map.legacy_record,
                   record.field_map.sidedress_record},
      module_services_(parts_, status_, replay_services_, periodic_services_),
      status_(SystemStatusLinks{status_outputs_, module_services_, prompt_services_, event_state_, record.config,
                                record.vc_test_kind, record.gyro_offset, program_companion_link_stats()}) {
  // Registered in the body, when every member is built, because status_ can be reached from
  // outside this object from here on.
  set_system_status_handlers(&status_);
  set_system_mode_observer(&status_);
}

// The destructor body runs before the members are destroyed, so both registrations are gone while
// status_ still exists. The order is the reverse of the constructor's.
DataProcWork::~DataProcWork() {
  set_system_mode_observer(nullptr);
  set_system_status_handlers(nullptr);
}

// Works on a copy: the state is filled from the record, handled, then written back. A field added
// to the exchange needs a line in both halves, or its change is lost.
void DataProcWork::handle_command(void* command) {
  data_proc& record = parts_.record;
  CommandState state;
  // Goes in but is not written back, so a handler that changes state.system_mode has no effect on
  // the record.
  state.system_mode = record.system_mode;
  state.comm_reset_pending = record.pending.comm_reset_pending;
  state.field_changed = record.pending.field_changed;
  state.reset_all_pending = record.pending.reset_all_pending;
  state.tk_reset_pending = record.pending.tk_reset_pending;
  state.field_map_restart_request = record.field_map.field_map_restart_request;
  state.config_received = record.config_received;
  state.demo_mode_copy = record.demo_mode_copy;
  state.current_field_number = record.current_field_number;
  state.gyro_offset = record.gyro_offset;
  commands_.handle(command, state, command_services_);
  // The write-back replaces whatever the record holds by now. If reset_all_pending was 0 on entry
  // and something set it to 1 directly in the record during handle, a state still holding 0 would
  // put it back to 0. Changes to these members during a command therefore belong in the state.
  record.pending.comm_reset_pending = state.comm_reset_pending;
  record.pending.field_changed = state.field_changed;
  record.pending.reset_all_pending = state.reset_all_pending;
  record.pending.tk_reset_pending = state.tk_reset_pending;
  record.field_map.field_map_restart_request = state.field_map_restart_request;
  record.config_received = state.config_received;
  record.demo_mode_copy = state.demo_mode_copy;
  record.current_field_number = std::move(state.current_field_number);
  record.gyro_offset = state.gyro_offset;
}

// Builds a fresh routing context for one packet. Passing *this lets the router reach the packet
// methods below, which read the record again for themselves.
void DataProcWork::dispatch(void* packet, int64_t now_us) {
  data_proc& record = parts_.record;
  DcRouteContext context{*this,         system_status_handlers(), parts_.blocks,      parts_.objects, parts_.config(),
                         system_info(), record.lift_state,        record.vc_test_kind};
  // The numbers assigned from here on are copies taken before the packet is handled. A speed
  // packet is thus routed with the ground speed from before it. The configuration goes in as a
  // pointer, so a change to it stays visible.
  context.system_mode = record.system_mode;
  context.processed_format = parts_.processed_format();
  context.incab_switches = record.incab_switches;
  context.master_time_offset_us = record.master_time_offset_us;
  context.ground_speed = record.speed.ground_speed;
  context.thread_config = &record.config;
  dispatch_dc_packet(packet, now_us, context);
}

// Makes no check of its own: replay_lookup and the new-position flag are passed on, and the step
// gets called in live operation too if the caller does so. The figures it is given belong to the
// record.
void DataProcWork::replay_step(int64_t now_us) {
  data_proc& record = parts_.record;
  ReplayCycle cycle;
  cycle.replay_lookup = record.replay_lookup;
  cycle.new_position = record.new_position != 0;
  cycle.now_us = now_us;
  cycle.system_mode = record.system_mode;
  cycle.electric_drives = parts_.electric_drives();
  replay_.step(cycle, record.position, parts_.planter(),
               ReplayFigures{record.seeds, record.singulation_not_applicable, record.singulation_unstable,
                             record.replay_state, record.last_replay_hit_us});
}

void DataProcWork::location_step() {
  data_proc& record = parts_.record;
  // Live positions are added only outside replay and when a new fix has arrived. Nothing in this
  // method clears new_position, so a second call with the flag still set would hand over the same
  // position again.
  if (record.replay_lookup != 0 || record.new_position == 0) return;
  const PopulationTrend trend = population_trend(record.seeds.spacing_samples);
  // The cast narrows the trend to eight bits, which keeps values from -128 to 127.
  add_live_position(record.position, LocationTrend{trend.latest, static_cast<int8_t>(trend.trend)}, record.seeds,
                    system_info(), parts_.objects.population_monitor.row_flag_bytes(), record.locations,
                    speed_services_);
}

void DataProcWork::field_map_request_step() { logging_.request_step(parts_.record.field_map, system_info()); }

// Prepares two sets of values for one step: the inputs, and the context for completing a record.
// Both get the same now_us, so their times agree within a cycle.
void DataProcWork::field_map_logging_step(int64_t now_us) {
  data_proc& record = parts_.record;
  const system_info_data& info = system_info();
  const gps_status& speed = parts_.objects.gps_monitor.block;
  FieldMapStepInputs inputs{info, speed, record.lift_state, record.config};
  inputs.system_mode = record.system_mode;
  inputs.now_us = now_us;
  inputs.distance_without_seeds = record.speed.distance_without_seeds;
  inputs.last_planting_time_us = record.seeds.last_planting_time_us;
  inputs.log_kv_only = parts_.planter().down_force().log_kv_only();
  // Taken from the last format check rather than worked out from the planter configuration here,
  // so logging keeps to the format that check found.
  inputs.protobuf_format = parts_.processed_format();
  inputs.electric_drives = parts_.electric_drives();
  inputs.seed_source = info.seed_source();
  RecordCompletionContext completion{info, speed, parts_.population(),
                                     parts_.objects.population_monitor.hex_shaft_error(), parts_.planter()};
  completion.dashboard_map_state = static_cast<uint32_t>(ThreadComm::current_dashboard_map_mode());
  // Copied from the inputs so that the two sets cannot disagree about the drives.
  completion.electric_drives = inputs.electric_drives;
  completion.incab_switches = record.incab_switches;
  completion.now_us = now_us;
  field_map_record_step(logging_, record.field_map, inputs, completion, field_map_services_);
}

// Collects the inputs of the periodic work from several corners of the record, including the
// separate fields of the gyro offset. The braced values are matched by position, so their order
// has to follow the type.
void DataProcWork::periodic_tasks(int64_t now_us) {
  data_proc& record = parts_.record;
  PeriodicInputs in{system_info(),
                    record.lift_state,
                    record.kv_planting_value,
                    record.kv_disabled_notice_shown,
                    record.srm_forward_acceleration,
                    record.gyro_offset.record.state,
                    record.gyro_offset.record.remaining_us,
                    record.gyro_offset.record.state_changes};
  in.gyro_offset_start_us = record.gyro_offset.start_us;
  // Assigned as plain numbers: changing in.comm_reset_pending or in.field_changed would not clear
  // the request in record.pending.
  in.comm_reset_pending = record.pending.comm_reset_pending;
  in.field_changed = record.pending.field_changed;
  in.system_mode = record.system_mode;
  in.planter_control_status = record.planter_control_status;
  in.incab_switches = record.incab_switches;
  in.processed_format = parts_.processed_format();
  in.last_new_seed_time_us = record.seeds.last_new_seed_time_us;
  in.planting_seen_time_us = record.planting_tone.planting_seen_time_us;
  in.thread_config = &record.config;
  periodic_.run(in, parts_.config(), now_us);
}

// Uses the same live_data_ that the constructor passes to the speed and replay services. An absent
// time is handed on as absent; no default is filled in here.
void DataProcWork::send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                                           std::optional<int64_t> packet_time_us) {
  live_data_.send(forced, now_us, packet_time_us);
}

// Made anew for each seed packet, so a replay_lookup that changed between two packets is seen by
// the second. It is meant to last for one handler call.
SeedContext DataProcWork::seed_context() {
  data_proc& record = parts_.record;
  return SeedContext{parts_.planter(), system_info(), parts_.population(), record.replay_lookup,
                     record.seeds,     record.alarm,  seed_services_,      parts_.objects.kdose_flow_baseline};
}

void DataProcWork::new_seed(const ThreadComm::DcTkNewSeedPacket& packet, int64_t now_us) {
  SeedContext context = seed_context();
  handle_new_seed_packet(context, packet, now_us);
}

void DataProcWork::nominal_spacing(const ThreadComm::DcNominalSpacingPacket& packet, int64_t now_us) {
  SeedContext context = seed_context();
  handle_nominal_spacing_packet(context, packet, now_us);
}

void DataProcWork::row_status(const ThreadComm::DcTkRowStatusPacket& packet, int64_t now_us) {
  SeedContext context = seed_context();
  handle_row_status_packet(context, packet, now_us);
}

// Neither the packet nor its time is used; the handler works from the context alone.
void DataProcWork::singulation_adjustment(const ThreadComm::DcTkSingulationPacket&, int64_t) {
  SeedContext context = seed_context();
  handle_singulation_adj_packet(context);
}

void DataProcWork::row_calc(const ThreadComm::DcRowCalcPacket& packet, int64_t now_us) {
  data_proc& record = parts_.record;
  SeedContext seeds = seed_context();
  // Null while no legacy record exists. The pointer is fetched again for each packet, since the
  // record may have been replaced or dropped since the last one.
  planting_log_data_t* legacy = record.field_map.legacy_record ? &record.field_map.legacy_record->record() : nullptr;
  RowCalcContext context{seeds,
                         parts_.processed_format(),
                         record.speed.ground_speed,
                         record.singulation_not_applicable,
                         record.singulation_unstable,
                         record.field_map.record_time_us,
                         legacy};
  handle_row_calc_packet(context, packet, now_us);
}

void DataProcWork::speed_data(const ThreadComm::DcSpeedDataPacket& packet, int64_t now_us) {
  data_proc& record = parts_.record;
  SpeedStepContext context{system_info(), parts_.population(), parts_.objects.population_monitor.hex_shaft_error()};
  context.system_mode = record.system_mode;
  // A replay_lookup of 0 gives true; any other value turns seed monitoring off for this step.
  context.seed_monitoring = record.replay_lookup == 0;
  context.processed_format = parts_.processed_format();
  context.field_map_state = record.field_map.field_map_state;
  context.log_kv_only = parts_.planter().down_force().log_kv_only();
  context.dashboard_map_state = static_cast<uint32_t>(ThreadComm::current_dashboard_map_mode());
  // The legacy and sidedress records are tested separately, so either pointer, or both, can be
  // null and the step has to accept that.
  context.legacy_record = record.field_map.legacy_record ? &record.field_map.legacy_record->record() : nullptr;
  context.sidedress_record = record.field_map.sidedress_record ? &record.field_map.sidedress_record->record() : nullptr;
  // Works directly on record.speed, so the ground speed left there is what later calls of dispatch
  // and row_calc pick up.
  speed_step(packet, now_us, context, record.speed, record.locations, speed_services_);
}

// Shares the seed context with the other seed packets, so it works on the same accumulators and
// alarm summary.
void DataProcWork::srm_new_seed(const ThreadComm::DcNewSeedPacket& packet, int64_t now_us) {
  SeedContext context = seed_context();
  handle_srm_new_seed_packet(context, packet, now_us);
}

// Adds to the statistics held by the performance object in parts_, which outlast the packet.
void DataProcWork::perf_data(const CommHealthCounts& counts) { parts_.performance.stats().add_comm_stats(counts); }
