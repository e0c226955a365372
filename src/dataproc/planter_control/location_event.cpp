/*
 * Gathers one fix, the filter's result, the control inputs and the planter model into a single
 * location event. The fix and the state are first filled from the inputs, then the model's fields
 * are applied to them, and the message is built last from the result. Signed modes and states
 * below 0 are sent as 0, since a plain cast to unsigned would make them huge.
 */
#include "dataproc/planter_control/location_event.h"

#include "comm/gps/gps_fix.h"
#include "dataproc/control_model/location_model_fields.h"
#include "dataproc/control_model/planter_control_model.h"
#include "dataproc/events/system_location_data_event.h"
#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/gps_reading.h"
#include "dataproc/planter_control/control_inputs.h"
#include "dataproc/planter_location/location_message.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "options/options.h"

namespace {

constexpr double kEventMphPerFps = 0.6818182;
constexpr double kEventMmPerFoot = 304.8;

// The time comes from the caller, which passes the location record's reference clock, so the
// message carries that time and not one taken from the fix.
GpsFixRecord event_fix_record(const Comm::GpsFix& fix, int64_t fix_time_us) {
  GpsFixRecord out;
  out.monotonic_time_usec = static_cast<uint64_t>(fix_time_us);
  out.gps_time_usec = fix.gps_time;
  out.mode_byte = fix.status;
  out.flags = fix.events;
  out.baud_rate_index = fix.baud_rate_index;
  out.gga_rate_hz = fix.position_rate;
  out.fix_quality = fix.fix_quality;
  out.satellite_count = fix.satellites;
  out.satellite_count_avg = fix.average_satellites;
  out.hdop = fix.hdop;
  out.signal_strength = fix.quality_score;
  out.speed_mph = fix.speed;
  out.heading_deg = fix.heading;
  out.altitude = fix.altitude;
  return out;
}

void event_track_element(const GpsFilter& filter, PlanterControlState& state) {
  state.average_speed_mph = filter.filtered_speed;
  const GpsReading* reading = filter.newest;
  // Without a selected track only the average speed is set; source, interval, distance and
  // unfiltered speed keep their defaults.
  if (reading == nullptr || reading->selected == nullptr) return;
  state.speed_source = static_cast<uint32_t>(reading->selected_source);
  state.elapsed_seconds = reading->selected->interval_s;
  state.distance_ft = reading->selected->distance_ft;
  state.unfiltered_speed_mph = reading->selected->raw_average_mph();
}

}  // namespace

bool location_event_wanted(bool srm_system) {
  return srm_system || opt::force_protobuf_field_map != 0 || opt::send_companion_data != 0;
}

std::shared_ptr<veltrin::event::SystemLocationDataEvent> build_location_event(const LocationEventInputs& in) {
  GpsFixRecord fix = event_fix_record(in.fix, in.record.reference.clock_us);
  PlanterControlState state;
  state.filter_state = in.filter.status > 0 ? static_cast<uint32_t>(in.filter.status) : 0;
  state.system_mode = static_cast<uint32_t>(in.system_mode);
  state.gps_valid = in.gps_valid;
  state.location_usable = in.gps_usable;
  state.location_reliable = in.model.location_reliable();
  state.planter_lifted = in.lifted;
  state.autoload_active = in.autoload_active;
  state.cal_or_test_active = in.inputs.active_cal != 0;
  event_track_element(in.filter, state);
  state.seeding_vr_mode = in.seeding_vr_mode > 0 ? static_cast<uint32_t>(in.seeding_vr_mode) : 0;
  state.liquid_vr_mode = in.liquid_vr_mode > 0 ? static_cast<uint32_t>(in.liquid_vr_mode) : 0;
  state.insecticide_vr_mode = in.insecticide_vr_mode > 0 ? static_cast<uint32_t>(in.insecticide_vr_mode) : 0;
  state.swath_control_mode = in.swath_mode > 0 ? static_cast<uint32_t>(in.swath_mode) : 0;
  state.liquid_speed_limited = in.speed_limited;
  state.incab_switch_status = in.inputs.switch_byte;
  // This is the status of the latest radar report, while the speed and time below belong to the
  // last valid one and may be older.
  state.radar_last_status = in.inputs.radar_valid ? 1 : 0;
  state.radar_speed_fps = in.inputs.radar_mph / kEventMphPerFps;
  state.radar_time_usec = in.inputs.radar_time_us;
  // A negative alternate speed leaves the field at its default. Otherwise mph becomes mm/s, with
  // 0.5 added to round: 5 mph is 7.33 ft/s, or 2235 mm/s.
  if (in.filter.alt_speed >= 0.0f) {
    state.oem_speed_mm_per_s = static_cast<int32_t>(in.filter.alt_speed / kEventMphPerFps * kEventMmPerFoot + 0.5);
  }

  LocationModelFields model_fields;
  in.model.fill_system_location(model_fields);
  LocationControlInput control;
  // Has to come before the message is built, because the message reads the same fix, state and
  // control objects that are passed here.
  model_fields.apply(fix, state, control);

  // The event is told whether this fix began a new GPS second.
  auto event =
      std::make_shared<veltrin::event::SystemLocationDataEvent>((in.fix.events & Comm::kGpsEventNewSecond) != 0);
  build_location_message(LocationInputs{fix, state, in.model.rows.seeds, in.inputs.gyro, in.inputs.accel, control},
                         event->message());
  return event;
}
