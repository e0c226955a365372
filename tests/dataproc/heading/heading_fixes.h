// Fixes for the heading tracker tests: positions in feet east and north of
// the recorded pass's origin, and one update with the usual inputs.
#pragma once

#include <cstdint>

#include "comm/gps/gps_fix.h"
#include "dataproc/heading/heading_tracker.h"
#include "support/recorded_pass.h"

namespace heading_fixes {

inline constexpr int64_t kFixStepUs = recorded_pass::kFixIntervalUs;

inline Comm::GpsFix fix_at(double east_ft, double north_ft, int64_t gps_time_us) {
  const veltrin::mapping::LatLon position = recorded_pass::position_at(east_ft, north_ft);
  Comm::GpsFix fix;
  fix.events = Comm::kGpsEventNewPosition | Comm::kGpsEventValidPosition;
  fix.gps_time = gps_time_us;
  fix.position_time = gps_time_us;
  fix.latitude = position.latitude;
  fix.longitude = position.longitude;
  fix.speed = 3.0f;
  return fix;
}

// A valid fix with location quality, heading computed, not planting.
inline void feed(HeadingTracker& tracker, const Comm::GpsFix& fix, uint8_t filter_size = 10, int planting = 0) {
  tracker.update(fix, filter_size, 0, 0, 1, 1, 0.0f, fix.speed, fix.speed, 0, planting, 0);
}

// The same with the heading given.
inline void feed_heading(HeadingTracker& tracker, const Comm::GpsFix& fix, float heading, uint8_t filter_size) {
  tracker.update(fix, filter_size, 0, 1, 1, 1, heading, fix.speed, fix.speed, 0, 0, 0);
}

// Fixes one step apart northwards from north_ft, returning the next north.
inline double drive_north(HeadingTracker& tracker, double east_ft, double north_ft, double step_ft, int fixes,
                          int64_t& gps_time_us, uint8_t filter_size = 10) {
  for (int i = 0; i < fixes; ++i) {
    feed(tracker, fix_at(east_ft, north_ft, gps_time_us), filter_size);
    north_ft += step_ft;
    gps_time_us += kFixStepUs;
  }
  return north_ft;
}

// The angle between two headings, 0 to 180.
inline float heading_gap(float a, float b) {
  float gap = a - b;
  while (gap > 180.0f) gap -= 360.0f;
  while (gap < -180.0f) gap += 360.0f;
  return gap < 0.0f ? -gap : gap;
}

}  // namespace heading_fixes
