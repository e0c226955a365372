// The display-unit gateway's own packets to the data processing thread:
// its identify versions (DC_PACKET_TYPE_DUG_VERSIONS) and its status report
// (DC_PACKET_TYPE_DUG_STATUS). Neither carries a time stamp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

// Both bodies end off an 8-byte boundary, and the status floats lie off
// their natural alignment.
#pragma pack(push, 1)

struct DcDugVersionsPacket {
  DcBodyHeader header;
  uint8_t software[3];
  uint8_t bootloader[2];
  uint8_t hardware;
};

inline constexpr int kDcDugStatusValues = 4;

struct DcDugStatusPacket {
  DcBodyHeader header;
  uint8_t byte0;
  uint8_t byte1;
  float values[kDcDugStatusValues];
};

#pragma pack(pop)

static_assert(offsetof(DcDugVersionsPacket, software) == 16);
static_assert(offsetof(DcDugVersionsPacket, bootloader) == 19);
static_assert(offsetof(DcDugVersionsPacket, hardware) == 21);
static_assert(sizeof(DcDugVersionsPacket) == 22);
static_assert(offsetof(DcDugStatusPacket, byte0) == 16);
static_assert(offsetof(DcDugStatusPacket, byte1) == 17);
static_assert(offsetof(DcDugStatusPacket, values) == 18);
static_assert(sizeof(DcDugStatusPacket) == 34);

}  // namespace ThreadComm
