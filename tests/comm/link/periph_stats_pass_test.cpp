// The statistics packets and the statistics log: records split 70 to a
// packet in order, the peripheral lines with their names, and the bound.
#include "comm/link/periph_stats_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_test_support.h"
#include "packets/data_comm_packets.h"
#include "support/debug_log_lines.h"

namespace {

using namespace Comm;
using link_test::KeptDcPackets;

// Posted packets and log lines are kept outside the fixture, in state shared by the whole test
// program. Both are emptied before and after each test, so a test that counts packets or compares
// the whole log sees just its own.
class PeriphStatsPassTest : public testing::Test {
 protected:
  void SetUp() override {
    KeptDcPackets::clear();
    take_log_lines();
  }
  void TearDown() override {
    KeptDcPackets::clear();
    take_log_lines();
  }

  DcPoster poster_{KeptDcPackets::inbox()};
  PeriphStats stats_;
};

TEST_F(PeriphStatsPassTest, BasicRecordsGoOutSeventyToAPacketInTheirOrder) {
  // 141 is two full packets plus one record, so the three bodies must carry 70, 70 and 1 records.
  // The index also numbers the record: 141 stays below 256, so i % 256 never wraps here.
  for (int i = 0; i < 141; ++i) write_basic_record(stats_.append_basic(), {true, 0, 1, PERIPH_TYPE_SRM, i % 256, 7, 0});
  post_periph_stats(stats_, poster_, 1234);
  ASSERT_EQ(KeptDcPackets::posted.size(), 3U);
  int next_index = 0;
  for (const auto& body : KeptDcPackets::posted) {
    ASSERT_EQ(body.size(), ThreadComm::kDcBasicPeriphStatsBodySize);
    EXPECT_EQ(ThreadComm::dc_body_type(body), ThreadComm::DC_PACKET_TYPE_BASIC_PERIPH_STATS);
    // The record count is at offset 16 and the records follow from offset 20, so record i begins
    // at 20 + i * kBasicPeriphRecordSize.
    const int count = link_test::read_i32(body, 16);
    for (int i = 0; i < count; ++i) {
      const auto record = std::span(body).subspan(20 + static_cast<std::size_t>(i) * kBasicPeriphRecordSize, 5);
      EXPECT_EQ(read_basic_record(record).index, next_index++);
    }
    // Past the records the body stays zero.
    for (std::size_t at = 20 + static_cast<std::size_t>(count) * kBasicPeriphRecordSize; at < body.size(); ++at) {
      ASSERT_EQ(body[at], 0) << at;
    }
  }
  // The index runs on across packet borders, so a record lost, doubled or moved between packets
  // shows up here or in the loop.
  EXPECT_EQ(next_index, 141);
}

TEST_F(PeriphStatsPassTest, AnEmptyRecordPostsNothing) {
  post_periph_stats(stats_, poster_, 1234);
  EXPECT_TRUE(KeptDcPackets::posted.empty());
}

TEST_F(PeriphStatsPassTest, LogsEachPeripheralWithItsNamesAndTheRs485CountersExceptOnBusTwo) {
  write_basic_record(stats_.append_basic(), {true, 50, 3, PERIPH_TYPE_INCAB, 0, PERIPH_STATS_STATE_RUNNING, 2});
  // Type 25 has no name, so the log prints <Bad> in its place but still gives the number.
  write_basic_record(stats_.append_basic(), {false, 0, 0, 25, 1, PERIPH_STATS_STATE_OFF, 0});
  auto tk = stats_.append_rs485();
  write_basic_record(tk, {true, 0, 0, PERIPH_TYPE_TK, 1, PERIPH_STATS_STATE_DETECTED, 1});
  write_rs485_counters(tk, {10, 9, 1, 2, 3});
  // This record has counters too, yet the expected log has no RS485 line after it, because its bus
  // is 2.
  auto on_bus_two = stats_.append_rs485();
  write_basic_record(on_bus_two, {true, 0, 2, PERIPH_TYPE_NBM, 0, PERIPH_STATS_STATE_ERROR, 0});
  write_rs485_counters(on_bus_two, {1, 1, 1, 1, 1});

  log_periph_stats(stats_);
  EXPECT_EQ(
      take_log_lines(),
      (std::vector<std::string>{
          "-- Periph Stats --\n",
          "Periph PERIPH_TYPE_INCAB stats:  PERIPH_STATS_STATE_RUNNING  type 9  index 0  bus 3  active 1  resets 2  "
          "update 50%\n",
          "Periph <Bad> stats:  PERIPH_STATS_STATE_OFF  type 25  index 1  bus 0  active 0  resets 0  update 0%\n",
          "Periph PERIPH_TYPE_TK stats:  PERIPH_STATS_STATE_DETECTED  type 0  index 1  bus 0  active 1  resets 1  "
          "update 0%\n",
          " RS485 stats:  tx 10  rx 9  error 1  multislot 2  noresponse 3\n",
          "Periph PERIPH_TYPE_NBM stats:  PERIPH_STATS_STATE_ERROR  type 1  index 0  bus 2  active 1  resets 0  "
          "update 0%\n",
      }));
}

TEST_F(PeriphStatsPassTest, MoreBasicRecordsThanTheRecordHoldsLogOnlyTheBoundsError) {
  // One record over the bound: the log must hold the error alone, without even the heading line.
  const std::vector<uint8_t> too_many((PeriphStats::kMaxBasicRecords + 1) * kBasicPeriphRecordSize);
  log_periph_stats(too_many, {});
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"ERROR, bounds error with periph_stats\n"});
  // Exactly the bound is still accepted, giving the heading and one line per record.
  const std::vector<uint8_t> all(PeriphStats::kMaxBasicRecords * kBasicPeriphRecordSize);
  log_periph_stats(all, {});
  EXPECT_EQ(take_log_lines().size(), 1U + PeriphStats::kMaxBasicRecords);
}

}  // namespace
