// The packets the Tessik Connector driver posts to the data processing
// thread, besides the row-calculation and row-unit packets it shares with
// the row modules: new seeds, row status, singulation adjustments, live
// seed, snapshots, RUM update status, voltages, seed transitions and peak
// nominal spacing. Bodies whose size is not a multiple of their 64-bit time
// stamp's alignment are packed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "packets/data_comm_packets.h"

namespace ThreadComm {

inline constexpr int kTkPacketRows = 54;
inline constexpr int kTkPacketConnectors = 4;
inline constexpr int kTkPacketChannels = 16;

// Time stamps of each connector's latest calculation and calculation-2
// answers, kept in the reserved bytes of the row-calculation packet.
struct DcTkRowCalcTimes {
  int64_t calc[kTkPacketConnectors];
  int64_t data2[kTkPacketConnectors];
};
static_assert(offsetof(DcTkRowCalcTimes, data2) == 32);
static_assert(sizeof(DcTkRowCalcTimes) == 64);

// DC_PACKET_TYPE_NEW_SEED.
struct DcTkNewSeedPacket {
  DcBodyHeader header;  // time: the first answer of the cycle
  float seconds[kTkPacketRows];
  uint8_t new_seeds[kTkPacketRows];
  // The row's shaft word: bits 0-13 its nominal seed time, bits 14-15 its tier.
  uint16_t shaft_word[kTkPacketRows];
  int16_t flag;
  float average_s;
  int32_t average_time;
  int32_t highest_tier;
};
static_assert(offsetof(DcTkNewSeedPacket, seconds) == 16);
static_assert(offsetof(DcTkNewSeedPacket, new_seeds) == 232);
static_assert(offsetof(DcTkNewSeedPacket, shaft_word) == 286);
static_assert(offsetof(DcTkNewSeedPacket, flag) == 394);
static_assert(offsetof(DcTkNewSeedPacket, average_s) == 396);
static_assert(offsetof(DcTkNewSeedPacket, average_time) == 400);
static_assert(offsetof(DcTkNewSeedPacket, highest_tier) == 404);
static_assert(sizeof(DcTkNewSeedPacket) == 408);

#pragma pack(push, 1)
// DC_PACKET_TYPE_ROW_STATUS_DATA.
struct DcTkRowStatusPacket {
  DcBodyHeader header;
  float seconds[kTkPacketRows];
  uint8_t status[kTkPacketRows];
  // Bit 0 clear, bit 1 set.
  uint8_t flags;
};

// DC_PACKET_TYPE_SINGULATION_ADJ_DATA.
struct DcTkSingulationPacket {
  DcBodyHeader header;
  int16_t adjustment[kTkPacketRows];
};

// DC_PACKET_TYPE_LIVE_SEED_DATA as the connectors fill it: up to six
// entries, each a 16-bit word and a 16-bit value (from 0xF000 a marker).
struct DcTkLiveSeedDataPacket {
  DcBodyHeader header;  // time: the connector's packet time
  uint8_t reserved[3];
  uint8_t count;
  uint8_t entries[6][4];
};

// DC_PACKET_TYPE_SNAPSHOT_STATUS.
struct DcTkSnapshotStatusPacket {
  DcBodyHeader header;  // time: the connector's packet time
  int32_t section;
  int32_t samples_per_row;
  int32_t length;
};

// DC_PACKET_TYPE_TK_PEAK_NOMINAL_SPACING: one value per hex shaft.
struct DcTkPeakNominalSpacingPacket {
  DcBodyHeader header;
  uint8_t value[4];
};
#pragma pack(pop)
static_assert(offsetof(DcTkRowStatusPacket, seconds) == 16);
static_assert(offsetof(DcTkRowStatusPacket, status) == 232);
static_assert(offsetof(DcTkRowStatusPacket, flags) == 286);
static_assert(sizeof(DcTkRowStatusPacket) == 287);
static_assert(offsetof(DcTkSingulationPacket, adjustment) == 16);
static_assert(sizeof(DcTkSingulationPacket) == 124);
static_assert(offsetof(DcTkLiveSeedDataPacket, count) == 19);
static_assert(offsetof(DcTkLiveSeedDataPacket, entries) == 20);
static_assert(sizeof(DcTkLiveSeedDataPacket) == 44);
static_assert(offsetof(DcTkSnapshotStatusPacket, section) == 16);
static_assert(offsetof(DcTkSnapshotStatusPacket, samples_per_row) == 20);
static_assert(offsetof(DcTkSnapshotStatusPacket, length) == 24);
static_assert(sizeof(DcTkSnapshotStatusPacket) == 28);
static_assert(offsetof(DcTkPeakNominalSpacingPacket, value) == 16);
static_assert(sizeof(DcTkPeakNominalSpacingPacket) == 20);

// DC_PACKET_TYPE_SNAPSHOT: this header, then per planter row 4000 bytes of
// trace (at most 1000 four-byte samples), room for 64 rows.
struct DcTkSnapshotHeader {
  DcBodyHeader header;
  int32_t section;
  int32_t length;
};
static_assert(offsetof(DcTkSnapshotHeader, section) == 16);
static_assert(offsetof(DcTkSnapshotHeader, length) == 20);
static_assert(sizeof(DcTkSnapshotHeader) == 24);
inline constexpr int kTkSnapshotMaxSamples = 1000;
inline constexpr int kTkSnapshotRowBytes = 4 * kTkSnapshotMaxSamples;
inline constexpr int kTkSnapshotRowRoom = 64;
inline constexpr std::size_t kTkSnapshotBodySize = sizeof(DcTkSnapshotHeader) + kTkSnapshotRowRoom * kTkSnapshotRowBytes;
static_assert(kTkSnapshotBodySize == 256'024);

// DC_PACKET_TYPE_RUM_UPDATE_STATUS.
struct DcRumUpdateStatusPacket {
  DcBodyHeader header;
  int32_t progress_percent;
  // 0 while the driver updates RUMs, else 1.
  int32_t not_rum_update;
  uint8_t row_codes[kTkPacketRows];
  uint8_t reserved[2];
  uint8_t connector_status[kTkPacketConnectors];
  uint8_t hardware_version[kTkPacketConnectors];
  // The channel's planter row, or the code byte of its sensor.
  uint8_t channel_bytes[kTkPacketConnectors][kTkPacketChannels];
};
static_assert(offsetof(DcRumUpdateStatusPacket, progress_percent) == 16);
static_assert(offsetof(DcRumUpdateStatusPacket, not_rum_update) == 20);
static_assert(offsetof(DcRumUpdateStatusPacket, row_codes) == 24);
static_assert(offsetof(DcRumUpdateStatusPacket, connector_status) == 80);
static_assert(offsetof(DcRumUpdateStatusPacket, hardware_version) == 84);
static_assert(offsetof(DcRumUpdateStatusPacket, channel_bytes) == 88);
static_assert(sizeof(DcRumUpdateStatusPacket) == 152);

// DC_PACKET_TYPE_TK_VOLTAGE: per connector whether each reading is valid
// and the reading x 10.
struct DcTkVoltagePacket {
  DcBodyHeader header;
  uint8_t voltage_valid[kTkPacketConnectors];
  uint8_t voltage_x10[kTkPacketConnectors];
  uint8_t current_valid[kTkPacketConnectors];
  uint8_t current_x10[kTkPacketConnectors];
};
static_assert(offsetof(DcTkVoltagePacket, voltage_valid) == 16);
static_assert(offsetof(DcTkVoltagePacket, voltage_x10) == 20);
static_assert(offsetof(DcTkVoltagePacket, current_valid) == 24);
static_assert(offsetof(DcTkVoltagePacket, current_x10) == 28);
static_assert(sizeof(DcTkVoltagePacket) == 32);

// DC_PACKET_TYPE_TK_SEED_TRANSITIONS: per transition its kind (1 or 2),
// planter row and time stamp byte; unused entries stay 0.
struct DcTkSeedTransitionsPacket {
  DcBodyHeader header;
  uint8_t entries[kTkPacketChannels][3];
};
static_assert(offsetof(DcTkSeedTransitionsPacket, entries) == 16);
static_assert(sizeof(DcTkSeedTransitionsPacket) == 64);

}  // namespace ThreadComm
