/*
 * Turns one GPS fix, the planter control's state and the held seed and motion readings into one
 * protobuf message. build_location_message passes the message through the fill helpers, each
 * adding its own part, and hands the control input to add_drive_records and add_look_ahead. Most
 * fields are written only when they differ from a resting value, so an absent field carries
 * meaning too. Nothing is kept between calls and the message is not cleared first, so the caller
 * must pass an empty one or the per-row list grows.
 */
#include "dataproc/planter_location/location_message.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "FieldMapData.pb.h"
#include "dataproc/planter_location/motion_peak_hold.h"
#include "dataproc/planter_location/row_new_seeds.h"
#include "geo/map_point.h"
#include "util/rounding.h"

using veltrin::protobuf::SystemLocationData;

namespace {

constexpr double kMphPerFootPerSecond = 0.6818182;
constexpr double kPi = 3.1415927;
// Degrees per second reported for a known radius of 0; times 100 it is 32767.
constexpr double kTurnRateRadiusZero = 327.67;
// One bit per planter row, row 0 lowest. The shift is defined only while kMaxPlanterRows stays
// below 64.
constexpr uint64_t kRowMaskBits = (uint64_t{1} << kMaxPlanterRows) - 1;

// Each coordinate is tested on its own, so a point on the equator carries only its longitude.
// Callers check that one of them is nonzero before they ask for the mutable point, because that
// call alone creates the submessage.
void set_point(double latitude, double longitude, veltrin::protobuf::GpsPoint& point) {
  if (latitude != 0.0) point.set_latitude(latitude);
  if (longitude != 0.0) point.set_longitude(longitude);
}

void fill_gps(const GpsFixRecord& fix, uint32_t filter_state, SystemLocationData::GpsReading& gps) {
  gps.set_gps_time_usec(fix.gps_time_usec);
  if (filter_state > 0) gps.set_state(filter_state);
  // Bit 7 is not part of the mode: 0x83 gives mode 3, and 0x80 gives 0 and is left out.
  const uint32_t mode = fix.mode_byte & 0x7F;
  if (mode != 0) gps.set_data_mode(mode);
  if (fix.baud_rate_index != 0) gps.set_baud_rate(fix.baud_rate_index);
  if (fix.gga_rate_hz != 0) gps.set_data_frequency(fix.gga_rate_hz);
  if (fix.fix_quality != 0) gps.set_fix_quality(fix.fix_quality);
  if (fix.satellite_count != 0) gps.set_satellite_count(fix.satellite_count);
  if (fix.satellite_count_avg != 0) gps.set_satellite_count_avg(fix.satellite_count_avg);
  // Tenths are cut, not rounded: 1.27 gives 12. The limit of 1.0 drops values that would cut to 0
  // and also the -1 for not known.
  if (fix.hdop * 10.0 >= 1.0) gps.set_hdop_x10(cut_to_u32(fix.hdop * 10.0));
  if (fix.signal_strength != 0) gps.set_signal_strength(fix.signal_strength);
  // A negative speed is the unit's mark for not known: left absent (-1).
  if (fix.speed_mph > 0.0)
    gps.set_speed_x1000(static_cast<int32_t>(
        std::min<uint32_t>(round_to_u32(fix.speed_mph * 1000.0), static_cast<uint32_t>(INT32_MAX))));
  // A heading of 0 is a real direction, so it is written; only the negative mark is left out.
  if (fix.heading_deg >= 0.0) gps.set_heading_x10(cut_to_i32(fix.heading_deg * 10.0));
  if (fix.altitude != 0.0) gps.set_altitude_x10(cut_to_i32(fix.altitude * 10.0));
}

void fill_status(const LocationInputs& in, SystemLocationData::SystemAndGpsStatus& status) {
  const GpsFixRecord& fix = in.fix;
  const PlanterControlState& state = in.state;
  // Signed like the radar time, so that a radar report newer than the fix gives a negative age and
  // not a huge one.
  const auto fix_time = static_cast<int64_t>(fix.monotonic_time_usec);
  if (state.system_mode != 0) status.set_system_mode(state.system_mode);
  if ((fix.flags & kFixFlagResetModules) != 0) status.set_reset_modules(true);
  if ((fix.flags & kFixFlagNewValidPosition) == 0) status.set_gps_new_valid_reading(false);
  if (!state.gps_valid) status.set_gps_valid(false);
  if (!state.location_usable) status.set_location_usable(false);
  if (!state.location_reliable) status.set_location_reliable(false);
  if (state.planter_lifted) status.set_planter_lifted(true);
  if (state.autoload_active) status.set_autoload_active(true);
  if (state.cal_or_test_active) status.set_cal_or_test_active(true);
  // Stable needs a nonzero last status and a report no more than 4 s old.
  if (state.radar_last_status == 0 || fix_time - state.radar_time_usec > kRadarHoldUsec) status.set_radar_stable(false);
  if (!state.radius_known) status.set_radius_known_flag(false);
  if (!state.heading_known) status.set_heading_known_flag(false);
  if (state.heading_corrected) status.set_heading_corrected_flag(true);
  if (!state.forward) status.set_forward(false);
  // In system mode 2 the control's own flag decides; in other modes the new-seed counter does.
  const bool planting = state.system_mode == 2 ? state.own_planting : in.new_seeds.planting();
  if (!planting) status.set_system_planting(false);
}

void fill_element(const PlanterControlState& state, SystemLocationData::ElementState& element) {
  if (state.speed_source != 0) element.set_speed_source(state.speed_source);
  // These values are rounded before the zero test, so 0.0004 s becomes 0 ms and is left out.
  const uint32_t elapsed = round_to_u32(state.elapsed_seconds * 1000.0);
  if (elapsed != 0) element.set_elapsed_time_msec(elapsed);
  const uint32_t distance = round_to_u32(state.distance_ft * 1000.0);
  if (distance != 0) element.set_distance_x1000(distance);
  const uint32_t unfiltered = round_to_u32(state.unfiltered_speed_mph * 1000.0);
  if (unfiltered != 0) element.set_unfiltered_speed_x1000(unfiltered);
  const uint32_t average = round_to_u32(state.average_speed_mph * 1000.0);
  if (average != 0) element.set_average_filtered_speed_x1000(average);
  if (state.heading_deg * 100.0 >= 0.5) element.set_heading_x100(round_to_u32(state.heading_deg * 100.0));
  if (state.radius_ft != 0.0) element.set_radius_x100(round_half_away_i32(state.radius_ft * 100.0));
}

void fill_new_seeds(const LocationInputs& in, SystemLocationData& out) {
  // A pending report lists every row, zeros included, because the position in the list is the row
  // number.
  if (in.new_seeds.pending()) {
    const int rows = std::clamp(in.control.num_rows, 0, kMaxPlanterRows);
    for (int row = 0; row < rows; ++row) out.add_row_new_seeds(static_cast<uint32_t>(in.new_seeds.count(row)));
  }
  const int32_t spacing = in.new_seeds.nominal_spacing();
  if (spacing != 0) out.set_planter_nominal_spacing(static_cast<uint32_t>(spacing));
  const int32_t quality = in.new_seeds.spacing_quality();
  if (quality != 0) out.set_planter_spacing_quality(static_cast<uint32_t>(quality));
}

void fill_readings(const LocationInputs& in, SystemLocationData& out) {
  const PlanterControlState& state = in.state;
  const auto fix_time = static_cast<int64_t>(in.fix.monotonic_time_usec);
  if (state.seeding_vr_mode > 0) out.set_seeding_variable_rate_mode(state.seeding_vr_mode);
  if (state.liquid_vr_mode > 0) out.set_liquid_variable_rate_mode(state.liquid_vr_mode);
  if (state.insecticide_vr_mode > 0) out.mutable_insecticide()->set_variable_rate_mode(state.insecticide_vr_mode);
  if (state.swath_control_mode > 0) out.set_swath_control_mode(state.swath_control_mode);
  if (state.liquid_speed_limited) out.set_liquid_motor_speed_limiting_active(true);
  // The flag belongs to the latest report, while the peak covers the whole interval. No age is
  // checked here, so expire() has to be called beforehand for an old reading to be left out.
  if (in.gyro.latest_present()) out.set_gyro_deg_per_sec_x100(in.gyro.peak());
  if (in.gyro.status() == 2) out.set_gyro_data_invalid(false);
  if (in.accel.latest_present()) out.set_forward_accel_x30000(in.accel.peak());
  // Standing still (0) is a held speed and is written. For example 1000 mm/s is 3.2808 ft/s or
  // 2.2369 mph, written as 2237.
  if (state.oem_speed_mm_per_s >= 0) {
    out.set_oem_speed_x1000(round_to_u32(state.oem_speed_mm_per_s / 1000.0 / 0.3048 * kMphPerFootPerSecond * 1000.0));
  }
  if (fix_time - state.radar_time_usec < kRadarHoldUsec) {
    out.set_radar_speed_x1000(round_to_u32(state.radar_speed_fps * kMphPerFootPerSecond * 1000.0));
  }
  const int32_t turn = turn_rate_x100(state.radius_known, state.average_speed_mph, state.radius_ft);
  if (turn != 0) out.set_turn_rate_deg_per_sec_x100(turn);
}

}  // namespace

