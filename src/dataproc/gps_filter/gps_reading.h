// One GPS reading of the GPS filter: the times, position, heading and
// quality of a fix and five speed samples (0 from the positions, 1 the
// receiver's reported speed, 2 the fix's auxiliary speed, 3 radar, 4 the
// Lintrel module), with the distance travelled since a reference reading
// by the selected (primary) source. The filter's queue owns every reading;
// selected, secondary and gps point into the reading's own samples, so a
// reading is neither copied nor moved.
#pragma once

#include <array>
#include <cstdint>

#include "geo/map_point.h"

class TimedSampleWindow;

struct SpeedSample {
  float interval_s = 0.0f;
  float distance_ft = 0.0f;
  float speed_mph = 0.0f;
  std::array<float, 3> copies{};  // further copies of the speed, named below
  int32_t valid = 1;

  // The speed after the filter's corrections.
  float& corrected_mph() { return copies[0]; }
  float corrected_mph() const { return copies[0]; }
  // The speed, and the corrected speed, averaged over the last second.
  float& raw_average_mph() { return copies[1]; }
  float raw_average_mph() const { return copies[1]; }
  float& corrected_average_mph() { return copies[2]; }
  float corrected_average_mph() const { return copies[2]; }
};

struct GpsReading {
  static constexpr int kSamples = 5;
  static constexpr int kPositionSample = 0;
  static constexpr int kReceiverSample = 1;
  static constexpr int kAuxiliarySample = 2;
  static constexpr int kRadarSample = 3;
  static constexpr int kLintrelSample = 4;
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
  int32_t new_second = 0;   // 1: the fix began a new GPS second
  int32_t valid = 0;        // 1: the position is valid
  veltrin::mapping::LatLon position;
  float heading = 0.0f;        // degrees; negative when not reported
  int32_t data_frequency = 0;  // fixes per second
  int32_t fix_quality = 0;
  std::array<SpeedSample, kSamples> speeds{};
  int32_t selected_source = 0;   // the primary source, 0 to 4
  int32_t secondary_source = 0;  // 0 to 2
  float selected_interval_s = 0.0f;
  float selected_distance_ft = 0.0f;
  float distance_change_pct = 0.0f;
  SpeedSample* selected = nullptr;   // the primary source's sample
  SpeedSample* secondary = nullptr;  // the secondary source's sample
  SpeedSample* gps = nullptr;        // the sample from the positions
};
