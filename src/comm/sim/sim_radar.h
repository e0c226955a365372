// The ground-speed radar of the simulated gateways: a radar of
// kSimRadarPulsesPerFoot whose pulses between two location records are the
// distance the recorded radar speed covers in the time between them.
#pragma once

#include <cstdint>

namespace veltrin::protobuf {
class SystemLocationData;
}  // namespace veltrin::protobuf

namespace Comm {

inline constexpr double kSimRadarPulsesPerFoot = 52.4;

class SimRadar {
 public:
  // The pulses counted since the previous record, at most 255 (the rest go
  // with the next report). None for the first record, for one without a
  // radar speed, and after a time step back or a gap of a second or more.
  uint8_t pulses(const veltrin::protobuf::SystemLocationData& location);

 private:
  bool has_previous_ = false;
  uint64_t previous_us_ = 0;
  // Pulses travelled but not yet reported, with their fraction.
  double owed_ = 0.0;
};

}  // namespace Comm
