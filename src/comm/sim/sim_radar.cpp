// The simulated radar's pulse count.
#include "comm/sim/sim_radar.h"

#include <algorithm>
#include <cmath>

#include "FieldMapData.pb.h"

namespace Comm {

namespace {

constexpr double kSimRadarFeetPerMile = 5280.0;
constexpr double kSimRadarMicrosecondsPerHour = 3.6e9;
constexpr double kSimRadarLongestStepUs = 1'000'000.0;
constexpr double kSimRadarMostPulses = 255.0;

}  // namespace

uint8_t SimRadar::pulses(const veltrin::protobuf::SystemLocationData& location) {
  const uint64_t time_us = location.monotonic_time_usec();
  // A first record, a step back or a long gap adds no distance, but its time still becomes the
  // reference for the next record.
  const bool follows = has_previous_ && time_us > previous_us_ &&
                       static_cast<double>(time_us - previous_us_) < kSimRadarLongestStepUs;
  const double step_us = follows ? static_cast<double>(time_us - previous_us_) : 0.0;
  has_previous_ = true;
  previous_us_ = time_us;
  if (!location.has_radar_speed_x1000()) {
    // Losing the radar speed also drops the pulses still owed, so they do not appear once the
    // speed returns.
    owed_ = 0.0;
    return 0;
  }
  const double feet_per_us = location.radar_speed_x1000() / 1000.0 * kSimRadarFeetPerMile / kSimRadarMicrosecondsPerHour;
  // At 10 mph, 200 ms cover about 2.93 feet or 153.7 pulses: 153 are reported and 0.7 stays owed.
  owed_ += feet_per_us * step_us * kSimRadarPulsesPerFoot;
  const double reported = std::min(std::floor(owed_), kSimRadarMostPulses);
  owed_ -= reported;
  return static_cast<uint8_t>(reported);
}

}  // namespace Comm
