// Packets of the planter control inbox that hand over maps and check-strip
// locations, and the map reset with the queue its sender waits on. Release
// them with release_planter_control_packet, which drops the shared pointers
// they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "packets/check_strip_location.h"
#include "thread_comm/pooled_inbox.h"

namespace veltrin::mapping {
class TileSource;
class IndexTable;
}  // namespace veltrin::mapping

// PLANTER_CONTROL_IN_INITIALIZE_MAP_VR: a clone of the prescription map and
// its zone table.
struct PlanterControlPrescriptionMapPacket {
  int32_t type;
  std::shared_ptr<veltrin::mapping::TileSource> map;
  std::shared_ptr<veltrin::mapping::IndexTable> table;
};

// PLANTER_CONTROL_IN_INITIALIZE_MAP_PLANTABLE: the plantable-area map and
// whether its meaning is inverted.
struct PlanterControlPlantableMapPacket {
  int32_t type;
  int32_t inverted;
  std::shared_ptr<veltrin::mapping::TileSource> map;
};

// PLANTER_CONTROL_IN_INITIALIZE_MAP_SWATH: a clone of the planted map.
struct PlanterControlSwathMapPacket {
  int32_t type;
  std::shared_ptr<veltrin::mapping::TileSource> map;
};

// The maps PLANTER_CONTROL_IN_RESET_MAP names.
inline constexpr int32_t kPlanterControlMapVr = 1;
inline constexpr int32_t kPlanterControlMapSwath = 2;
inline constexpr int32_t kPlanterControlMapPlantable = 3;

// PLANTER_CONTROL_IN_RESET_MAP: drop the map of kind, then answer on reply
// (null: nobody waits). The queue is shared with the sender, so the answer
// never reaches a queue its sender has left.
struct PlanterControlResetMapPacket {
  int32_t type;
  int32_t kind;
  std::shared_ptr<PooledInbox> reply;
};

// Posts the answer, a packet holding the int32 1, on the reset's reply queue.
inline void answer_map_reset(const PlanterControlResetMapPacket& packet) {
  if (!packet.reply) return;
  auto* answer = static_cast<int32_t*>(packet.reply->alloc(sizeof(int32_t)));
  *answer = 1;
  packet.reply->post(answer);
}

// PLANTER_CONTROL_IN_SET_FENDRIX_INFO: the two check-strip locations of the
// prescription; unfilled ones are all zero.
struct PlanterControlCheckStripPacket {
  int32_t type;
  CheckStripLocation strips[2];
};
static_assert(offsetof(PlanterControlCheckStripPacket, strips) == 8);
static_assert(sizeof(PlanterControlCheckStripPacket) == 72);
