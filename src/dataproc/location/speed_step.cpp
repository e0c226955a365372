/*
 * Turns a speed packet into updates of the location record, the running counters and the field
 * totals. Every packet feeds the monitors, but one without the new-second flag stops there. A
 * flagged packet is matched to its queued record by GPS time; the record gets its speed figures
 * first, because the counters, the trace and the accounting all read them. Accounting may return
 * an event, which is held until the sidedress area is known, then finished and published.
 * SpeedStepState carries the counters and the reused area from one step to the next.
 */
#include "dataproc/location/speed_step.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/processed_data_wanted.h"
#include "dataproc/field_map/field_map_members.h"
#include "dataproc/location/area_result.h"
#include "dataproc/location/location_records.h"
#include "dataproc/location/planting_event.h"
#include "dataproc/location/speed_step_services.h"
#include "dataproc/system_info/system_info_data.h"
#include "debuglog/debug_log.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "packets/dc_speed_packets.h"
#include "platform/clock.h"

using ThreadComm::DcSpeedDataPacket;

namespace {

constexpr int32_t kSpeedStepSidedressMode = 2;
// Records at index 0 and 1 are completed but not accounted. This also keeps the index - 1 lookup
// of the previous record in range.
constexpr int kSpeedStepFirstAccountedIndex = 2;
constexpr float kSpeedStepFeetPerMile = 5280.0f;
constexpr float kSpeedStepSecondsPerHour = 3600.0f;
static_assert(kSidedressRecordBytes == veltrin::event::FieldMapSidedressDataEvent::kRecordBytes);
// Keeps the four-byte copies in add_sidedress_acres inside the record: 164 + 4 = 168, within 200.
static_assert(kSidedressAcresOffset + sizeof(float) <= kSidedressRecordBytes);

// Fills in the part of the record that is known once the speed packet arrives. The flag bits are
// stored as plain 1 or 0.
void complete_location_record(const DcSpeedDataPacket& packet, LocationRecord& match) {
  match.elapsed_s = packet.change_interval_s;
  match.distance_ft = packet.change_distance_ft;
  match.speed_b_mph = packet.primary_corrected_average_mph;
  match.ground_speed = packet.filtered_primary_mph;
  match.change_percent = packet.change_percent;
  match.flag_a = (packet.flags & ThreadComm::kSpeedFlagPositionValid) != 0 ? 1 : 0;
  match.flag_b = (packet.flags & ThreadComm::kSpeedFlagCorrectionActive) != 0 ? 1 : 0;
}

// Both counters grow while their condition holds and fall back to 0 on the first step where it
// doesn't. Needs a completed record, as it reads its distance, time and ground speed.
void update_counters(const SpeedStepContext& context, const LocationRecord& match, SpeedStepState& state) {
  // Sidedress mode goes by the planting state instead of the record's seed state.
  const bool without_seeds = context.system_mode == kSpeedStepSidedressMode ? context.info.planting_now() == 1
                                                                            : match.seed_state == kSeedStateNoSpacing;
  state.distance_without_seeds = without_seeds ? state.distance_without_seeds + match.distance_ft : 0.0f;
  // Stops the count at its limit: 52790 ft plus a step of 15 ft gives 52805, stored as 52800.
  state.distance_without_seeds = std::min(state.distance_without_seeds, kDistanceWithoutSeedsMaxFt);
  // The comparison is strict, so a speed equal to the threshold resets the time.
  state.standstill_time_s = match.ground_speed < kStandstillSpeedMph ? state.standstill_time_s + match.elapsed_s : 0.0f;
  state.standstill_time_s = std::min(state.standstill_time_s, kStandstillMaxS);
}

void trace_step(const DcSpeedDataPacket& packet, const LocationRecord& match, const SpeedStepState& state) {
  if (!opt::d_speed && !opt::d_detailed_log) return;
  // Converts mph over seconds to feet, so the trace shows the raw distance beside the packet's
  // own: 5 mph for 1 s is 5 * 5280 / 3600, about 7.33 ft.
  const float primary_ft =
      packet.primary_raw_average_mph * packet.change_interval_s * kSpeedStepFeetPerMile / kSpeedStepSecondsPerHour;
  debug_printf(
      DLOG_TS "Speed:\t%u\t%.6lf\t%.6lf\t%.3f\t%.3f\t%.3f\t%.3f\t%.1f\t%d\t%d\t%.3f\t%d\t%d\t%d\t%d\t%.0f\t%.0f\n",
      get_current_time_us(), match.gps_seconds, match.latitude, match.longitude, static_cast<double>(primary_ft),
      static_cast<double>(match.distance_ft), static_cast<double>(match.speed_b_mph),
      static_cast<double>(match.ground_speed), static_cast<double>(match.change_percent), match.flag_a, match.flag_b,
      static_cast<double>(match.mean_seed_count), match.population_trend, static_cast<int>(match.seed_state),
      static_cast<int>(match.planting), match.valid, static_cast<double>(state.distance_without_seeds),
      static_cast<double>(state.standstill_time_s));
}

// Without a pending record the step's acres are dropped here, not saved for a later one; the log
// line is their sole trace.
void add_legacy_acres(planting_log_data_t* record, double acres) {
  const float addition = static_cast<float>(acres);
  if (record == nullptr) {
    if (opt::d_acres) {
      debug_printf(DLOG_TS "Acres: discarded legacy acres %.6f\n", get_current_time_us(),
                   static_cast<double>(addition));
    }
    return;
  }
  if (opt::d_acres) {
    debug_printf(DLOG_TS "Acres: legacy acres %.6f + %.6f\n", get_current_time_us(), static_cast<double>(record->acres),
                 static_cast<double>(addition));
  }
  record->acres += addition;
}

// The record is a plain byte array, so the float is copied out, increased and copied back with
// memcpy, which needs no alignment at that offset.
void add_sidedress_acres(std::array<uint8_t, kSidedressRecordBytes>& record, double acres) {
  static_assert(std::endian::native == std::endian::little, "the record holds little-endian values");
  float stored = 0.0f;
  std::memcpy(&stored, record.data() + kSidedressAcresOffset, sizeof(stored));
  stored += static_cast<float>(acres);
  std::memcpy(record.data() + kSidedressAcresOffset, &stored, sizeof(stored));
}

// Accounts a step that follows a valid one; returns its event when processed data is wanted.
std::shared_ptr<veltrin::event::PlantingDataEvent> account_step(const DcSpeedDataPacket& packet, int64_t now_us,
                                                                const SpeedStepContext& context,
                                                                const LocationRecord& match,
                                                                const LocationRecord& previous, AreaResult& area,
                                                                SpeedStepServices& services) {
  // The order matters: field_summary_step_area overwrites area, and the counters, the legacy acres
  // and the event all read the result.
  services.population_set_points_update(match, previous);
  services.field_summary_step_area(match, area);
  services.counters_step(match, area);
  add_legacy_acres(context.legacy_record, area.acres);
  services.peak_tracker_population_step();
  if (opt::send_companion_data) services.send_live_planting_data(now_us, packet.header.time);
  // By now the step is fully accounted; a null result means just that no event is to be published.
  if (!processed_data_wanted(context.processed_format)) return nullptr;
  PlantingEventFigures figures;
  figures.pass_count = services.field_summary_pass_count();
  figures.logging_kv_only = context.log_kv_only && context.field_map_state == ACTIVELY_LOGGING;
  // The event carries the GPS time by which the location record was found.
  return make_planting_event(now_us, packet.gps_time_us, context.population, context.hex_shaft, area, figures);
}

// Returns 0 unless in sidedress mode and planting. The summary and counters are updated even when
// there is no pending record to add the acres to.
double sidedress_step(const DcSpeedDataPacket& packet, const SpeedStepContext& context, SpeedStepServices& services) {
  if (context.system_mode != kSpeedStepSidedressMode || context.info.planting_now() != 1) return 0.0;
  const double acres = services.field_summary_sidedress_step(packet.change_distance_ft);
  services.counters_sidedress_step(packet.change_distance_ft);
  if (context.sidedress_record != nullptr) add_sidedress_acres(*context.sidedress_record, acres);
  return acres;
}

}  // namespace

