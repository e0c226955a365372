// A running Lintrel module record: the order of what it sends per frame,
// the CAN test, and the messages it only logs or writes to the history log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "comm/module_record.h"
#include "comm/periph/lnm_messages.h"
#include "datalog/data_log_packet.h"
#include "datalog/logging_file.h"
#include "packets/comm_in_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "periph_lnm_test_support.h"
#include "support/numbered.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Comm::PeriphLnm;
using lnm_test::frame_keys;
using lnm_test::has_line;
using lnm_test::module_message;
using lnm_test::next_sent;

constexpr int64_t kFrameUs = 40'000;

class PeriphLnmRunningTest : public ::testing::Test {
 protected:
  PeriphLnmRunningTest() { f.bring_to_running(*record); }

  lnm_test::LnmFixture f;
  std::unique_ptr<PeriphLnm> record = f.make_record(0);
};

TEST_F(PeriphLnmRunningTest, SwathFollowsTheVariableRateMessageOneFrameLaterBeforeQueueAndHeartbeat) {
  EXPECT_EQ(frame_keys(*record, f.clock, 2, kFrameUs),
            (std::vector<uint32_t>{uint32_t{Comm::INCAB_PGN_CAN_LNM_DU_HEARTBEAT}, 0}));
  record->queue_events(ThreadComm::comm_in_sv_events{});
  record->queue_events(ThreadComm::comm_in_sv_events{});
  record->set_config(veltrin::config::ConfigRef::make_default());
  const auto vr = next_sent(*record);
  ASSERT_TRUE(vr);
  EXPECT_EQ(vr->key, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA});
  EXPECT_EQ(vr->data.size(), 36u);
  EXPECT_EQ(record->queued_events(), 0u) << "the message takes every queued command";
  const auto swath = next_sent(*record);
  ASSERT_TRUE(swath);
  EXPECT_EQ(swath->key, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_SWATH_DATA});
  EXPECT_EQ(swath->data.size(), 48u);
  // Then the configuration blocks from the queue, the heartbeat when due
  // taking its turn before them.
  EXPECT_EQ(
      frame_keys(*record, f.clock, 3, kFrameUs),
      (std::vector<uint32_t>{uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM},
                             uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}}));
  f.clock.advance_us(PeriphLnm::kHeartbeatPeriodUs);
  EXPECT_EQ(frame_keys(*record, f.clock, 5, 1'000),
            (std::vector<uint32_t>{
                uint32_t{Comm::INCAB_PGN_CAN_LNM_DU_HEARTBEAT}, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM},
                uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}, uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_EEPROM}, 0}));
  record->queue_events(ThreadComm::comm_in_sv_events{});
  EXPECT_EQ(frame_keys(*record, f.clock, 3, 1'000),
            (std::vector<uint32_t>{uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA},
                                   uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_SWATH_DATA}, 0}));
}

TEST_F(PeriphLnmRunningTest, HeartbeatGoesOutOnceASecond) {
  const auto keys = frame_keys(*record, f.clock, 100, kFrameUs);  // 4 s
  EXPECT_EQ(std::count(keys.begin(), keys.end(), uint32_t{Comm::INCAB_PGN_CAN_LNM_DU_HEARTBEAT}), 4);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), 0u), 96);
}

TEST_F(PeriphLnmRunningTest, CanTestSendsItsStartThenBurstsWithTheQueueBetween) {
  next_sent(*record);  // heartbeat
  record->set_config(veltrin::config::ConfigRef::make_default());
  record->start_can_test(ThreadComm::comm_in_can_test(3, 10, 300, 0x12345));
  const auto start = next_sent(*record);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->key, uint32_t{Comm::LNM_MSG_CAN_TEST_START});
  EXPECT_EQ(start->data, (std::vector<uint8_t>{1, 0x2C, 0x01, 0x45, 0x23}));
  std::vector<uint32_t> sequences;
  std::vector<uint32_t> keys;
  record->queue_events(ThreadComm::comm_in_sv_events{});
  for (int frame = 0; frame < 8; ++frame) {
    f.clock.advance_us(PeriphLnm::kHeartbeatPeriodUs);
    const auto sent = next_sent(*record);
    keys.push_back(sent ? sent->key : 0);
    if (sent && sent->key == uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE}) {
      ASSERT_EQ(sent->data.size(), 8u);
      sequences.push_back(ModuleRecord(sent->data).word32(0));
    }
  }
  // No heartbeat, variable-rate message or configuration while the test
  // runs; the send queue has the frame after each burst, here empty.
  EXPECT_EQ(keys, (std::vector<uint32_t>{
                      uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE}, uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE},
                      uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE}, 0, uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE},
                      uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE}, uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE}, 0}));
  EXPECT_EQ(sequences, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));

  record->start_can_test(ThreadComm::comm_in_can_test(0, 0, -4, 7));
  const auto stop = next_sent(*record);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->data, (std::vector<uint8_t>{0, 0xFC, 0xFF, 7, 0}));
  EXPECT_EQ(frame_keys(*record, f.clock, 2, 1'000),
            (std::vector<uint32_t>{uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA},
                                   uint32_t{Comm::INCAB_PGN_CAN_LNM_SET_SWATH_DATA}}));
}

