// PLANTER_CONTROL_IN_NEW_SEEDS: per planter row the new seeds of the
// Tessik Connectors' latest calculation cycle.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

inline constexpr int kConnectorSeedRows = 54;

struct PlanterControlConnectorSeedsPacket {
  int32_t type;
  uint8_t new_seeds[kConnectorSeedRows];
  uint8_t reserved[2];
};
static_assert(offsetof(PlanterControlConnectorSeedsPacket, new_seeds) == 4);
static_assert(sizeof(PlanterControlConnectorSeedsPacket) == 60);

}  // namespace ThreadComm
