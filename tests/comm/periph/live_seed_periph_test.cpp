// The LiveSeed periph: its registration, enabling, request, time-outs and
// statistics entry, and the live-seed packet of its answers, whose counts
// never ask for more entries than the answer holds.
#include "comm/periph/live_seed_periph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "comm/buses/bus_rs485.h"
#include "comm/link/link_test_support.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/rs485_registry.h"
#include "comm/rs485_test_support.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "util/crc16.h"

namespace {

using link_test::KeptDcPackets;
using Comm::LiveSeedPeriph;

// An answer with the 16 row byte lengths in the header and entries in the
// second data block.
std::vector<uint8_t> live_seed_answer(const std::vector<uint8_t>& row_lengths, const std::vector<uint8_t>& entries) {
  std::vector<uint8_t> frame = rs485_response_frame(LiveSeedPeriph::kAddress, entries);
  std::fill_n(frame.begin() + Comm::kLsRowLengthsOffset, 16, uint8_t{0});
  std::copy(row_lengths.begin(), row_lengths.end(), frame.begin() + Comm::kLsRowLengthsOffset);
  const uint16_t header_crc = crc16_ccitt(std::span(frame).subspan(1, 23));
  frame[24] = static_cast<uint8_t>(header_crc);
  frame[25] = static_cast<uint8_t>(header_crc >> 8);
  return frame;
}

// count entries: entry i is bytes 4i+1 .. 4i+4.
std::vector<uint8_t> entry_bytes(int count) { return counting_bytes(static_cast<std::size_t>(count) * 4); }

struct AnswerCase {
  const char* name;
  std::vector<uint8_t> row_lengths;
  int entries_sent;
  std::vector<uint8_t> counts;  // expected, 16
  int entries_kept;
};

class LsLiveSeedPacketTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(LsLiveSeedPacketTest, CountsAreByteLengthsOverFourCutToTheEntriesHeld) {
  const AnswerCase& c = GetParam();
  const std::vector<uint8_t> frame = live_seed_answer(c.row_lengths, entry_bytes(c.entries_sent));
  const auto packet = Comm::make_ls_live_seed_packet(frame, 123'456'789);
  EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_LS_LIVE_SEED);
  EXPECT_EQ(packet.header.reserved, 0);
  EXPECT_EQ(packet.header.time, 123'456'789);
  EXPECT_EQ(std::vector<uint8_t>(std::begin(packet.row_counts), std::end(packet.row_counts)), c.counts);
  for (int i = 0; i < ThreadComm::kLsLiveSeedEntries; ++i) {
    for (int b = 0; b < 4; ++b) {
      const int expected = i < c.entries_kept ? 4 * i + b + 1 : 0;
      EXPECT_EQ(packet.entries[i][b], expected) << "entry " << i << " byte " << b;
    }
  }
}

std::vector<uint8_t> counts(std::initializer_list<uint8_t> first) {
  std::vector<uint8_t> all(16, 0);
  std::copy(first.begin(), first.end(), all.begin());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LsLiveSeedPacketTest,
    testing::Values(
        AnswerCase{"RowsZeroAndTwo", {8, 0, 4}, 36, counts({2, 0, 1}), 36},
        AnswerCase{"LowBitsOfALengthDropped", {7, 3, 255}, 36, counts({1, 0, 35}), 36},
        AnswerCase{"CountsOverThirtySixCapped", {100, 100, 100}, 36, counts({25, 11, 0}), 36},
        AnswerCase{"EveryRowFull", std::vector<uint8_t>(16, 252), 36, counts({36}), 36},
        AnswerCase{"CappedToAShortBlock", {8, 0, 12}, 4, counts({2, 0, 2}), 4},
        AnswerCase{"NoBlock", {8, 8}, 0, counts({}), 0}),
    [](const testing::TestParamInfo<AnswerCase>& param_info) { return std::string(param_info.param.name); });

