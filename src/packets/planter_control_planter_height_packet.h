// PLANTER_CONTROL_IN_SRM_PLANTER_HEIGHT: the planter section and height a
// row module broadcast.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

struct PlanterControlPlanterHeightPacket {
  int32_t type;
  uint32_t reserved;
  uint32_t section;  // bits 0-2
  float height;
  uint32_t tail;
};
static_assert(offsetof(PlanterControlPlanterHeightPacket, section) == 8);
static_assert(offsetof(PlanterControlPlanterHeightPacket, height) == 12);
static_assert(sizeof(PlanterControlPlanterHeightPacket) == 20);

}  // namespace ThreadComm
