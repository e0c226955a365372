// The module status table (DC_PACKET_TYPE_SRM_STATUS_DATA): per module
// index the latest status of the row module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kSrmStatusModules = 55;

#pragma pack(push, 1)
struct DcSrmStatusEntry {
  uint8_t supply_volts;
  uint8_t p_percent;
  uint8_t c_percent;
  uint8_t source_and_stale;  // bits 0-3 speed source, 4-7 stale (1)
  uint16_t ground_speed_fps_x100;
};

struct DcSrmStatusPacket {
  DcBodyHeader header;
  DcSrmStatusEntry modules[kSrmStatusModules];
};
#pragma pack(pop)

static_assert(sizeof(DcSrmStatusEntry) == 6);
static_assert(offsetof(DcSrmStatusEntry, ground_speed_fps_x100) == 4);
static_assert(offsetof(DcSrmStatusPacket, modules) == 16);
static_assert(sizeof(DcSrmStatusPacket) == 346);

}  // namespace ThreadComm
