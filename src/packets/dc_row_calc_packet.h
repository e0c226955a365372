// The row-calculation packet (DC_PACKET_TYPE_ROW_CALC): one ten-sequence
// block of per-row seeding figures for all 54 rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kRowCalcRows = 54;

struct DcRowCalcPacket {
  DcBodyHeader header;  // time: the block's last event
  uint8_t reserved[64];
  // Per row: bytes 0-4 a 40-bit field of the per-mille skips (bits 0-9),
  // doubles (10-19), moderately (20-29) and severely (30-39) misplaced
  // seeds; byte 5 the spacing deviation x 2 (255: none); byte 6 zero;
  // byte 7 the block's seeds modulo 256.
  uint8_t entries[kRowCalcRows][8];
  // Per row, each block sum AND 0xF: bits 0-3 skips, 4-7 doubles, 8-11
  // moderately and 12-15 severely misplaced seeds.
  uint16_t block_counts[kRowCalcRows];
  uint16_t block_duration_ms[kRowCalcRows];
  uint8_t block_seeds[kRowCalcRows];
  uint8_t tail[2];
};
static_assert(offsetof(DcRowCalcPacket, entries) == 80);
static_assert(offsetof(DcRowCalcPacket, block_counts) == 512);
static_assert(offsetof(DcRowCalcPacket, block_duration_ms) == 620);
static_assert(offsetof(DcRowCalcPacket, block_seeds) == 728);
static_assert(sizeof(DcRowCalcPacket) == 784);

}  // namespace ThreadComm
