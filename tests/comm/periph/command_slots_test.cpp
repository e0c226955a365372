// The row-bus command table, the command slots with their reply buckets,
// the version comparison, byte lists and periph notifications.
#include "comm/periph/command_slots.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "comm/link/dc_post.h"
#include "comm/periph/byte_list.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_notification.h"
#include "comm/rs485_test_support.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using Command = std::array<uint8_t, Comm::kRs485CommandSize>;

TEST(CommandTableTest, EveryRowHasItsNameBucketAndTimeOut) {
  struct Row {
    const char* name;
    int bucket;
  };
  const std::map<int, Row> named = {
      {0, {"PERIPH_CMD_NO_COMMAND", -1}},
      {1, {"TK_CMD_GET_CALC_DATA", 1}},
      {2, {"TK_CMD_GET_RUM_DATA", 1}},
      {3, {"TK_CMD_GET_LIVE_SEED", 2}},
      {4, {"TK_CMD_GET_SNAPSHOT", 1}},
      {5, {"TK_CMD_TAKE_SNAPSHOT", -1}},
      {6, {"TK_CMD_TAKE_SNAPSHOT_1R", -1}},
      {7, {"TK_CMD_GET_NEW_SEED", 0}},
      {8, {"PERIPH_CMD_RESET", -1}},
      {9, {"TK_CMD_SET_AVERAGING_WINDOW_SIZE", -1}},
      {10, {"TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD", -1}},
      {11, {"TK_CMD_GET_SYSTEM_CONFIG", 1}},
      {12, {"PERIPH_CMD_SEND_FIRMWARE", 1}},
      {13, {"TK_CMD_SEND_RUM_FIRMWARE", 1}},
      {14, {"TK_CMD_SET_MP_THRESHOLDS", -1}},
      {15, {"TK_CMD_SET_ACTIVE_ROWS", -1}},
      {16, {"TK_CMD_LS_START", -1}},
      {17, {"TK_CMD_GET_VOLTAGE", -1}},
      {18, {"TK_CMD_SET_PRIMARY_POPULATION_SET_POINT", -1}},
      {19, {"TK_CMD_SET_OTHER_POPULATION_SET_POINT", -1}},
      {20, {"TK_CMD_SEND_ROW_TRANSITIONS", -1}},
      {21, {"TK_CMD_SET_ROW_ON_DELAY", -1}},
      {22, {"TK_CMD_SET_ROW_OFF_DELAY", -1}},
      {23, {"TK_CMD_REPORT_SEED_TRANSITIONS", 2}},
      {24, {"TK_CMD_GET_SYSTEM_CONFIG2", -1}},
      {25, {"TK_CMD_SEND_GM_FIRMWARE", 1}},
      {26, {"TK_CMD_GET_CALC_DATA2", 1}},
      {34, {"KV_CMD_SEND_KV_DATA", -1}},
      {35, {"KV_CMD_GET_KV_DATA", 1}},
      {36, {"KV_CMD_TEST_COMMAND", 0}},
      {37, {"KV_CMD_GET_KV_LOG_DATA", 1}},
      {38, {"KV_CMD_SET_KV_SERIAL_NUMBER", -1}},
      {39, {"KV_CMD_GET_KV_SERIAL_NUMBER", 2}},
      {40, {"KV_CMD_SEND_KV_CLEAR_TIMER", -1}},
      {50, {"SV_CMD_SEND_SV_DATA", -1}},
      {51, {"SV_CMD_GET_SV_DATA", 1}},
      {60, {"CX_CMD_GET_CX_DATA", 0}},
      {61, {"CX_CMD_METER_MOTOR_COMMANDS", -1}},
      {62, {"CX_CMD_VACUUM_MOTOR_COMMANDS", -1}},
      {63, {"CX_CMD_TEST_COMMANDS", -1}},
      {64, {"CX_CMD_SET_REAL_TIME_CLOCK", -1}},
  };
  for (int id = 0; id < Comm::kPeriphCommandCount; ++id) {
    SCOPED_TRACE(id);
    const Comm::PeriphCommandInfo* info = Comm::periph_command_info(id);
    ASSERT_NE(info, nullptr);
    const auto row = named.find(id);
    EXPECT_EQ(std::string(info->name), row != named.end() ? row->second.name : "");
    EXPECT_EQ(info->reply_bucket, row != named.end() ? row->second.bucket : -1);
    EXPECT_EQ(info->timeout_s, id == Comm::PERIPH_CMD_RESET ? 0 : 1);
  }
  EXPECT_EQ(Comm::periph_command_info(-1), nullptr);
  EXPECT_EQ(Comm::periph_command_info(65), nullptr);
}

class CommandSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  std::vector<uint8_t> slots() const {
    return {periph.request.begin() + Comm::kRs485CommandOffset,
            periph.request.begin() + Comm::kRs485RequestHeaderSize - 2};
  }

  RecordingHooks hooks;
  Comm::rs485_periph periph{hooks, "TK #1A"};
};