TEST(LsLiveSeedPacketDamageTest, ACutAnswerGivesOnlyWhatItHolds) {
  std::vector<uint8_t> frame = live_seed_answer({40}, entry_bytes(10));
  struct Cut {
    std::size_t size;
    uint8_t count;
    int kept;
  };
  // The header is needed for any count; a cut block keeps its whole entries.
  const Cut cuts[] = {{0, 0, 0}, {18, 0, 0}, {25, 0, 0}, {26, 0, 0}, {33, 1, 1}, {65, 9, 9}, {frame.size(), 10, 10}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.size);
    const std::vector<uint8_t> bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(cut.size));
    const auto packet = Comm::make_ls_live_seed_packet(bytes, 1);
    EXPECT_EQ(packet.row_counts[0], cut.count);
    for (int i = 0; i < ThreadComm::kLsLiveSeedEntries; ++i) EXPECT_EQ(packet.entries[i][0], i < cut.kept ? 4 * i + 1 : 0);
  }
  frame[Comm::kLsData2LengthOffset] = 200;  // more than the frame holds
  const auto packet = Comm::make_ls_live_seed_packet(frame, 1);
  EXPECT_EQ(packet.row_counts[0], 10) << "the block is cut to the bytes held";
}

class LiveSeedPeriphTest : public testing::Test {
 protected:
  LiveSeedPeriphTest() {
    take_log_lines();
    KeptDcPackets::clear();
  }
  ~LiveSeedPeriphTest() override { KeptDcPackets::clear(); }

  // Hands the answer to the periph as the bus does.
  void answer(const std::vector<uint8_t>& frame, int64_t receive_time_us) {
    Comm::rs485_periph& record = live_seed.periph();
    std::fill(record.response.begin(), record.response.end(), uint8_t{0});
    std::copy_n(frame.begin(), std::min(frame.size(), record.response.size()), record.response.begin());
    record.receive_time_us = receive_time_us;
    record.hooks->on_response(record);
  }

  ManualClock clock;
  Comm::CommModes modes;
  Comm::DcPoster poster{KeptDcPackets::inbox()};
  LiveSeedPeriph live_seed{poster};
};

TEST_F(LiveSeedPeriphTest, InitRegistersItsSixSlotsOnBusZeroAndLogsOnlyTheFirstTime) {
  ScopedOption frame_length(opt::frame_len_ms, 45);
  Comm::Rs485Registry registry(modes, clock);
  const Comm::rs485_periph& record = live_seed.periph();
  EXPECT_EQ(record.name, "Liveseed Peripheral");
  EXPECT_EQ(record.address, 3);
  EXPECT_EQ(record.kind, Comm::PERIPH_TYPE_LS);
  EXPECT_FALSE(record.active);

  EXPECT_TRUE(live_seed.ls_init(registry));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Liveseed module initialized\n\n"});
  for (int slot = 0; slot < Comm::kRs485SlotCount; ++slot) {
    const bool own = slot == 5 || slot == 8 || slot == 14 || slot == 17 || slot == 20 || slot == 23;
    EXPECT_EQ(registry.periph_in_slot(0, slot), own ? &record : nullptr) << slot;
    EXPECT_EQ(registry.periph_in_slot(1, slot), nullptr) << slot;
  }
  EXPECT_EQ(record.frame_length_ms, 45);

  registry.reset_rs485_periphs();
  EXPECT_TRUE(live_seed.ls_init(registry));
  EXPECT_TRUE(take_log_lines().empty());
  EXPECT_EQ(registry.periph_in_slot(0, 23), &record);
}

TEST_F(LiveSeedPeriphTest, EnableStartsPollingWithTheInitialFrameLengthAndDisableStops) {
  ScopedOption debug(opt::d_ls, 1);
  ScopedOption initial(opt::init_frame_len_ms, 90);
  Comm::rs485_periph& record = live_seed.periph();
  record.send_count = 7;
  record.error_count = 3;
  live_seed.ls_enable();
  EXPECT_TRUE(record.active);
  EXPECT_EQ(record.send_count, 0);
  EXPECT_EQ(record.error_count, 0);
  EXPECT_EQ(record.frame_length_ms, 90);
  live_seed.ls_disable();
  EXPECT_FALSE(record.active);
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"Enable Live seed peripheral\n", "Disable Live seed peripheral\n"}));
}

