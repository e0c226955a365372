// PLANTER_CONTROL_IN_NEW_SEED_DATA: per planter row the seeds counted
// since the last packet, and the planter-wide new seed summary.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

inline constexpr int kNewSeedSummaryRows = 54;

struct PlanterControlNewSeedPacket {
  int32_t type;
  uint32_t seconds;
  uint32_t microseconds;
  uint8_t seed_count[kNewSeedSummaryRows];
  uint16_t planting;
  float packet_window_s;
  int32_t summary_value;
  int32_t summary_level;
};
static_assert(offsetof(PlanterControlNewSeedPacket, seed_count) == 12);
static_assert(offsetof(PlanterControlNewSeedPacket, planting) == 66);
static_assert(offsetof(PlanterControlNewSeedPacket, packet_window_s) == 68);
static_assert(offsetof(PlanterControlNewSeedPacket, summary_value) == 72);
static_assert(offsetof(PlanterControlNewSeedPacket, summary_level) == 76);
static_assert(sizeof(PlanterControlNewSeedPacket) == 80);

}  // namespace ThreadComm
