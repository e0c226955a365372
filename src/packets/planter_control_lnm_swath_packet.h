// PLANTER_CONTROL_IN_LNM_SWATH_STATE: a Lintrel module's swath state with
// its latest control and 50 Hz data; the planter control thread takes its
// Lintrel speed source from it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

// Flags of PlanterControlLnmSwathPacket.
inline constexpr uint8_t kLnmSwathControlFresh = 0x01;
inline constexpr uint8_t kLnmSwathAlways = 0x02;
inline constexpr uint8_t kLnmSwath50HzFresh = 0x04;

struct PlanterControlLnmSwathPacket {
  int32_t type;
  int32_t seconds;
  int32_t microseconds;
  uint8_t module_index;
  uint8_t flags;
  uint8_t spare[2];
  uint8_t control[48];
  uint8_t swath[24];
  uint8_t hz50[48];
};
static_assert(offsetof(PlanterControlLnmSwathPacket, seconds) == 4);
static_assert(offsetof(PlanterControlLnmSwathPacket, module_index) == 12);
static_assert(offsetof(PlanterControlLnmSwathPacket, flags) == 13);
static_assert(offsetof(PlanterControlLnmSwathPacket, control) == 16);
static_assert(offsetof(PlanterControlLnmSwathPacket, swath) == 64);
static_assert(offsetof(PlanterControlLnmSwathPacket, hz50) == 88);
static_assert(sizeof(PlanterControlLnmSwathPacket) == 136);

}  // namespace ThreadComm
