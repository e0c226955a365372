#include "dataproc/field_map/field_map_logging.h"

#include "config/change_set/config_data_snapshot.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/field_map/field_map_members.h"
#include "packets/gps_status_block.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace {

constexpr int32_t kFieldMapStatusReady = 2;
constexpr int32_t kFieldMapSidedressMode = 2;
constexpr int32_t kFieldMapRemoteViewerMode = 3;
constexpr int32_t kFieldMapSeedSourceRowModules = 1;
constexpr float kFieldMapMovingSpeed = 0.5f;
constexpr float kFieldMapSidedressStartSeconds = 3.0f;
// The end of 3 January 2014, UTC: a wall clock before it has not been set.
constexpr int64_t kFieldMapLastUnsetClockS = 1'388'793'599;

bool gps_without_motion(const gps_status& speed) {
  return speed.simulated_speed == 0 && speed.state >= 6 && speed.state <= 8;
}

bool logging_allowed(const system_info_data& info) {
  return info.system_status == kFieldMapStatusReady && (!info.demo_mode() || opt::log_demo_data);
}

FieldMapHeaderInfo header_of(const FieldMapStepInputs& inputs) {
  FieldMapHeaderInfo header;
  if (inputs.config.selected_field.has_field()) {
    header.field_config = std::make_shared<veltrin::protobuf::FieldConfig>(inputs.config.selected_field.field());
  }
  const std::array<uint8_t, kSystemInfoRows> active = active_rows(inputs.info);
  for (std::size_t row = 0; row < header.row_unit_modules.size() && row < active.size(); ++row) {
    header.row_unit_modules[row] = active[row];
  }
  return header;
}

}  // namespace

FieldMapLogging::FieldMapLogging(FieldMapServices& services, ClockSource& clock) : services_(services), clock_(clock) {}

void FieldMapLogging::request_step(FieldMapMembers& members, const system_info_data& info) {
  if (info.system_status != kFieldMapStatusReady &&
      (members.field_map_state == ACTIVELY_LOGGING || members.field_map_state == PAUSED)) {
    members.field_map_stop_request = 1;
  }
  if (members.field_map_restart_request != 0 || members.field_map_stop_request != 0) {
    publish_stop(members);
    enter(members, WAIT_FOR_SEEDS);
  }
  if (members.field_map_stop_request != 0) {
    if (members.legacy_record) members.legacy_record->record() = planting_log_data_t{};
    if (members.sidedress_record) members.sidedress_record->record().fill(0);
    members.record_time_us = 0;
  }
  members.field_map_restart_request = 0;
  members.field_map_stop_request = 0;
}

void FieldMapLogging::step(FieldMapMembers& members, const FieldMapStepInputs& inputs) {
  const int64_t now = inputs.now_us;
  const auto seconds_without_seeds = static_cast<int32_t>((now - inputs.last_planting_time_us) / 1'000'000);

  bool moving = inputs.speed.current_speed > kFieldMapMovingSpeed;
  if (inputs.lift.is_known()) moving = moving && !inputs.lift.is_lifted();
  moving_.set(now, moving);
  if (gps_without_motion(inputs.speed)) moving_.force_false();

  bool started = false;
  bool stopped_logging = false;
  switch (members.field_map_state) {
    case IDLE:
      break;
    case WAIT_FOR_SEEDS:
      if (clock_or_simulation(inputs) && start_trigger(inputs) && logging_allowed(inputs.info) &&
          inputs.system_mode != kFieldMapRemoteViewerMode) {
        enter(members, ACTIVELY_LOGGING);
        publish_start(members, inputs);
        started = true;
      }
      break;
    case ACTIVELY_LOGGING: {
      if (!logging_allowed(inputs.info)) {
        stopped_logging = true;
        break;
      }
      bool pause = inputs.log_kv_only ? !moving_.get(now)
                                      : seconds_without_seeds >= kFieldMapPauseSeconds ||
                                            inputs.distance_without_seeds >= kFieldMapPauseDistanceFt;
      if (opt::always_log_field_map) pause = false;
      if (inputs.info.planting_now() == 0 && pause) {
        enter(members, PAUSED);
        publish_stop(members);
      }
      break;
    }
    case PAUSED: {
      if (!logging_allowed(inputs.info)) {
        stopped_logging = true;
        break;
      }
      const bool resume = inputs.log_kv_only ? moving_.get(now) : inputs.info.planting_now() == 1;
      if (resume) {
        enter(members, ACTIVELY_LOGGING);
        publish_start(members, inputs);
        started = true;
      }
      break;
    }
    default:
      enter(members, IDLE);
      break;
  }
  if (stopped_logging) {
    // The next request step publishes the stop.
    members.field_map_stop_request = 1;
    members.field_map_state = IDLE;
  } else if (!started && members.field_map_state == ACTIVELY_LOGGING &&
             seconds_without_seeds_prev_ < kFieldMapRestartSeconds &&
             seconds_without_seeds >= kFieldMapRestartSeconds) {
    services_.publish(std::make_shared<veltrin::event::FieldMapRestartEvent>(0, 1, header_of(inputs)));
  }
  seconds_without_seeds_prev_ = seconds_without_seeds;
}

bool FieldMapLogging::clock_or_simulation(const FieldMapStepInputs& inputs) {
  return clock_.wall_us() / 1'000'000 > kFieldMapLastUnsetClockS || inputs.speed.simulated_speed != 0 ||
         inputs.info.demo_mode() || opt::sim_gps != 0 || opt::always_log_field_map != 0;
}

bool FieldMapLogging::start_trigger(const FieldMapStepInputs& inputs) {
  if (opt::always_log_field_map) return true;
  if (inputs.system_mode == kFieldMapSidedressMode) {
    return inputs.info.sidedress_seconds(inputs.now_us) > kFieldMapSidedressStartSeconds;
  }
  if (inputs.log_kv_only) return moving_.get(inputs.now_us);
  return inputs.info.planting != 0;
}

void FieldMapLogging::enter(FieldMapMembers& members, int32_t state) {
  members.field_map_state = state;
  if (!opt::d_detailed_log) return;
  const int64_t wall = clock_.wall_us();
  switch (state) {
    case WAIT_FOR_SEEDS:
      debug_printf(DLOG_TS "FieldMap: -> Wait for Seeds\n", wall);
      break;
    case ACTIVELY_LOGGING:
      debug_printf(DLOG_TS "FieldMap: -> ACTIVELY_LOGGING\n", wall);
      break;
    case PAUSED:
      debug_printf(DLOG_TS "FieldMap: -> PAUSED\n", wall);
      break;
    default:
      debug_printf(DLOG_TS "FieldMap: -> IDLE\n", wall);
      break;
  }
}

void FieldMapLogging::publish_start(const FieldMapMembers& members, const FieldMapStepInputs& inputs) {
  const bool drive = inputs.electric_drives || inputs.seed_source == kFieldMapSeedSourceRowModules;
  services_.publish(std::make_shared<veltrin::event::FieldMapStartEvent>(
      inputs.config.selected_field.field().uuid(), inputs.info.planting_season, inputs.system_mode,
      inputs.protobuf_format ? 1 : 0, header_of(inputs), drive ? 1 : 0, members.record_time_us));
}

void FieldMapLogging::publish_stop(FieldMapMembers& members) {
  services_.publish(std::make_shared<veltrin::event::FieldMapStopEvent>(members.field_map_stop_for_reset == 1 ? 1 : 0));
  members.field_map_stop_for_reset = 0;
}
