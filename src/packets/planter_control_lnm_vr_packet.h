// PLANTER_CONTROL_IN_LNM_VR_DATA: a Lintrel module's speed source, lifted
// flag, module speed and height.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/planter_control_packets.h"

namespace ThreadComm {

struct PlanterControlLnmVrDataPacket {
  int32_t type;  // PLANTER_CONTROL_IN_LNM_VR_DATA
  int32_t speed_source;
  int32_t lifted;  // 1 when the lift sensor reports the planter lifted
  uint16_t module_speed;
  uint8_t spare[2];
  float height;
};
static_assert(offsetof(PlanterControlLnmVrDataPacket, speed_source) == 4);
static_assert(offsetof(PlanterControlLnmVrDataPacket, lifted) == 8);
static_assert(offsetof(PlanterControlLnmVrDataPacket, module_speed) == 12);
static_assert(offsetof(PlanterControlLnmVrDataPacket, height) == 16);
static_assert(sizeof(PlanterControlLnmVrDataPacket) == 20);

}  // namespace ThreadComm