void speed_step(const DcSpeedDataPacket& packet, int64_t now_us, const SpeedStepContext& context, SpeedStepState& state,
                LocationQueue& queue, SpeedStepServices& services) {
  // Comes first because the orientation and the peak tracker work with the speed it returns.
  const float speed = services.gps_monitor_on_speed_data(packet);
  for (int controller : {kLintrelLiquidController, kSidedressLiquidController}) {
    services.liquid_controller_process_speed_data(controller, packet);
  }
  services.lintrel_orientation_set_speed(speed);
  services.peak_tracker_speed_sample(speed, now_us);
  // Distance, location records and acres move on once per GPS second, so other packets end here.
  if ((packet.flags & ThreadComm::kSpeedFlagNewSecond) == 0) return;
  services.peak_tracker_add_distance(packet.change_distance_ft);

  std::shared_ptr<veltrin::event::PlantingDataEvent> event;
  const int index = find_location(queue, packet.gps_time_us);
  if (index >= 0) {
    // A reference into the queue, as is previous below; the queue must not be changed while they
    // are in use.
    LocationRecord& match = queue.records[index];
    complete_location_record(packet, match);
    // This is the packet's filtered speed just stored in the record, not the speed returned by the
    // GPS monitor.
    state.ground_speed = match.ground_speed;
    update_counters(context, match, state);
    trace_step(packet, match, state);
    if (context.seed_monitoring && index >= kSpeedStepFirstAccountedIndex) {
      const LocationRecord& previous = queue.records[index - 1];
      // Both ends of the step must be valid, so the first valid record after an invalid one is not
      // accounted.
      if (previous.valid == 1 && match.valid == 1) {
        event = account_step(packet, now_us, context, match, previous, state.area, services);
      }
    }
    services.non_switch_lift_detection();
  }
  // Runs even when no location record matched, so sidedress area doesn't depend on the queue.
  const double sidedress_acres = sidedress_step(packet, context, services);
  if (event == nullptr) return;
  PlantingEventFinish finish;
  finish.system_mode = context.system_mode;
  finish.dashboard_map_state = context.dashboard_map_state;
  finish.lintrel = services.liquid_controller(kLintrelLiquidController);
  finish.sidedress = services.liquid_controller(kSidedressLiquidController);
  finish.sidedress_acres = sidedress_acres;
  finish_planting_event(*event, finish);
  // The pointer is given away here, so the message has to be finished before this call.
  services.publish(std::move(event));
}
