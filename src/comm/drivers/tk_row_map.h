// The Tessik Connectors' row map: which planter row hangs on which
// connector channel, which rows are active and which hex shaft drives each
// row, built from the start-up record the planter configuration sends.
// Pure: the driver copies the per-channel part into its connector records.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace ThreadComm {
struct TkStartupRecord;
}

namespace Comm {

inline constexpr int kTkMapRows = 54;
inline constexpr int kTkMapConnectors = 4;
inline constexpr int kTkMapChannels = 16;
inline constexpr int kTkMapHexShafts = 4;
// Hex shafts one bus pair (#1A with #1B, #2A with #2B) can serve.
inline constexpr int kTkMapShaftPlaces = 3;
// Payload of the hex-shaft mapping: per bus pair the drive numbers of its
// three shaft places, then the active rows per drive number 0 to 9.
inline constexpr int kTkHexShaftMappingSize = 16;
inline constexpr int kTkMapDrives = 10;

// One connector's channels: planter row (-1 none), active flag and hex-shaft
// code (1 + the row's shaft's place in the shaft list), and the shaft list of
// its bus pair (-1 for unused places).
struct TkChannelMap {
  std::array<int32_t, kTkMapChannels> row{};
  std::array<int32_t, kTkMapChannels> active{};
  std::array<int32_t, kTkMapChannels> hex_shaft_code{};
  std::array<int32_t, kTkMapShaftPlaces> shaft_list{};
};

// Where a planter row is wired; connector -1 when nowhere.
struct TkRowPlace {
  int connector = -1;
  int channel = -1;

  bool valid() const { return connector >= 0; }
};

struct TkRowMap {
  int key = 0;
  // Planter rows 0 to row_count - 1 exist.
  int row_count = 0;
  int16_t averaging_window = 0;
  std::array<uint8_t, kTkMapRows> row_active{};
  // False when no built-in map covers the key and row count (the last one is used).
  bool built_in_found = true;
  std::array<TkChannelMap, kTkMapConnectors> connectors{};
  std::array<TkRowPlace, kTkMapRows> rows{};
  // Per hex shaft the connector whose channels carry most of its rows.
  std::array<int, kTkMapHexShafts> primary_connector{};
  std::array<uint8_t, kTkHexShaftMappingSize> hex_shaft_mapping{};
};

TkRowMap make_tk_row_map(const ThreadComm::TkStartupRecord& record);

// The first six mapping bytes (drive numbers per shaft place) as the gateway
// drivers take them: one nibble each.
std::array<uint8_t, 6> tk_hex_shaft_nibbles(const TkRowMap& map);

// Bit c is set when the planter row on channel c is a member (members[row] != 0).
uint16_t tk_channel_mask(const TkChannelMap& channels, std::span<const uint8_t, kTkMapRows> members);

// "(active,row,code) " for each of the connector's channels.
std::string tk_channel_map_text(const TkChannelMap& channels);

}  // namespace Comm