TEST_F(CommandSlotsTest, PlacesCommandsInOrderAndNotesTheirBucketsAndTimeOut) {
  EXPECT_EQ(Comm::tk_add_command(periph, Command{Comm::PERIPH_CMD_RESET, 1, 0, 0, 0}), 0);
  EXPECT_EQ(periph.timeout_s, 0);
  EXPECT_EQ(Comm::tk_add_command(periph, Command{Comm::TK_CMD_GET_LIVE_SEED, 4, 5, 6, 7}), 0);
  EXPECT_EQ(Comm::tk_add_command(periph, Command{Comm::TK_CMD_GET_RUM_DATA, 0, 1, 2, 3}), 0);
  EXPECT_EQ(slots(), (std::vector<uint8_t>{8, 1, 0, 0, 0, 3, 4, 5, 6, 7, 2, 0, 1, 2, 3}));
  EXPECT_EQ(periph.timeout_s, 1);
  EXPECT_EQ(periph.reply_buckets, (std::array<int, 3>{0, Comm::TK_CMD_GET_RUM_DATA, Comm::TK_CMD_GET_LIVE_SEED}));
  EXPECT_TRUE(Comm::tk_command_slots_full(periph));
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(CommandSlotsTest, CommandZeroOccupiesNothing) {
  EXPECT_EQ(Comm::tk_add_command(periph, Command{Comm::PERIPH_CMD_NO_COMMAND, 9, 9, 9, 9}), 0);
  EXPECT_EQ(slots(), std::vector<uint8_t>(15, 0));
  EXPECT_EQ(periph.timeout_s, 0);
  EXPECT_FALSE(Comm::tk_command_slots_full(periph));
}

TEST_F(CommandSlotsTest, RefusalsLeaveSlotsAndBucketsUnchanged) {
  struct Case {
    const char* name;
    std::vector<Command> queued;
    Command refused;
    bool verbose;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"invalid id", {}, {65, 0, 0, 0, 0}, false, {"ERROR, invalid command 65 not sent to TK\n"}},
      {"bucket taken, quiet",
       {{Comm::TK_CMD_GET_CALC_DATA, 0, 0, 0, 0}},
       {Comm::TK_CMD_GET_RUM_DATA, 0, 0, 0, 0},
       false,
       {}},
      {"bucket taken",
       {{Comm::TK_CMD_GET_CALC_DATA, 0, 0, 0, 0}},
       {Comm::TK_CMD_GET_RUM_DATA, 0, 0, 0, 0},
       true,
       {"Response bucket already in use, can't add command #2\n", "existing commands already queued 1, 0, 0\n"}},
      {"slots full",
       {{Comm::TK_CMD_TAKE_SNAPSHOT, 0, 0, 0, 0},
        {Comm::TK_CMD_TAKE_SNAPSHOT_1R, 0, 0, 0, 0},
        {Comm::TK_CMD_SET_AVERAGING_WINDOW_SIZE, 0, 0, 0, 0}},
       {Comm::TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD, 0, 0, 0, 0},
       false,
       {"3 command slots full, THIS SHOULD NOT HAPPEN, failure to insert command 10\n",
        "existing commands: 5, 6, 9\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption verbose(opt::d_rs485, c.verbose ? 1 : 0);
    Comm::rs485_periph fresh(hooks, "TK #1B");
    for (const Command& command : c.queued) ASSERT_EQ(Comm::tk_add_command(fresh, command), 0);
    const auto request = fresh.request;
    const auto buckets = fresh.reply_buckets;
    const int timeout = fresh.timeout_s;
    EXPECT_EQ(Comm::tk_add_command(fresh, c.refused), -1);
    EXPECT_EQ(fresh.request, request);
    EXPECT_EQ(fresh.reply_buckets, buckets);
    EXPECT_EQ(fresh.timeout_s, timeout);
    EXPECT_EQ(take_log_lines(), c.lines);
  }
}

TEST(VersionDiffersTest, ComparesAllFiveBytesOfASetVersion) {
  RecordingHooks hooks;
  Comm::rs485_periph periph(hooks);
  periph.firmware_version = {1, 2, 3, 0x34, 0x12};
  struct Case {
    std::array<uint8_t, 5> version;
    int differs;
  };
  const Case cases[] = {
      {{1, 2, 3, 0x34, 0x12}, 0}, {{1, 2, 3, 0x35, 0x12}, 1}, {{1, 2, 4, 0x34, 0x12}, 1},
      {{0, 0, 0, 0, 0}, 0},       {{0, 0, 0, 0x34, 0x12}, 0}, {{0, 0, 1, 0x34, 0x12}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Comm::firmware_version_differs(c.version, periph), c.differs);
}

TEST(ByteListTest, StoresEachPieceCutToEightBitsUpToTheBufferSize) {
  struct Case {
    const char* text;
    std::size_t room;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"1,2,300", 8, {1, 2, 44}}, {"1,2,300", 2, {1, 2}},          {"", 8, {}},
      {"7,,8", 8, {7, 8}},        {"-1,x,12abc", 8, {255, 0, 12}}, {"5", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint8_t> buffer(c.room, 0xEE);
    const int count = Comm::parse_byte_list(c.text, buffer);
    ASSERT_EQ(count, static_cast<int>(c.bytes.size()));
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + count), c.bytes);
  }
}

TEST(PeriphNotificationTest, PostsType13WithTimeIndexCodeAndValue) {
  ManualClock clock(0x0102030405060708);
  ASSERT_TRUE(Comm::post_periph_notification(Comm::dc_poster(), clock, 3, 14, -2));
  auto* body = static_cast<uint8_t*>(ThreadComm::wait_data_comm_packet());
  ASSERT_NE(body, nullptr);
  const std::vector<uint8_t> posted(body, body + Comm::kNotificationBodySize);
  release_packet(body);
  EXPECT_EQ(posted, (std::vector<uint8_t>{13, 0, 0, 0, 0, 0, 0,  0, 8, 7, 6,    5,    4,    3,
                                          2,  1, 3, 0, 0, 0, 14, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
