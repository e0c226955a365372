// The live-seed packets to the data processing thread: the followed row's
// seeds from its row module (DC_PACKET_TYPE_LIVE_SEED_DATA) and the seed
// entries of the LiveSeed peripheral's rows (DC_PACKET_TYPE_LS_LIVE_SEED).
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kLiveSeedDataEntries = 4;
// The characterization of a start marker entry.
inline constexpr uint16_t kLiveSeedMarkerWord = 0xF000;

// A seed: word0 its interval x 2, word1 its characterization (bits 12-15)
// and its interval in percent of the nominal seed time (bits 0-11). A start
// marker: word0 the marker's low byte then the row's, word1 0xF000.
struct LiveSeedDataEntry {
  uint16_t word0;
  uint16_t word1;
};

// Packed: the 44-byte body is not a multiple of its 64-bit time's alignment.
#pragma pack(push, 1)
struct DcLiveSeedDataPacket {
  DcBodyHeader header;  // time: the message's receive time
  // Bit 0 set; bits 6-15 the nominal seed time in ms.
  uint16_t flags_nominal_time;
  uint8_t nominal_distance_x4;  // quarter inches
  uint8_t count;                // entries filled, 0 to 4
  LiveSeedDataEntry entries[kLiveSeedDataEntries];
  uint8_t tail[8];
};
#pragma pack(pop)
static_assert(offsetof(DcLiveSeedDataPacket, flags_nominal_time) == 16);
static_assert(offsetof(DcLiveSeedDataPacket, nominal_distance_x4) == 18);
static_assert(offsetof(DcLiveSeedDataPacket, count) == 19);
static_assert(offsetof(DcLiveSeedDataPacket, entries) == 20);
static_assert(offsetof(DcLiveSeedDataPacket, tail) == 36);
static_assert(sizeof(DcLiveSeedDataPacket) == 44);

inline constexpr int kLsLiveSeedRows = 16;
inline constexpr int kLsLiveSeedEntries = 36;

// Entries of all rows follow each other in row order. Each is a 16-bit
// first word and a 16-bit second word: below 0xF000 the second word holds a
// seed's two values (bits 12-15 and 0-11), the first word a third; from
// 0xF000 on the entry is special and its first word two separate bytes.
struct DcLsLiveSeedPacket {
  DcBodyHeader header;  // time: the peripheral's receive time
  uint8_t row_counts[kLsLiveSeedRows];
  uint8_t entries[kLsLiveSeedEntries][4];
};
static_assert(offsetof(DcLsLiveSeedPacket, row_counts) == 16);
static_assert(offsetof(DcLsLiveSeedPacket, entries) == 32);
static_assert(sizeof(DcLsLiveSeedPacket) == 176);

}  // namespace ThreadComm
