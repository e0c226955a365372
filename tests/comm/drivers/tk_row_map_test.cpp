// The connectors' row map built from a start-up record: the built-in maps
// by key and row count, the explicit map, active flags, the shaft lists of
// each bus pair, hex-shaft codes, primary connectors and the hex-shaft
// mapping handed to the gateway.
#include "comm/drivers/tk_row_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "packets/comm_in_tk_packets.h"

namespace Comm {
namespace {

ThreadComm::TkStartupRecord row_map_record(int key, int rows) {
  ThreadComm::TkStartupRecord record{};
  record.averaging_window = 10;
  record.row_map_key = key;
  record.row_count = rows;
  for (uint8_t& active : record.row_active) active = 1;
  return record;
}

struct BuiltInCase {
  int key;
  int rows;
  bool found;
  // Row -> (connector, channel) checks.
  std::vector<std::array<int, 3>> expected;
};

TEST(TkRowMapTest, BuiltInMapIsTheSmallestEntryOfTheKeyCoveringTheRows) {
  const BuiltInCase cases[] = {
      // Key 1 with 30 rows takes the 32-row entry: #1A 0-15, then #2A.
      {1, 30, true, {{0, 0, 0}, {15, 0, 15}, {16, 2, 0}, {29, 2, 13}}},
      {1, 24, true, {{0, 0, 0}, {11, 0, 11}, {12, 2, 0}, {23, 2, 11}}},
      {1, 54, true, {{15, 0, 15}, {16, 1, 0}, {21, 1, 5}, {22, 2, 0}, {38, 3, 0}, {53, 3, 15}}},
      {0, 54, true, {{16, 1, 0}, {31, 1, 15}, {32, 2, 0}, {48, 3, 0}, {53, 3, 5}}},
      {12, 6, true, {{0, 0, 3}, {5, 0, 8}}},
      {6, 16, true, {{4, 0, 4}, {5, 1, 2}, {10, 1, 7}, {11, 2, 0}, {15, 2, 4}}},
      // No entry for the key: the last entry (key 9, 54 rows).
      {19, 20, false, {{0, 0, 0}, {16, 1, 0}}},
      // No entry covers 60 rows of key 12; the count is cut to 54 rows.
      {12, 60, false, {{0, 0, 0}, {53, 3, 5}}},
  };
  for (const BuiltInCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " rows " << c.rows);
    const TkRowMap map = make_tk_row_map(row_map_record(c.key, c.rows));
    EXPECT_EQ(map.built_in_found, c.found);
    EXPECT_EQ(map.row_count, std::min(c.rows, kTkMapRows));
    for (const auto& [row, connector, channel] : c.expected) {
      const TkRowPlace place = map.rows[static_cast<std::size_t>(row)];
      EXPECT_EQ(place.connector, connector) << "row " << row;
      EXPECT_EQ(place.channel, channel) << "row " << row;
      EXPECT_EQ(map.connectors[static_cast<std::size_t>(connector)].row[static_cast<std::size_t>(channel)], row);
    }
  }
}

TEST(TkRowMapTest, ChannelsWithoutRowStayEmptyAndRowsBeyondTheCountArePlacedNowhere) {
  const TkRowMap map = make_tk_row_map(row_map_record(12, 6));  // #1A channels 3-8
  const TkChannelMap& first = map.connectors[0];
  for (int channel = 0; channel < kTkMapChannels; ++channel) {
    const bool used = channel >= 3 && channel <= 8;
    EXPECT_EQ(first.row[static_cast<std::size_t>(channel)], used ? channel - 3 : -1) << channel;
    EXPECT_EQ(first.hex_shaft_code[static_cast<std::size_t>(channel)], 1) << channel;
  }
  for (std::size_t connector = 1; connector < kTkMapConnectors; ++connector) {
    for (const int32_t row : map.connectors[connector].row) EXPECT_EQ(row, -1);
  }
  EXPECT_FALSE(map.rows[6].valid());
  EXPECT_FALSE(map.rows[53].valid());
}

TEST(TkRowMapTest, ExplicitMapTakesConnectorAndChannelFromEachRowByte) {
  ThreadComm::TkStartupRecord record = row_map_record(ThreadComm::kTkExplicitRowMapKey, 5);
  const int8_t codes[] = {0x2F, 0x5F, 0x00, -1, 0x13};
  std::copy(std::begin(codes), std::end(codes), record.channel_codes);
  record.channel_codes[5] = 0x31;  // beyond the row count
  const TkRowMap map = make_tk_row_map(record);

  EXPECT_EQ(map.rows[0].connector, 2);
  EXPECT_EQ(map.rows[0].channel, 15);
  EXPECT_EQ(map.connectors[2].row[15], 0);
  EXPECT_FALSE(map.rows[1].valid());  // connector 5
  EXPECT_EQ(map.rows[2].connector, 0);
  EXPECT_EQ(map.rows[2].channel, 0);
  EXPECT_FALSE(map.rows[3].valid());  // a negative byte names no channel
  EXPECT_EQ(map.connectors[0].row[15], -1);
  EXPECT_EQ(map.rows[4].connector, 1);
  EXPECT_EQ(map.rows[4].channel, 3);
  EXPECT_EQ(map.connectors[3].row[1], -1);
}

TEST(TkRowMapTest, OnlyActiveRowsMarkTheirChannelsActive) {
  ThreadComm::TkStartupRecord record = row_map_record(1, 24);
  record.row_active[3] = 0;
  record.row_active[12] = 7;  // any non-zero byte is active
  const TkRowMap map = make_tk_row_map(record);
  EXPECT_EQ(map.connectors[0].active[3], 0);
  EXPECT_EQ(map.connectors[0].active[2], 1);
  EXPECT_EQ(map.connectors[2].active[0], 1);
  EXPECT_EQ(map.row_active[3], 0);
  EXPECT_EQ(map.row_active[12], 1);
  EXPECT_EQ(map.connectors[1].active[0], 0);  // no row there
  EXPECT_EQ(map.averaging_window, 10);
  EXPECT_EQ(map.key, 1);
}

// Key 0, 54 rows: #1A rows 0-15, #1B 16-31, #2A 32-47, #2B 48-53.
ThreadComm::TkStartupRecord shafted_record(const std::array<int, 4>& shaft_of_connector) {
  ThreadComm::TkStartupRecord record = row_map_record(0, 54);
  for (int row = 0; row < 54; ++row) {
    record.hex_shaft[row] = static_cast<uint8_t>(shaft_of_connector[static_cast<std::size_t>(std::min(row / 16, 3))]);
  }
  return record;
}

TEST(TkRowMapTest, EachBusPairSharesTheShaftListOfItsRowsShaftsInOrder) {
  const TkRowMap map = make_tk_row_map(shafted_record({2, 0, 3, 1}));
  const std::array<int32_t, 3> first_pair = {0, 2, -1};
  const std::array<int32_t, 3> second_pair = {1, 3, -1};
  EXPECT_EQ(map.connectors[0].shaft_list, first_pair);
  EXPECT_EQ(map.connectors[1].shaft_list, first_pair);
  EXPECT_EQ(map.connectors[2].shaft_list, second_pair);
  EXPECT_EQ(map.connectors[3].shaft_list, second_pair);
  // Code = 1 + the place of the row's shaft in the list.
  EXPECT_EQ(map.connectors[0].hex_shaft_code[0], 2);
  EXPECT_EQ(map.connectors[1].hex_shaft_code[15], 1);
  EXPECT_EQ(map.connectors[2].hex_shaft_code[7], 2);
  EXPECT_EQ(map.connectors[3].hex_shaft_code[5], 1);
  EXPECT_EQ(map.connectors[3].hex_shaft_code[6], 1);  // no row
  const std::array<int, 4> primary = {1, 3, 0, 2};
  EXPECT_EQ(map.primary_connector, primary);
}

TEST(TkRowMapTest, AFourthShaftOnOnePairIsLeftOutOfItsListAndGetsTheFirstCode) {
  ThreadComm::TkStartupRecord record = row_map_record(1, 24);  // #1A 0-11, #2A 12-23
  const uint8_t shafts[12] = {3, 3, 2, 2, 1, 1, 0, 0, 0, 9, 9, 9};
  std::copy(std::begin(shafts), std::end(shafts), record.hex_shaft);
  const TkRowMap map = make_tk_row_map(record);
  const std::array<int32_t, 3> list = {0, 1, 2};
  EXPECT_EQ(map.connectors[0].shaft_list, list);
  EXPECT_EQ(map.connectors[0].hex_shaft_code[0], 1);  // shaft 3 not in the list
  EXPECT_EQ(map.connectors[0].hex_shaft_code[2], 3);
  EXPECT_EQ(map.connectors[0].hex_shaft_code[6], 1);
  EXPECT_EQ(map.connectors[0].hex_shaft_code[9], 1);  // shaft 9 does not exist
  // #2A's rows all use shaft 0, like three of #1A's: the tie goes to #1A.
  const std::array<int32_t, 3> second = {0, -1, -1};
  EXPECT_EQ(map.connectors[2].shaft_list, second);
  const std::array<int, 4> primary = {2, 0, 0, 0};
  EXPECT_EQ(map.primary_connector, primary);
}

TEST(TkRowMapTest, PrimaryConnectorTiesGoToTheLowerIndex) {
  ThreadComm::TkStartupRecord record = row_map_record(1, 24);  // 12 rows on #1A, 12 on #2A, all shaft 0
  EXPECT_EQ(make_tk_row_map(record).primary_connector[0], 0);
  record.hex_shaft[0] = 1;
  EXPECT_EQ(make_tk_row_map(record).primary_connector[0], 2);
}

TEST(TkRowMapTest, HexShaftMappingGivesDrivesPerShaftPlaceAndActiveRowsPerDrive) {
  ThreadComm::TkStartupRecord record = shafted_record({2, 0, 3, 1});
  const uint8_t drives[4] = {4, 7, 1, 12};
  std::copy(std::begin(drives), std::end(drives), record.shaft_drive);
  record.row_active[0] = 0;   // #1A, shaft 2, drive 1
  record.row_active[40] = 0;  // #2A, shaft 3, drive 12: not counted anyway
  const TkRowMap map = make_tk_row_map(record);

  std::array<uint8_t, kTkHexShaftMappingSize> expected{};
  // Pair 1: shafts 0, 2; pair 2: shafts 1, 3.
  expected[0] = 4;
  expected[1] = 1;
  expected[3] = 7;
  expected[4] = 12;
  expected[6 + 4] = 16;  // #1B's rows
  expected[6 + 1] = 15;  // #1A's rows, one inactive
  expected[6 + 7] = 6;   // #2B's rows
  EXPECT_EQ(map.hex_shaft_mapping, expected);
  const std::array<uint8_t, 6> nibbles = {4, 1, 0, 7, 12, 0};
  EXPECT_EQ(tk_hex_shaft_nibbles(map), nibbles);

  record.shaft_drive[3] = 200;
  const std::array<uint8_t, 6> clamped = {4, 1, 0, 7, 15, 0};
  EXPECT_EQ(tk_hex_shaft_nibbles(make_tk_row_map(record)), clamped);
}

TEST(TkRowMapTest, ActiveRowsBeyondTheCountStillCountForTheirDrive) {
  ThreadComm::TkStartupRecord record = row_map_record(1, 24);
  record.shaft_drive[0] = 2;
  for (int row = 24; row < 54; ++row) record.row_active[row] = 0;
  record.row_active[50] = 1;
  record.hex_shaft[30] = 7;  // out of range and inactive
  EXPECT_EQ(make_tk_row_map(record).hex_shaft_mapping[6 + 2], 25);
}

TEST(TkRowMapTest, ChannelMaskHasTheChannelsOfMemberRows) {
  const TkRowMap map = make_tk_row_map(row_map_record(12, 6));  // rows 0-5 on #1A channels 3-8
  std::array<uint8_t, kTkMapRows> members{};
  members[0] = 1;
  members[5] = 1;
  members[20] = 1;  // a row on no channel
  EXPECT_EQ(tk_channel_mask(map.connectors[0], members), 0x0108);
  EXPECT_EQ(tk_channel_mask(map.connectors[2], members), 0);
}

TEST(TkRowMapTest, ChannelTextListsActiveRowAndCodePerChannel) {
  const TkRowMap map = make_tk_row_map(row_map_record(12, 6));
  const std::string text = tk_channel_map_text(map.connectors[0]);
  EXPECT_EQ(text.rfind("(0,-1,1) (0,-1,1) (0,-1,1) (1,0,1) (1,1,1) ", 0), 0U) << text;
  EXPECT_EQ(text.size(), std::string("(0,-1,1) ").size() * 10 + std::string("(1,0,1) ").size() * 6);
}

}  // namespace
}  // namespace Comm
