// The soil-sensor table packets (DC_PACKET_TYPE_SRM_DU_TESSIK_FIRMER_DATA,
// _REFLECTANCE_NORMALIZED, _REFLECTANCE_RAW and _VOLTS): the last values
// of one message kind for all 54 rows, in one shared layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kFirmerTableRows = 54;

struct DcFirmerTablePacket {
  DcBodyHeader header;  // time: the report time
  // Per row the kind's 8-byte message, bit 0 of byte 0 set (valid) and the
  // other bits of the sequence byte cleared; all zeros for a row without
  // current data.
  uint8_t rows[kFirmerTableRows][8];
};
static_assert(offsetof(DcFirmerTablePacket, header.time) == 8);
static_assert(offsetof(DcFirmerTablePacket, rows) == 16);
static_assert(sizeof(DcFirmerTablePacket) == 448);

}  // namespace ThreadComm
