// The down-force module packets to the data processing thread: its data
// block (DC_PACKET_TYPE_KV_DATA), its log data (DC_PACKET_TYPE_KV_LOG_DATA)
// and its serial number (DC_PACKET_TYPE_KV_READY).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr std::size_t kNbmDataBlockSize = 71;
inline constexpr std::size_t kNbmLogDataSize = 88;

#pragma pack(push, 1)
struct DcKvDataPacket {
  DcBodyHeader header;  // time: when the module's answer arrived
  uint8_t block[kNbmDataBlockSize];
};

struct DcKvLogDataPacket {
  DcBodyHeader header;
  uint8_t data[kNbmLogDataSize];
};

struct DcKvReadyPacket {
  DcBodyHeader header;
  int32_t value;  // 1
  uint32_t serial_number;
};
#pragma pack(pop)

static_assert(offsetof(DcKvDataPacket, block) == 16);
static_assert(sizeof(DcKvDataPacket) == 87);
static_assert(offsetof(DcKvLogDataPacket, data) == 16);
static_assert(sizeof(DcKvLogDataPacket) == 104);
static_assert(offsetof(DcKvReadyPacket, value) == 16);
static_assert(offsetof(DcKvReadyPacket, serial_number) == 20);
static_assert(sizeof(DcKvReadyPacket) == 24);

}  // namespace ThreadComm
