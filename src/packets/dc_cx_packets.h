// The meter test stand's packets to the data processing thread: its
// controller's status (DC_PACKET_TYPE_CX_DATA) and the two lists of live
// seed entries (DC_PACKET_TYPE_CX_LIVE_SEED).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

// The status bytes the controller sends before its carried word and byte.
inline constexpr int kCxStatusBytes = 16;
// Five bytes an entry: a 16-bit value, a 16-bit word (code in bits 12-15,
// value in bits 0-11), a byte (flag in bit 7, value in bits 0-6).
inline constexpr int kCxLiveSeedEntryBytes = 5;
// Entries each list of the packet has room for.
inline constexpr int kCxLiveSeedListEntries = 15;

// Packed: the count of list B lies off its natural alignment and neither
// body is a multiple of its 64-bit time's alignment.
#pragma pack(push, 1)

struct DcCxDataPacket {
  DcBodyHeader header;             // time: the response's receive time
  uint8_t status[kCxStatusBytes];  // response bytes 3 to 18
  uint16_t carried_word;           // response bytes 19-20
  uint8_t carried_byte;            // response byte 21
  uint8_t spare;
};

struct DcCxLiveSeedPacket {
  DcBodyHeader header;  // time: the response's receive time
  int32_t count_a;      // entries filled in entries_a
  uint8_t entries_a[kCxLiveSeedListEntries][kCxLiveSeedEntryBytes];
  int32_t count_b;
  uint8_t entries_b[kCxLiveSeedListEntries][kCxLiveSeedEntryBytes];
};

#pragma pack(pop)

static_assert(offsetof(DcCxDataPacket, status) == 16);
static_assert(offsetof(DcCxDataPacket, carried_word) == 32);
static_assert(offsetof(DcCxDataPacket, carried_byte) == 34);
static_assert(sizeof(DcCxDataPacket) == 36);
static_assert(offsetof(DcCxLiveSeedPacket, count_a) == 16);
static_assert(offsetof(DcCxLiveSeedPacket, entries_a) == 20);
static_assert(offsetof(DcCxLiveSeedPacket, count_b) == 95);
static_assert(offsetof(DcCxLiveSeedPacket, entries_b) == 99);
static_assert(sizeof(DcCxLiveSeedPacket) == 174);

}  // namespace ThreadComm