TEST_F(LiveSeedPeriphTest, RequestsWithTheDefaultCommandWhichTakesNoSlot) {
  Comm::rs485_periph& record = live_seed.periph();
  EXPECT_TRUE(record.hooks->get_request(record));
  EXPECT_FALSE(Comm::tk_command_slots_full(record));
  for (int byte = Comm::kRs485CommandOffset; byte < Comm::kRs485RequestHeaderSize - 2; ++byte) {
    EXPECT_EQ(record.request[static_cast<std::size_t>(byte)], 0);
  }
  EXPECT_EQ(record.reply_buckets, (std::array<int, 3>{}));
}

TEST_F(LiveSeedPeriphTest, ATimeOutIsLoggedCountedAndLeavesThePeriphActive) {
  Comm::rs485_periph& record = live_seed.periph();
  record.hooks->on_error(record, Comm::RS485_ERROR_TIMEOUT);
  EXPECT_TRUE(record.active);
  record.active = false;
  record.hooks->on_error(record, 2);
  EXPECT_FALSE(record.active);
  EXPECT_EQ(live_seed.timeout_count(), 1);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"LS: RS485_ERROR_TIMEOUT\n"});
}

TEST_F(LiveSeedPeriphTest, ItsStatisticsEntryShowsItRunningOnBusZero) {
  Comm::Rs485Registry registry(modes, clock);
  live_seed.ls_init(registry);
  live_seed.ls_enable();
  Comm::PeriphStats stats;
  registry.fill_rs485_periph_stats(stats);
  ASSERT_EQ(stats.rs485_count(), 1);
  const Comm::BasicPeriphRecord fields = Comm::read_basic_record(stats.rs485_records());
  EXPECT_TRUE(fields.active);
  EXPECT_EQ(fields.update_percent, 0);
  EXPECT_EQ(fields.bus, 0);
  EXPECT_EQ(fields.type, Comm::PERIPH_TYPE_LS);
  EXPECT_EQ(fields.index, 0);
  EXPECT_EQ(fields.state, Comm::PERIPH_STATS_STATE_RUNNING);
  EXPECT_EQ(fields.reset_count, 0);
}

TEST_F(LiveSeedPeriphTest, EachAnswerPostsItsPacketAtTheReceiveTime) {
  answer(live_seed_answer({8, 0, 4}, entry_bytes(3)), 77'000'001);
  ASSERT_EQ(KeptDcPackets::posted.size(), 1u);
  const std::vector<uint8_t>& body = KeptDcPackets::posted[0];
  ASSERT_EQ(body.size(), sizeof(ThreadComm::DcLsLiveSeedPacket));
  std::vector<uint8_t> expected(sizeof(ThreadComm::DcLsLiveSeedPacket), 0);
  expected[0] = ThreadComm::DC_PACKET_TYPE_LS_LIVE_SEED;
  const int64_t time = 77'000'001;
  std::memcpy(expected.data() + 8, &time, sizeof time);
  expected[16] = 2;
  expected[18] = 1;
  const std::vector<uint8_t> entries = entry_bytes(3);
  std::copy(entries.begin(), entries.end(), expected.begin() + 32);
  EXPECT_EQ(body, expected);
  EXPECT_TRUE(take_log_lines().empty()) << "dumped only with d_ls";
}

TEST_F(LiveSeedPeriphTest, TheDumpShowsSeedsAndSpecialEntriesRowByRow) {
  ScopedOption debug(opt::d_ls, 1);
  // Row 0: a seed (word1 0x3064: 3 and 100 of word0 250), row 2: a special
  // entry (word0 bytes 7 and 9) and a seed.
  const std::vector<uint8_t> entries = {250, 0, 0x64, 0x30, 9, 7, 0x00, 0xF2, 1, 0, 0xFF, 0xEF};
  answer(live_seed_answer({4, 0, 8}, entries), 1);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "LS: live seeds:\n",
                                  "LS: live[0][0]: 3, 250, 100\n",
                                  "LS: live[2][*]: 15, 7, 9\n",
                                  "LS: live[2][1]: 14, 1, 4095\n",
                              }));
}