TEST_F(PeriphLnmRunningTest, ReceivedTestSequenceGapsAreLogged) {
  auto sequence = [&](uint32_t value) {
    record->process(module_message(uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE}, 4,
                                   {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24), 0, 0, 0, 0}));
  };
  take_log_lines();
  for (uint32_t value : {1u, 2u, 3u}) sequence(value);
  EXPECT_TRUE(take_log_lines().empty());
  sequence(5);
  sequence(6);
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"LNM: Warning, expected sequenced RX Can test seq 4, got 5\n"}));
  sequence(0xFFFFFFFF);
  take_log_lines();
  sequence(0);
  EXPECT_TRUE(take_log_lines().empty()) << "the sequence wraps";
  record->process(module_message(uint32_t{Comm::LNM_MSG_CAN_TEST_SEQUENCE}, 4, {9, 0, 0}));
  EXPECT_TRUE(take_log_lines().empty()) << "a sequence packet without its number is dropped";
}

TEST_F(PeriphLnmRunningTest, DebugTextIsCutAt63CharactersOrItsEnd) {
  take_log_lines();
  const std::string text(64, 'a');
  record->process(module_message(464, 4, std::vector<uint8_t>(text.begin(), text.end())));
  record->process(module_message(464, 4, {'h', 'i', 0, 'x'}));
  record->process(module_message(464, 4));
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"LNM DEBUG LNM #1: " + std::string(63, 'a') + "\n",
                                                        "LNM DEBUG LNM #1: hi\n", "LNM DEBUG LNM #1: \n"}));
}

TEST_F(PeriphLnmRunningTest, UnknownMessagesAreLoggedWithTheirIdWord) {
  take_log_lines();
  const auto packet = module_message(0x1F003, 4, {1, 2});
  record->process(packet);
  char expected[80];
  std::snprintf(expected, sizeof expected, "LNM #1: Warning: unhandled packet: 0x%x", Comm::incab_id(packet));
  EXPECT_TRUE(has_line(take_log_lines(), expected));
  record->process(module_message(0xEE, 4));
  EXPECT_TRUE(has_line(take_log_lines(), "RESET: LNM #1: connected to CAN bus"));
  for (uint32_t ignored : {0x16u, 0x17u, 0x1F007u}) record->process(module_message(ignored, 4, {1}));
  EXPECT_TRUE(take_log_lines().empty());
}

// The text of every write the data logging inbox holds, in order.
std::vector<std::string> take_log_writes() {
  std::vector<std::string> writes;
  while (void* record = ThreadComm::logging_in_pop()) {
    const auto* packet = static_cast<const DataLogPacket*>(record);
    if (packet->type == LOGGING_IN_WRITE) writes.emplace_back(packet->text());
    release_packet(record);
  }
  return writes;
}

TEST_F(PeriphLnmRunningTest, HistoryPartsMakeOneLineOfTheLog) {
  take_log_writes();
  std::vector<uint8_t> part1(58);
  for (std::size_t i = 0; i < part1.size(); ++i) part1[i] = static_cast<uint8_t>(i);
  record->process(module_message(0x1F00A, 4, part1));
  record->process(module_message(0x1F00B, 4, {100, 200}));
  EXPECT_TRUE(take_log_writes().empty()) << "no log is written";
  EXPECT_EQ(record->logging(), 0);
  {
    const std::unique_ptr<ThreadComm::LoggingFile> log = ThreadComm::logging_in_open("lnm_history_test.csv", 0);
    record->set_history_log(log.get());
    EXPECT_EQ(record->logging(), 1);
    record->process(module_message(0x1F00A, 4, std::vector<uint8_t>(57, 9)));  // too short: kept history stays
    record->process(module_message(0x1F00B, 4, {100, 200}));
    record->set_history_log(nullptr);
  }
  std::string expected = "0";
  for (int i = 1; i < 58; ++i) expected += numbered(",", i);
  expected += ",100,200\n";
  const auto writes = take_log_writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], expected);
  EXPECT_EQ(record->logging(), 0);
}

TEST_F(PeriphLnmRunningTest, ModuleReportsReachTheDataRecordOnlyWhileRunning) {
  f.posted.take_dc();
  const std::vector<uint8_t> codes(10, 1);
  record->process(module_message(0x1F005, 4, codes));
  EXPECT_EQ(f.posted.take_dc().size(), 1u) << "event codes while running";
  record->set_state(Comm::LNM_STATE_RESET);
  record->process(module_message(0x1F005, 4, codes));
  record->process(module_message(0x1F002, 4, {1, 2, 3}));
  record->process(module_message(0x1F001, 4, std::vector<uint8_t>(24, 3)));
  EXPECT_TRUE(f.posted.take_dc().empty());
  record->process(module_message(0x1F009, 4, {1, 2, 3}));
  EXPECT_EQ(f.posted.take_dc().size(), 1u) << "start-up PWM results in any state";
}

}  // namespace
