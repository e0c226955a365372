// The peripheral statistics record: its capacity, the bit layout of the
// basic record, the RS-485 counters and the names the log prints.
#include "comm/periph/periph_stats.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

TEST(PeriphStatsTest, AppendsUntilFullThenGivesEmptyRecords) {
  Comm::PeriphStats stats;
  for (int i = 0; i < Comm::PeriphStats::kMaxBasicRecords; ++i) ASSERT_EQ(stats.append_basic().size(), 5u) << i;
  EXPECT_TRUE(stats.append_basic().empty());
  EXPECT_EQ(stats.basic_count(), 556);
  for (int i = 0; i < Comm::PeriphStats::kMaxRs485Records; ++i) ASSERT_EQ(stats.append_rs485().size(), 25u) << i;
  EXPECT_TRUE(stats.append_rs485().empty());
  EXPECT_EQ(stats.rs485_count(), 7);
  EXPECT_EQ(stats.rs485_records().size(), 175u);
}

TEST(PeriphStatsTest, ClearZeroesCountsAndRecords) {
  Comm::PeriphStats stats;
  Comm::write_basic_record(stats.append_basic(), {.active = true, .type = 4, .reset_count = 9});
  stats.append_rs485()[3] = 0x55;
  stats.clear();
  EXPECT_EQ(stats.basic_count(), 0);
  EXPECT_EQ(stats.rs485_count(), 0);
  const std::span<uint8_t> basic = stats.append_basic();
  EXPECT_EQ(std::vector<uint8_t>(basic.begin(), basic.end()), std::vector<uint8_t>(5, 0));
  const std::span<uint8_t> rs485 = stats.append_rs485();
  EXPECT_EQ(std::vector<uint8_t>(rs485.begin(), rs485.end()), std::vector<uint8_t>(25, 0));
}

TEST(PeriphStatsTest, BasicRecordBitLayout) {
  struct Case {
    Comm::BasicPeriphRecord fields;
    std::array<uint8_t, 5> bytes;
  };
  const Case cases[] = {
      {{.active = true, .update_percent = 100, .bus = 1, .type = 0, .index = 3, .state = 7, .reset_count = 2},
       {0xC9, 0x01, 3, 7, 2}},
      {{.active = false, .update_percent = 0, .bus = 7, .type = 20, .index = 255, .state = 4, .reset_count = 255},
       {0x00, 0xA7, 255, 4, 255}},
      {{.active = true, .update_percent = 127, .bus = 0, .type = 31, .index = 0, .state = 0, .reset_count = 0},
       {0xFF, 0xF8, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.type);
    std::array<uint8_t, 5> record{};
    Comm::write_basic_record(record, c.fields);
    EXPECT_EQ(record, c.bytes);
    const Comm::BasicPeriphRecord back = Comm::read_basic_record(record);
    EXPECT_EQ(back.active, c.fields.active);
    EXPECT_EQ(back.update_percent, c.fields.update_percent);
    EXPECT_EQ(back.bus, c.fields.bus);
    EXPECT_EQ(back.type, c.fields.type);
    EXPECT_EQ(back.index, c.fields.index);
    EXPECT_EQ(back.state, c.fields.state);
    EXPECT_EQ(back.reset_count, c.fields.reset_count);
  }
}

TEST(PeriphStatsTest, FieldsWiderThanTheirBitsDoNotSpillIntoNeighbours) {
  std::array<uint8_t, 5> record{};
  Comm::write_basic_record(record, {.active = false, .update_percent = 0x1FF, .bus = 9, .type = 0x3F, .state = 9});
  EXPECT_EQ(record, (std::array<uint8_t, 5>{0xFE, 0xF9, 0, 1, 0}));
}

TEST(PeriphStatsTest, Rs485CountersFollowTheBasicPartLittleEndian) {
  std::array<uint8_t, 25> record{};
  Comm::write_rs485_counters(record, {0x04030201, 2, 0xFFFFFFFF, 0, 0x0A0B0C0D});
  EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 9), (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 2, 3, 4}));
  EXPECT_EQ(record[24], 0x0A);
  const Comm::Rs485PeriphCounters back = Comm::read_rs485_counters(record);
  EXPECT_EQ(back.tx, 0x04030201u);
  EXPECT_EQ(back.rx, 2u);
  EXPECT_EQ(back.error, 0xFFFFFFFFu);
  EXPECT_EQ(back.multislot, 0u);
  EXPECT_EQ(back.noresponse, 0x0A0B0C0Du);
}

TEST(PeriphStatsTest, NamesAndTheBadName) {
  const std::pair<int, std::string> types[] = {
      {0, "PERIPH_TYPE_TK"}, {8, "PERIPH_TYPE_CXULTRA"}, {19, "PERIPH_TYPE_TESSIK_FIRMER"},
      {20, "PERIPH_TYPE_RETROVEL"}, {21, "<Bad>"}, {25, "<Bad>"}, {-1, "<Bad>"}};
  for (const auto& [type, name] : types) EXPECT_EQ(Comm::periph_type_name(type), name) << type;
  const std::pair<int, std::string> states[] = {
      {0, "PERIPH_STATS_STATE_OFF"}, {2, "PERIPH_STATS_STATE_RAM_TEST_FAILED"}, {7, "PERIPH_STATS_STATE_RUNNING"},
      {8, "<Bad>"}};
  for (const auto& [state, name] : states) EXPECT_EQ(Comm::periph_stats_state_name(state), name) << state;
}