TEST_F(LiveSeedPeriphTest, TheDumpStopsWhereTheCountsAskForMoreThanIsHeld) {
  ScopedOption debug(opt::d_ls, 1);
  answer(live_seed_answer({4, 8}, entry_bytes(2)), 1);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "LS: live[1][0]: 0, 1541, 2055\n");
  EXPECT_EQ(lines[3], "ls_dump_live_seed(): WARNING, VERY BAD!! indexing beyond array!!!\n");
  ASSERT_EQ(KeptDcPackets::posted.size(), 1u);
  EXPECT_EQ(KeptDcPackets::posted[0][17], 1) << "the posted count is cut to the entries held";
}

TEST_F(LiveSeedPeriphTest, DiscoveryRegistersItAndTheBusHandsItsAnswersAndTimeOutsOver) {
  ScopedOption all(opt::enable_all_live_seed, 1);
  ScopedOption slots(opt::slot_count, 25);
  ScriptedSource channel_a;
  ScriptedSource channel_b;
  Comm::Rs485DiscoveryInit init;
  Comm::Rs485Registry* registered = nullptr;
  init.ls = [&registered, this] { return live_seed.ls_init(*registered); };
  Comm::Rs485Registry registry(modes, clock, init);
  registered = &registry;
  Comm::BusRs485 bus(registry, channel_a, channel_b, modes, clock);
  // Runs frames 40 ms apart until the periph's next request is written.
  auto run_until_request = [&] {
    const std::size_t before = channel_a.writes().size();
    for (int frame = 0; frame < Comm::kRs485SlotCount && channel_a.writes().size() == before; ++frame) {
      clock.advance_us(40'000);
      bus.run_slot();
    }
    ASSERT_EQ(channel_a.writes().size(), before + 1);
  };

  bus.run_slot();
  ASSERT_EQ(registry.periph_in_slot(0, 5), &live_seed.periph());
  live_seed.ls_enable();
  run_until_request();
  const std::vector<uint8_t>& request = channel_a.writes().back();
  ASSERT_EQ(request.size(), static_cast<std::size_t>(Comm::kRs485RequestHeaderSize));
  EXPECT_EQ(request[1], 3);
  EXPECT_EQ(request[2], 5);
  EXPECT_TRUE(std::all_of(request.begin() + 3, request.begin() + 18, [](uint8_t byte) { return byte == 0; }));
  EXPECT_TRUE(channel_b.writes().empty());

  channel_a.queue(live_seed_answer({8, 0, 4}, entry_bytes(3)));
  clock.advance_us(40'000);
  EXPECT_EQ(bus.run_slot(), 1);
  ASSERT_EQ(KeptDcPackets::posted.size(), 1u);
  ThreadComm::DcLsLiveSeedPacket packet{};
  std::memcpy(&packet, KeptDcPackets::posted[0].data(), sizeof packet);
  EXPECT_EQ(packet.header.time, clock.monotonic_us());
  EXPECT_EQ(packet.row_counts[0], 2);
  EXPECT_EQ(packet.row_counts[2], 1);
  EXPECT_EQ(packet.entries[2][3], 12);

  run_until_request();
  EXPECT_EQ(channel_a.writes().back()[2], 8);
  clock.advance_us(40'000);
  EXPECT_EQ(bus.run_slot(), 0);
  EXPECT_TRUE(live_seed.periph().active);
  EXPECT_EQ(live_seed.timeout_count(), 1);
  EXPECT_EQ(KeptDcPackets::posted.size(), 1u);
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"Liveseed module initialized\n\n", "LS: RS485_ERROR_TIMEOUT\n"}));
}

}  // namespace
