// A Lintrel module's configuration as read back from it
// (DC_PACKET_TYPE_SV_CONFIG).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

#pragma pack(push, 1)

struct LnmConfigDriveBlock {
  uint16_t word0;
  uint16_t word1;
  uint32_t word2;
  float word3;
  float word4;
  float word5;
};

struct DcSvConfigPacket {
  DcBodyHeader header;
  int32_t lnm_index;
  uint32_t serial_number;
  LnmConfigDriveBlock drives[3];
  float block4[8];
  float block5[16];
  int16_t accel_integral_threshold;
  uint8_t pad[2];
};

#pragma pack(pop)

static_assert(sizeof(LnmConfigDriveBlock) == 20);
static_assert(offsetof(DcSvConfigPacket, lnm_index) == 16);
static_assert(offsetof(DcSvConfigPacket, serial_number) == 20);
static_assert(offsetof(DcSvConfigPacket, drives) == 24);
static_assert(offsetof(DcSvConfigPacket, block4) == 84);
static_assert(offsetof(DcSvConfigPacket, block5) == 116);
static_assert(offsetof(DcSvConfigPacket, accel_integral_threshold) == 180);
static_assert(sizeof(DcSvConfigPacket) == 184);

}  // namespace ThreadComm
