// The row modules' message rates (DC_PACKET_TYPE_SRM_PACKET_STATS): per
// module index the identify and first down-force monitor messages per
// second x 100 over the last 30 seconds. The packet carries no time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ThreadComm {

inline constexpr int kSrmPacketStatsModules = 55;
inline constexpr int kSrmPacketStatsKinds = 2;

struct DcSrmPacketStatsPacket {
  int32_t type;
  uint8_t reserved[12];
  // [module][0] identify, [module][1] down-force monitor.
  uint16_t rates[kSrmPacketStatsModules][kSrmPacketStatsKinds];
};
static_assert(offsetof(DcSrmPacketStatsPacket, rates) == 16);
static_assert(sizeof(DcSrmPacketStatsPacket) == 236);

}  // namespace ThreadComm
