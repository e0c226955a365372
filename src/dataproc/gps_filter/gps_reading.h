// One GPS reading of the GPS filter: the times and position of a fix and
// five speed samples (0 from the positions, 1 the receiver's reported speed,
// 2 to 4 the filter's other speed sources), with the distance travelled
// since the previous reading by the selected source. The filter's queue
// owns every reading; selected and gps point into the reading's own samples,
// so a reading is neither copied nor moved.
#pragma once

#include <array>
#include <cstdint>

#include "geo/map_point.h"

class TimedSampleWindow;

struct SpeedSample {
  float interval_s = 0.0f;
  float distance_ft = 0.0f;
  float speed_mph = 0.0f;
  std::array<float, 3> copies{};  // further copies of the speed
  int32_t valid = 1;
};

struct GpsReading {
  static constexpr int kSamples = 5;
  static constexpr int kPositionSample = 0;
  static constexpr int kReceiverSample = 1;
  // Beyond this interval a sample gives no distance.
  static constexpr float kMaxIntervalS = 5.0f;
  static constexpr float kMphPerFootPerSecond = 0.6818182f;
  static constexpr float kMaxPositionSpeedMph = 50.0f;

  GpsReading() = default;
  GpsReading(const GpsReading&) = delete;
  GpsReading& operator=(const GpsReading&) = delete;

  // Fills the intervals, distances and copies of the five samples from
  // previous. A speed over a negative interval gives no distance.
  void compute_deltas(const GpsReading& previous);
  // The selected source's interval and distance since previous, and the
  // change of the distance in percent; source 3 takes the mean speed of
  // speed_history between the two readings' program clock times.
  void compute_selected_distance(const GpsReading& previous, const TimedSampleWindow& speed_history);

  int64_t clock_us = 0;     // program clock
  int64_t gps_time_us = 0;  // receiver
  int32_t valid = 0;        // 1: the position is valid
  veltrin::mapping::LatLon position;
  std::array<SpeedSample, kSamples> speeds{};
  int32_t selected_source = 0;  // 2, 3, 4, or another value for the GPS
  float selected_interval_s = 0.0f;
  float selected_distance_ft = 0.0f;
  float distance_change_pct = 0.0f;
  SpeedSample* selected = nullptr;
  SpeedSample* gps = nullptr;
};