int32_t turn_rate_x100(bool radius_known, double speed_mph, double radius_ft) {
  if (!radius_known) return 0;
  double rate = kTurnRateRadiusZero;
  // Feet per second over feet gives radians per second, then degrees. At 5 mph and a radius of 100
  // ft that is 7.333 / 100 = 0.0733 rad/s, or 4.20 degrees per second, returned as -420: a
  // positive radius gives a negative rate.
  if (radius_ft != 0.0) rate = -((speed_mph / kMphPerFootPerSecond) / radius_ft) * 180.0 / kPi;
  return round_half_away_i32(rate * 100.0);
}

void build_location_message(const LocationInputs& in, SystemLocationData& out) {
  const PlanterControlState& state = in.state;
  out.set_monotonic_time_usec(in.fix.monotonic_time_usec);
  SystemLocationData::GpsReading& gps = *out.mutable_gps();
  fill_gps(in.fix, state.filter_state, gps);
  fill_status(in, *out.mutable_status());
  fill_element(state, *out.mutable_gps_element());
  if (in.fix.latitude != 0.0 || in.fix.longitude != 0.0)
    set_point(in.fix.latitude, in.fix.longitude, *gps.mutable_location());
  const veltrin::mapping::LatLon planter =
      veltrin::mapping::pixel_to_lat_lon(veltrin::mapping::MapPoint{state.planter_pixel_x, state.planter_pixel_y}, 23);
  if (planter.latitude != 0.0 || planter.longitude != 0.0) {
    set_point(planter.latitude, planter.longitude, *out.mutable_planter_location());
  }
  fill_new_seeds(in, out);
  add_drive_records(in.control, out);
  // Masked before the zero test, so a word with bits only above the last row leaves the field
  // absent.
  const uint64_t commanded = state.swath_commanded & kRowMaskBits;
  const uint64_t planting = state.swath_planting & kRowMaskBits;
  if (commanded != 0) out.set_swath_physical_commanded(commanded);
  if (planting != 0) out.set_swath_physical_planting(planting);
  fill_readings(in, out);
  add_look_ahead(in.control, out);
  if (state.incab_switch_status != 0) out.set_incab_switch_status(state.incab_switch_status);
}
