// PLANTER_CONTROL_IN_SRM_STATUS: per planter row the ground-speed source
// of the row module serving it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

inline constexpr int kSrmStatusPlanterRows = 54;

struct PlanterControlSrmStatusPacket {
  int32_t type;
  uint32_t seconds;
  uint32_t microseconds;
  uint8_t speed_source[kSrmStatusPlanterRows];  // bits 0-3; 0 when unknown
  uint8_t tail[2];
};
static_assert(offsetof(PlanterControlSrmStatusPacket, seconds) == 4);
static_assert(offsetof(PlanterControlSrmStatusPacket, microseconds) == 8);
static_assert(offsetof(PlanterControlSrmStatusPacket, speed_source) == 12);
static_assert(sizeof(PlanterControlSrmStatusPacket) == 68);

}  // namespace ThreadComm
