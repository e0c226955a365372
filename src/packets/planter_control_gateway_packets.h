// The gateway drivers' packets to the planter control thread:
// PLANTER_CONTROL_IN_INCAB_STATUS (radar speed, pulses, switch state) and
// PLANTER_CONTROL_IN_SPACING (the nominal-spacing report).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

// Neither struct here owns anything, so release_planter_control_packet handles both in its default
// branch; a member with a destructor would need its own case there.
struct PlanterControlIncabStatusPacket {
  int32_t type;
  int32_t seconds;
  int32_t microseconds;
  float radar_velocity;
  int32_t pulses;
  int32_t stable;
  float period_s;
  uint8_t switch_status;
  // Fills the bytes after switch_status: 28 + 1 + 3 = 32, so the struct has no unnamed padding.
  uint8_t spare[3];
};

struct PlanterControlSpacingPacket {
  int32_t type;
  int32_t flag;
  // A float at offset 8, unlike the int32 seconds at offset 4 in the status packet.
  float seconds;
  int32_t smallest;
  int32_t zero;
};

// Moving or resizing a field stops the build here instead of shifting what a receiver reads.
static_assert(offsetof(PlanterControlIncabStatusPacket, seconds) == 4);
static_assert(offsetof(PlanterControlIncabStatusPacket, microseconds) == 8);
static_assert(offsetof(PlanterControlIncabStatusPacket, radar_velocity) == 12);
static_assert(offsetof(PlanterControlIncabStatusPacket, pulses) == 16);
static_assert(offsetof(PlanterControlIncabStatusPacket, stable) == 20);
static_assert(offsetof(PlanterControlIncabStatusPacket, period_s) == 24);
static_assert(offsetof(PlanterControlIncabStatusPacket, switch_status) == 28);
static_assert(sizeof(PlanterControlIncabStatusPacket) == 32);
static_assert(offsetof(PlanterControlSpacingPacket, flag) == 4);
static_assert(offsetof(PlanterControlSpacingPacket, seconds) == 8);
static_assert(offsetof(PlanterControlSpacingPacket, smallest) == 12);
static_assert(sizeof(PlanterControlSpacingPacket) == 20);

}  // namespace ThreadComm
