// PLANTER_CONTROL_IN_CPM_DATA: the ground speed and lift byte the control
// module broadcasts, with the time it arrived.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

struct PlanterControlCpmPacket {
  int32_t type;
  uint32_t reserved;
  int64_t time_us;
  uint16_t ground_speed_mm_per_s;
  uint8_t lift;
  uint8_t tail[5];
};
static_assert(offsetof(PlanterControlCpmPacket, time_us) == 8);
static_assert(offsetof(PlanterControlCpmPacket, ground_speed_mm_per_s) == 16);
static_assert(offsetof(PlanterControlCpmPacket, lift) == 18);
static_assert(sizeof(PlanterControlCpmPacket) == 24);

}  // namespace ThreadComm
