// Fixes for the GPS filter tests: a tractor driving north at a steady
// speed, one fix per step, and the arguments the planter control thread
// passes with each fix. Packets are recorded instead of posted.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/timed_sample_window.h"
#include "geo/map_point.h"
#include "packets/dc_speed_packets.h"

namespace gps_filter_track {

inline constexpr int64_t kStartClockUs = 50'000'000;
inline constexpr int64_t kStartGpsUs = 1'700'000'000'000'000;
inline constexpr double kOriginLatitude = 41.5;
inline constexpr double kOriginLongitude = -93.5;
inline constexpr float kFeetPerSecondPerMph = 1.0f / 0.6818182f;
inline constexpr int kModeEnabled = veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_MODE_ENABLED;
inline constexpr int kModeDisabled = veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_MODE_DISABLED;
inline constexpr int kModeGpsSpeed = veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_MODE_GPS_SPEED;
inline constexpr uint8_t kGoodFixEvents =
    Comm::kGpsEventBytes | Comm::kGpsEventNewPosition | Comm::kGpsEventValidPosition | Comm::kGpsEventNewSecond;

class RecordingGpsFilterOutputs final : public GpsFilterOutputs {
 public:
  void post_speed(const ThreadComm::DcSpeedDataPacket& packet) override {
    speeds.push_back(packet);
    types.push_back(packet.header.type);
  }
  void post_state(const ThreadComm::DcGpsStatePacket& packet) override {
    states.push_back(packet);
    types.push_back(packet.header.type);
  }

  std::vector<ThreadComm::DcSpeedDataPacket> speeds;
  std::vector<ThreadComm::DcGpsStatePacket> states;
  std::vector<int32_t> types;  // in posting order
};

// A fix north_ft north of the origin, heading north, with a good signal.
inline Comm::GpsFix fix_at(int64_t clock_us, int64_t gps_us, double north_ft, uint8_t events = kGoodFixEvents) {
  veltrin::mapping::LatLon position;
  position.moved_by_ft(0.0, north_ft, veltrin::mapping::LatLon{kOriginLatitude, kOriginLongitude});
  Comm::GpsFix fix;
  fix.events = events;
  fix.gps_time = gps_us;
  fix.position_time = clock_us;
  fix.latitude = position.latitude;
  fix.longitude = position.longitude;
  fix.heading = 0.0f;
  fix.fix_quality = 1;
  fix.satellites = 8;
  fix.position_rate = 1;
  fix.hdop = 0.9f;
  fix.speed = 5.0f;
  return fix;
}

// The thread's arguments of process_reading, and a drive that steps the
// clocks and the position.
struct Drive {
  int correction_mode = kModeGpsSpeed;
  int correction_level = 0;
  int spacing_quality = 0;
  int autoload_active = 0;
  int alt_speed_select = 0;
  float radar_speed = 0.0f;
  int64_t radar_speed_time = 0;
  float lintrel_speed = 0.0f;
  int64_t lintrel_speed_time = 0;
  int correction_hold = 0;
  int electric_drives = 0;
  veltrin::config::PlanterConfig config;
  TimedSampleWindow radar_history;
  RecordingGpsFilterOutputs out;

  int64_t clock_us = kStartClockUs;
  int64_t gps_us = kStartGpsUs;
  double north_ft = 0.0;

  int process(GpsFilter& filter, const Comm::GpsFix& fix) {
    return filter.process_reading(fix, correction_mode, correction_level, spacing_quality, config, autoload_active,
                                  alt_speed_select, radar_speed, radar_speed_time, lintrel_speed, lintrel_speed_time,
                                  radar_history, correction_hold, electric_drives, out);
  }
  // The fix at the current place and time.
  Comm::GpsFix here(uint8_t events = kGoodFixEvents) const { return fix_at(clock_us, gps_us, north_ft, events); }
  // Moves on by step_us at speed_mph and processes the fix there.
  int step(GpsFilter& filter, float speed_mph, int64_t step_us = 1'000'000, uint8_t events = kGoodFixEvents) {
    clock_us += step_us;
    gps_us += step_us;
    north_ft += speed_mph * kFeetPerSecondPerMph * static_cast<double>(step_us) / 1e6;
    return process(filter, here(events));
  }
  // The first fix, then fixes more at speed_mph.
  void drive(GpsFilter& filter, float speed_mph, int fixes, int64_t step_us = 1'000'000) {
    process(filter, here());
    for (int i = 0; i < fixes; ++i) step(filter, speed_mph, step_us);
  }
};

}  // namespace gps_filter_track
