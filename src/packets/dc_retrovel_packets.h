// The row-unit strain sensor's table packets: the status table
// (DC_PACKET_TYPE_SRM_RETROVEL_STATUS) and the supply-voltage table
// (DC_PACKET_TYPE_SRM_RETROVEL_DIAGNOSTICS), one entry per row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kRetrovelTableRows = 54;

struct DcRetrovelStatusPacket {
  DcBodyHeader header;  // time: the report time
  // Per row: byte 0 bit 0 set for a row with current data; bytes 1-2 the
  // top strain, 3-4 the bottom strain, 5-6 the average tension (each
  // little-endian, 1000 + pounds x 1000), byte 7 the seed contact in half
  // percent. A row without current data reads 0 lb and 0 %.
  uint8_t rows[kRetrovelTableRows][8];
};
static_assert(offsetof(DcRetrovelStatusPacket, header.time) == 8);
static_assert(offsetof(DcRetrovelStatusPacket, rows) == 16);
static_assert(sizeof(DcRetrovelStatusPacket) == 448);

#pragma pack(push, 1)
struct DcRetrovelDiagnosticsPacket {
  DcBodyHeader header;  // time: the report time
  // Per row: byte 0 bit 0 set for a row with current data; bytes 1-2 the
  // supply voltage in hundredths of a volt, little-endian. All zeros for a
  // row without current data.
  uint8_t rows[kRetrovelTableRows][3];
};
#pragma pack(pop)
static_assert(offsetof(DcRetrovelDiagnosticsPacket, header.time) == 8);
static_assert(offsetof(DcRetrovelDiagnosticsPacket, rows) == 16);
static_assert(sizeof(DcRetrovelDiagnosticsPacket) == 178);

}  // namespace ThreadComm
