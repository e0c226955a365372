#include "comm/drivers/tk_row_map.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "config/planter/planter_row_map.h"
#include "packets/comm_in_tk_packets.h"

namespace Comm {
namespace {

using ShaftCounts = std::array<std::array<int, kTkMapHexShafts>, kTkMapConnectors>;

bool valid_shaft(int shaft) { return shaft >= 0 && shaft < kTkMapHexShafts; }

void place_row(TkRowMap& map, int row, int connector, int channel) {
  if (connector < 0 || connector >= kTkMapConnectors || channel < 0 || channel >= kTkMapChannels) return;
  const auto r = static_cast<std::size_t>(row);
  TkChannelMap& channels = map.connectors[static_cast<std::size_t>(connector)];
  const auto c = static_cast<std::size_t>(channel);
  channels.row[c] = row;
  if (map.row_active[r] != 0) channels.active[c] = 1;
  map.rows[r] = TkRowPlace{connector, channel};
}

// Explicit map: connector x 16 + channel per row; negative bytes name no channel.
void place_explicit_rows(TkRowMap& map, const ThreadComm::TkStartupRecord& record) {
  for (int row = 0; row < map.row_count; ++row) {
    const int code = record.channel_codes[row];
    if (code < 0) continue;
    place_row(map, row, code / 16, code & 0x0F);
  }
}

void place_built_in_rows(TkRowMap& map) {
  const std::optional<int> found = veltrin::config::find_planter_row_map(map.key, map.row_count);
  map.built_in_found = found.has_value();
  const auto& entry = veltrin::config::planter_row_map(found.value_or(veltrin::config::kLastPlanterRowMap));
  for (int row = 0; row < map.row_count; ++row) {
    const veltrin::config::RowOutput& output = entry.outputs[static_cast<std::size_t>(row)];
    place_row(map, row, output.connector, output.output);
  }
}

ShaftCounts count_shafts(const TkRowMap& map, const ThreadComm::TkStartupRecord& record) {
  ShaftCounts counts{};
  for (std::size_t connector = 0; connector < counts.size(); ++connector) {
    for (const int32_t row : map.connectors[connector].row) {
      if (row < 0) continue;
      const int shaft = record.hex_shaft[row];
      if (valid_shaft(shaft)) ++counts[connector][static_cast<std::size_t>(shaft)];
    }
  }
  return counts;
}

// Shafts used on either connector of the pair, in order, at most three.
std::array<int32_t, kTkMapShaftPlaces> pair_shaft_list(const ShaftCounts& counts, std::size_t first) {
  std::array<int32_t, kTkMapShaftPlaces> list;
  list.fill(-1);
  std::size_t places = 0;
  for (int shaft = 0; shaft < kTkMapHexShafts && places < list.size(); ++shaft) {
    const auto s = static_cast<std::size_t>(shaft);
    if (counts[first][s] > 0 || counts[first + 1][s] > 0) list[places++] = shaft;
  }
  return list;
}

void fill_hex_shaft_mapping(TkRowMap& map, const ThreadComm::TkStartupRecord& record) {
  for (std::size_t pair = 0; pair < 2; ++pair) {
    const auto& list = map.connectors[2 * pair].shaft_list;
    for (std::size_t place = 0; place < list.size(); ++place) {
      if (list[place] >= 0) map.hex_shaft_mapping[3 * pair + place] = record.shaft_drive[list[place]];
    }
  }
  for (std::size_t row = 0; row < kTkMapRows; ++row) {
    const int shaft = record.hex_shaft[row];
    if (map.row_active[row] == 0 || !valid_shaft(shaft)) continue;
    const int drive = record.shaft_drive[shaft];
    if (drive < kTkMapDrives) ++map.hex_shaft_mapping[6 + static_cast<std::size_t>(drive)];
  }
}

void set_hex_shaft_codes(TkRowMap& map, const ThreadComm::TkStartupRecord& record) {
  for (TkChannelMap& channels : map.connectors) {
    for (std::size_t c = 0; c < channels.row.size(); ++c) {
      const int32_t row = channels.row[c];
      if (row < 0) continue;
      const auto place = std::find(channels.shaft_list.begin(), channels.shaft_list.end(),
                                   static_cast<int32_t>(record.hex_shaft[row]));
      channels.hex_shaft_code[c] =
          1 + (place == channels.shaft_list.end() ? 0 : static_cast<int32_t>(place - channels.shaft_list.begin()));
    }
  }
}

}  // namespace

TkRowMap make_tk_row_map(const ThreadComm::TkStartupRecord& record) {
  TkRowMap map;
  map.key = record.row_map_key;
  map.row_count = std::clamp(record.row_count, 0, kTkMapRows);
  map.averaging_window = static_cast<int16_t>(record.averaging_window);
  for (std::size_t row = 0; row < kTkMapRows; ++row) map.row_active[row] = record.row_active[row] != 0 ? 1 : 0;
  for (TkChannelMap& channels : map.connectors) {
    channels.row.fill(-1);
    channels.hex_shaft_code.fill(1);
  }
  if (map.key == ThreadComm::kTkExplicitRowMapKey) {
    place_explicit_rows(map, record);
  } else {
    place_built_in_rows(map);
  }

  const ShaftCounts counts = count_shafts(map, record);
  for (std::size_t pair = 0; pair < 2; ++pair) {
    const auto list = pair_shaft_list(counts, 2 * pair);
    map.connectors[2 * pair].shaft_list = list;
    map.connectors[2 * pair + 1].shaft_list = list;
  }
  fill_hex_shaft_mapping(map, record);
  set_hex_shaft_codes(map, record);
  for (std::size_t shaft = 0; shaft < kTkMapHexShafts; ++shaft) {
    int best = 0;
    for (std::size_t connector = 1; connector < kTkMapConnectors; ++connector) {
      if (counts[connector][shaft] > counts[static_cast<std::size_t>(best)][shaft]) best = static_cast<int>(connector);
    }
    map.primary_connector[shaft] = best;
  }
  return map;
}

std::array<uint8_t, 6> tk_hex_shaft_nibbles(const TkRowMap& map) {
  std::array<uint8_t, 6> nibbles{};
  for (std::size_t i = 0; i < nibbles.size(); ++i) nibbles[i] = std::min<uint8_t>(map.hex_shaft_mapping[i], 0x0F);
  return nibbles;
}

uint16_t tk_channel_mask(const TkChannelMap& channels, std::span<const uint8_t, kTkMapRows> members) {
  uint16_t mask = 0;
  for (std::size_t c = 0; c < channels.row.size(); ++c) {
    const int32_t row = channels.row[c];
    if (row >= 0 && row < kTkMapRows && members[static_cast<std::size_t>(row)] != 0) {
      mask = static_cast<uint16_t>(mask | (1U << c));
    }
  }
  return mask;
}

std::string tk_channel_map_text(const TkChannelMap& channels) {
  std::string text;
  char entry[48];
  for (std::size_t c = 0; c < channels.row.size(); ++c) {
    std::snprintf(entry, sizeof entry, "(%i,%i,%i) ", channels.active[c], channels.row[c], channels.hex_shaft_code[c]);
    text += entry;
  }
  return text;
}

}  // namespace Comm
