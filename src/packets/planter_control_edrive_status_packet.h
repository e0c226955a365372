// PLANTER_CONTROL_IN_SRM_EDRIVE_STATUS: per planter row and drive group
// the electric drive's state and actual speed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

inline constexpr int kEdriveStatusRows = 54;
inline constexpr int kEdriveStatusGroups = 3;

struct PlanterControlEdriveEntry {
  uint16_t state;  // drive state in bits 0-3 (15: no sample)
  uint16_t actual_rps_x100;
};

struct PlanterControlEdriveStatusPacket {
  int32_t type;
  uint32_t seconds;
  uint32_t microseconds;
  PlanterControlEdriveEntry entries[kEdriveStatusRows][kEdriveStatusGroups];
};
static_assert(offsetof(PlanterControlEdriveStatusPacket, seconds) == 4);
static_assert(offsetof(PlanterControlEdriveStatusPacket, microseconds) == 8);
static_assert(offsetof(PlanterControlEdriveStatusPacket, entries) == 12);
static_assert(sizeof(PlanterControlEdriveEntry) == 4);
static_assert(sizeof(PlanterControlEdriveStatusPacket) == 660);

}  // namespace ThreadComm
