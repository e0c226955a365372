// PLANTER_CONTROL_IN_ROW_LIFT_STATUS: per planter row the auxiliary sensor
// the row-unit block selected, as its type and an 8-bit value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/planter_control_packets.h"

namespace ThreadComm {

inline constexpr int kRowLiftRows = 54;

struct RowLiftSensor {
  uint8_t type;  // bits 0-5
  uint8_t value;
};

struct PlanterControlRowLiftPacket {
  int32_t type;  // PLANTER_CONTROL_IN_ROW_LIFT_STATUS
  RowLiftSensor rows[kRowLiftRows];
};
static_assert(offsetof(PlanterControlRowLiftPacket, rows) == 4);
static_assert(sizeof(PlanterControlRowLiftPacket) == 112);

}  // namespace ThreadComm
