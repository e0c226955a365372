// The simulated Tessik Connector: reset answers, configuration messages,
// and the new-seed, calculation and row-unit messages of recorded data.
#include "comm/sim/tessik_conn_sim_periph.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/firmware/image_layout.h"
#include "comm/periph/bit_unpack.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using sim_test::data_of;
using sim_test::next_of;
using Bytes = std::vector<uint8_t>;

// Feeds a simulated connector commands and recorded data, then polls it at chosen times and
// compares the messages it gives byte by byte. A reset takes it from silent to running, when it
// repeats its configuration until the rows are set. Recorded data is queued with a due time and
// comes out as messages at or after that time, mapped from planter rows to the connector's
// channels. Row-unit data has no time of its own and waits for the next seed data. Most expected
// bytes are packed bit fields, so the tests spell out their values.
constexpr uint16_t kTkTestReset = 0x01;
constexpr uint16_t kTkTestCalc1 = 0x80;
constexpr uint16_t kTkTestCalc2 = 0x81;
constexpr uint16_t kTkTestRowUnit = 0x82;
constexpr uint16_t kTkTestNewSeed = 0x8A;
constexpr uint16_t kTkTestConfig = 0x8B;
constexpr uint16_t kTkTestActiveRows = 0x91;
constexpr uint16_t kTkTestCalcData2 = 0xA1;
constexpr uint16_t kTkTestDone = 0xA9;

// A packet the driver sends through the gateway to connector target (15: all).
Bytes tk_test_command(uint16_t command, int target, Bytes data = {}) {
  Bytes packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  // The channel half of the address is fixed at 15, so a command to connector 1 carries 0x1F in
  // that byte, and one to all carries 0xFF.
  Comm::set_incab_id(packet, 0x10000000u | static_cast<uint32_t>((target << 4) | 0xF) << 16 | command);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

uint16_t tk_test_command_of(const Comm::SimPacket& packet) {
  return static_cast<uint16_t>(Comm::incab_id(packet) & 0xFFFF);
}

// The image must be on disk before load() reads it, and the directory is declared first because
// the version takes its path.
struct TkSimFixture {
  TkSimFixture() {
    sim_test::write_sim_image(dir.file("tk.hex"), Comm::kTkImageLayout, 6, 2, 9);
    version.load();
    // Discards what has been logged so far, so that a test comparing the whole log sees only its
    // own lines.
    take_log_lines();
  }
  TempDir dir;
  Comm::SimImageVersion version = Comm::tk_sim_image_version(dir.path());
};

TEST(TessikConnSimPeriphTest, AResetToItOrToAllIsAnsweredWithTheVersion) {
  TkSimFixture fixture;
  const auto version = fixture.version.bytes();
  // Makes sure the image was really read: 6 is the first version number written by the fixture.
  // Otherwise the answers could match an empty version.
  ASSERT_EQ(version[0], 6);
  struct Case {
    int target;
    std::array<bool, 4> answered;
  };
  const Case cases[] = {{15, {true, true, true, true}},
                        {2, {false, false, true, false}},
                        {0, {true, false, false, false}},
                        {7, {false, false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    for (uint8_t address = 0; address < 4; ++address) {
      // A new connector for each pair of target and address starts out silent, so an earlier reset
      // can't make a case pass.
      Comm::TessikConnSimPeriph connector(address, fixture.version);
      connector.handle_packet(tk_test_command(kTkTestReset, c.target));
      const auto answer = next_of(connector, 0);
      ASSERT_EQ(answer.has_value(), c.answered[address]);
      EXPECT_EQ(connector.state(),
                c.answered[address] ? Comm::TkSimPeriphState::kRunning : Comm::TkSimPeriphState::kSilent);
      if (!answer) continue;
      // Answers carry the sender's address from bit 20 and leave the channel bits 0, so connector
      // 2 answers with 0x10200001.
      EXPECT_EQ(Comm::incab_id(*answer), 0x10000000u | uint32_t{address} << 20 | kTkTestReset);
      EXPECT_EQ(data_of(*answer), Bytes(version.begin(), version.end()));
    }
  }
}

TEST(TessikConnSimPeriphTest, SendsItsConfigurationEvery200MsFromTheResetUntilTheRowsAreSet) {
  TkSimFixture fixture;
  Comm::TessikConnSimPeriph connector(1, fixture.version);
  connector.set_channel(0, 4, false);
  connector.set_channel(3, 9, true);
  connector.set_channel(5, Comm::kTkSimNoRow, true);
  connector.set_channel(16, 2, false);
  // With its channels set but no reset yet, the connector stays silent.
  EXPECT_FALSE(next_of(connector, 1'000'000));

  connector.handle_packet(tk_test_command(kTkTestReset, 1));
  const auto config = next_of(connector, 1'000'000);
  ASSERT_TRUE(config);
  EXPECT_EQ(Comm::incab_id(*config), 0x10100000u | kTkTestConfig);
  // A byte for each of channels 0 to 16. The flag turns a served channel's 1 into 3, channel 16
  // has its own value 4, and channel 5 stays 0 because it has no row, whatever its flag.
  Bytes kinds(17, 0);
  kinds[0] = 1;
  kinds[3] = 3;
  kinds[16] = 4;
  EXPECT_EQ(data_of(*config), kinds);
  // The version answer was queued by the reset, yet comes second: a configuration that is due goes
  // first.
  EXPECT_EQ(tk_test_command_of(*next_of(connector, 1'000'000)), kTkTestReset);
  // The 200 ms run from the poll that sent the first configuration, at 1,000,000 us, so the next
  // one is due at 1,200,000 us and not a microsecond sooner.
  EXPECT_FALSE(next_of(connector, 1'199'999));
  ASSERT_TRUE(next_of(connector, 1'200'000));
  EXPECT_EQ(tk_test_command_of(*next_of(connector, 1'400'000)), kTkTestConfig);

  connector.handle_packet(tk_test_command(kTkTestActiveRows, 0));  // another connector's
  EXPECT_TRUE(next_of(connector, 1'600'000));
  connector.handle_packet(tk_test_command(kTkTestActiveRows, 15));
  EXPECT_EQ(connector.state(), Comm::TkSimPeriphState::kRowsSet);
  EXPECT_FALSE(next_of(connector, 5'000'000));
}

TEST(TessikConnSimPeriphTest, LogsOnlyCommandsItDoesNotKnow) {
  TkSimFixture fixture;
  Comm::TessikConnSimPeriph connector(0, fixture.version);
  // These are known commands that need no answer here, so they must leave neither a log line nor a
  // message.
  for (const uint16_t ignored : {0x84, 0x85, 0x8E, 0x8F, 0x90, 0x94, 0x98, 0x99}) {
    connector.handle_packet(tk_test_command(ignored, 0));
  }
  // Command 0x87 is the 135 in the log line. It is addressed to connector 3 and connector 0 still
  // logs it, so the target plays no part for unknown commands.
  connector.handle_packet(tk_test_command(0x87, 3));
  connector.handle_packet(Bytes{0xD4, 3});  // cut short: not a packet
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"TessikConnSimPeriph received packet 135\n"});
  EXPECT_FALSE(next_of(connector, 10'000'000));
}

TEST(TessikConnSimPeriphTest, NewSeedsCarryTheFiveBitCountOfEachChannelsRow) {
  TkSimFixture fixture;
  Comm::TessikConnSimPeriph connector(2, fixture.version);
  connector.set_channel(0, 0, false);
  connector.set_channel(1, 1, false);
  connector.set_channel(2, 2, false);
  connector.set_channel(4, 40, false);  // beyond the recorded rows
  veltrin::protobuf::SystemLocationData location;
  for (const uint32_t seeds : {7u, 30u, 31u}) location.add_row_new_seeds(seeds);
  location.set_planter_spacing_quality(2);
  // Bit 14 is set on purpose: the spacing shares its word with the quality, which takes the top
  // two bits. So 0x4123 loses that bit and quality 2 gives 0x8123, sent low byte first as 0x23,
  // 0x81.
  location.set_planter_nominal_spacing(0x4123);

  veltrin::protobuf::RowSeedData status;
  status.mutable_tessik_conn_status()->set_tk_voltage_x10(131);
  status.mutable_tessik_conn_status()->set_tk_current_x10(12);
  // The status goes in first because the new-seed message below ends with its current, 12, and its
  // voltage, 131.
  connector.queue_seed_data(0, status);
  // Clears out the seed data's own messages, so that the next packet read is the new-seed message.
  while (next_of(connector, 10)) {
  }

  connector.queue_new_seeds(500, location);
  EXPECT_FALSE(next_of(connector, 499));
  const auto packet = next_of(connector, 500);
  ASSERT_TRUE(packet);
  EXPECT_EQ(Comm::incab_id(*packet), 0x10200000u | kTkTestNewSeed);
  const Bytes data = data_of(*packet);
  ASSERT_EQ(data.size(), 19u);
  std::array<uint8_t, 16> counts{};
  // Sixteen counts of five bits fill exactly ten bytes. The channel on row 40 must read 0, as only
  // three rows were recorded.
  Comm::unpack_5bit_values(std::span<const uint8_t, 10>(data.data(), 10), counts);
  EXPECT_EQ(counts, (std::array<uint8_t, 16>{7, 30, 31}));
  EXPECT_EQ(Bytes(data.begin() + 10, data.end()), (Bytes{0x23, 0x81, 0x23, 0x81, 0x23, 0x81, 4, 12, 131}));
}

// The due times and first three channel counts of every new-seed message.
struct TkTestNewSeeds {
  std::vector<uint64_t> times;
  std::vector<std::array<uint8_t, 3>> counts;
};

TkTestNewSeeds tk_test_new_seeds(Comm::TessikConnSimPeriph& connector, uint64_t from_us, uint64_t to_us) {
  TkTestNewSeeds sent;
  // Polls every microsecond, so the time noted for a message is its exact due time and not the
  // next coarse step.
  for (uint64_t now = from_us; now <= to_us; ++now) {
    while (const auto packet = next_of(connector, now)) {
      if (tk_test_command_of(*packet) != kTkTestNewSeed) continue;
      std::array<uint8_t, 16> counts{};
      Comm::unpack_5bit_values(std::span<const uint8_t, 10>(data_of(*packet).data(), 10), counts);
      sent.times.push_back(now);
      sent.counts.push_back({counts[0], counts[1], counts[2]});
    }
  }
  return sent;
}

TEST(TessikConnSimPeriphTest, CountsAboveFiveBitsGoOutInAsManyMessagesAsTheLargestNeedsSpreadToTheNextLocation) {
  TkSimFixture fixture;
  struct Case {
    const char* what;
    std::vector<uint32_t> recorded;  // rows 0 to 2 on channels 0 to 2, row 3 on another connector
    uint32_t hertz;
    std::vector<uint64_t> offsets_us;
    std::vector<std::array<uint8_t, 3>> counts;
  };
  // The largest count divided by 31 and rounded up gives the number of messages: 100 needs four.
  // Each row is split so that its running total keeps pace: 5 seeds reach 1, 2, 3 and 5, which
  // sends 1, 1, 1 and 2. The messages share the time to the next location evenly, rounded down:
  // three in 200 ms go at 0, 66,666 and 133,333 us.
  const Case cases[] = {
      {"every count fits one message", {7, 31, 0}, 5, {0}, {{7, 31, 0}}},
      {"100 seeds take four messages",
       {100, 5, 31},
       5,
       {0, 50'000, 100'000, 150'000},
       {{25, 1, 7}, {25, 1, 8}, {25, 1, 8}, {25, 2, 8}}},
      {"at 10 Hz they spread over 100 ms", {62, 0, 0}, 10, {0, 50'000}, {{31, 0, 0}, {31, 0, 0}}},
      {"no GPS rate: 5 Hz", {32, 0, 0}, 0, {0, 100'000}, {{16, 0, 0}, {16, 0, 0}}},
      {"another connector's row sets the number",
       {3, 0, 0, 93},
       5,
       {0, 66'666, 133'333},
       {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
      {"a count no message holds stops at 256 full ones", {4'000'000'000u, 0, 0}, 5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Comm::TessikConnSimPeriph connector(0, fixture.version);
    for (int channel = 0; channel < 3; ++channel) connector.set_channel(channel, static_cast<uint8_t>(channel), false);
    veltrin::protobuf::SystemLocationData location;
    for (const uint32_t seeds : c.recorded) location.add_row_new_seeds(seeds);
    location.mutable_gps()->set_data_frequency(c.hertz);
    constexpr uint64_t kAt = 1'000'000;
    connector.queue_new_seeds(kAt, location);
    const TkTestNewSeeds sent = tk_test_new_seeds(connector, kAt - 1, kAt + 200'000);
    // Empty offsets mark the capped case, whose 256 messages are checked by number and content
    // instead of being listed.
    if (c.offsets_us.empty()) {
      ASSERT_EQ(sent.counts.size(), 256u);
      for (const auto& counts : sent.counts) EXPECT_EQ(counts[0], 31);
      // The last message must go before the next location is due 200 ms later, or the two would
      // overlap.
      EXPECT_LT(sent.times.back(), kAt + 200'000);
      continue;
    }
    std::vector<uint64_t> offsets;
    for (const uint64_t time : sent.times) offsets.push_back(time - kAt);
    EXPECT_EQ(offsets, c.offsets_us);
    EXPECT_EQ(sent.counts, c.counts);
  }
}

veltrin::protobuf::RowSeedData_RowSeedDataDetails tk_test_row(int row, uint32_t new_seed_time) {
  veltrin::protobuf::RowSeedData_RowSeedDataDetails entry;
  entry.set_planter_row(row);
  entry.set_new_seed_time_msec(new_seed_time);
  return entry;
}

// Sixteen channels take two messages of eight 8-byte slots for the rates, then one for counts and
// times, then an empty one that closes the cycle. A channel's place follows from its number and
// not from the order of the rows in the record.
TEST(TessikConnSimPeriphTest, SeedDataFillsTheSlotsOfTheChannelsThatServeItsRows) {
  TkSimFixture fixture;
  Comm::TessikConnSimPeriph connector(0, fixture.version);
  connector.set_channel(0, 12, false);
  connector.set_channel(9, 13, false);
  connector.set_channel(15, 20, false);
  veltrin::protobuf::RowSeedData seeds;
  // The assignment gives back the element just added, so the setters below change the record
  // itself and not a copy.
  auto& first = *seeds.add_row() = tk_test_row(12, 100);
  first.set_skips_pct_x10(1023);
  first.set_doubles_pct_x10(1);
  first.set_misplaced_moderate_pct_x10(2);
  first.set_misplaced_severe_pct_x10(0x3FF);
  first.set_spacing_sri_x10(48);
  first.set_dust_pct(9);
  first.set_seed_pulses(250);
  first.set_skips(1);
  first.set_doubles(2);
  first.set_misplaced_moderate(3);
  first.set_misplaced_severe(15);
  *seeds.add_row() = tk_test_row(13, 612);
  *seeds.add_row() = tk_test_row(54, 9000);  // beyond the planter's rows
  *seeds.add_row() = tk_test_row(30, 0);     // served by no channel, still in the time span

  connector.queue_seed_data(1000, seeds);
  EXPECT_FALSE(next_of(connector, 999));
  std::vector<Comm::SimPacket> packets;
  for (uint64_t now = 1000; now < 1010; ++now) {
    while (auto packet = next_of(connector, now)) packets.push_back(*packet);
    // Only the first message goes at the due time itself; the other three follow within the next
    // few microseconds.
    if (now == 1000) {
      EXPECT_EQ(packets.size(), 1u);
    }
  }
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ((std::vector<uint16_t>{tk_test_command_of(packets[0]), tk_test_command_of(packets[1]),
                                   tk_test_command_of(packets[2]), tk_test_command_of(packets[3])}),
            (std::vector<uint16_t>{kTkTestCalc1, kTkTestCalc2, kTkTestCalcData2, kTkTestDone}));

  Bytes calc1(64, 0);
  // The four rates are packed as 10-bit values from the lowest bit up: 1023 fills byte 0 and two
  // bits of byte 1, where the 1 follows as bit 2, giving 0x07. The spacing 48 is divided by 5 and
  // rounded, giving 10.
  const Bytes slot0 = {0xFF, 0x07, 0x20, 0xC0, 0xFF, 10, 9, 250};
  std::copy(slot0.begin(), slot0.end(), calc1.begin());
  EXPECT_EQ(data_of(packets[0]), calc1);
  EXPECT_EQ(data_of(packets[1]), Bytes(64, 0));  // row 13's rates are all 0
  const Bytes calc2 = data_of(packets[2]);
  ASSERT_EQ(calc2.size(), 51u);
  // Each channel has two bytes of counts, four bits a count with the first one low: skips 1 and
  // doubles 2 make 0x21, and 3 and 15 make 0xF3.
  EXPECT_EQ(calc2[0], 0x21);
  EXPECT_EQ(calc2[1], 0xF3);
  // Times from 0 to 612: s = 3, row 12 at 100 -> 33, row 13 at 612 -> 204.
  EXPECT_EQ(calc2[32], 33);
  EXPECT_EQ(calc2[32 + 9], 204);
  EXPECT_EQ(calc2[32 + 15], 0);
  EXPECT_EQ(calc2[48], 0);
  // The step is the smallest that fits the span into a byte: 612 / 2 = 306 is too large, 612 / 3 =
  // 204 fits. The row at 9000 ms is left out of the span, or the step would be far larger.
  EXPECT_EQ(calc2[50], 3);
  EXPECT_TRUE(data_of(packets[3]).empty());
}

// Spacings come from a file: the extremes wrap into their byte.
TEST(TessikConnSimPeriphTest, ExtremeRecordedSpacingsWrapIntoTheirByte) {
  TkSimFixture fixture;
  Comm::TessikConnSimPeriph connector(0, fixture.version);
  connector.set_channel(0, 12, false);
  connector.set_channel(1, 13, false);
  veltrin::protobuf::RowSeedData seeds;
  (*seeds.add_row() = tk_test_row(12, 0)).set_spacing_sri_x10(INT32_MAX);
  (*seeds.add_row() = tk_test_row(13, 0)).set_spacing_sri_x10(INT32_MIN);
  // Rounding adds 2 before dividing by 5, which takes INT32_MAX past 32 bits, so the sum has to be
  // made in a wider type.
  connector.queue_seed_data(0, seeds);
  const auto calc1 = next_of(connector, 0);
  ASSERT_TRUE(calc1);
  // Only the low byte is sent: 0x99 is 153 here, and the negative result below ends in 0x67, which
  // is 103.
  EXPECT_EQ(data_of(*calc1)[5], 153) << "(2^31 + 1) / 5 = 0x19999999";
  EXPECT_EQ(data_of(*calc1)[8 + 5], 103) << "(2 - 2^31) / 5 = -0x19999999";
}

TEST(TessikConnSimPeriphTest, NewSeedTimesAreSentInStepsOfTheirSpan) {
  TkSimFixture fixture;
  Comm::TessikConnSimPeriph connector(0, fixture.version);
  connector.set_channel(0, 0, false);
  connector.set_channel(1, 1, false);
  veltrin::protobuf::RowSeedData seeds;
  *seeds.add_row() = tk_test_row(0, 100);
  *seeds.add_row() = tk_test_row(1, 612);
  connector.queue_seed_data(0, seeds);
  // The two messages of rates come first and are skipped; the third holds the times.
  next_of(connector, 5);
  next_of(connector, 5);
  const Bytes calc2 = data_of(*next_of(connector, 5));
  EXPECT_EQ(calc2[32], 0);
  // The span is 612 - 100 = 512 ms. A step of 2 would give 256, one too many for a byte, so the
  // step is 3 and 512 / 3 rounds to 171.
  EXPECT_EQ(calc2[33], 171);
  // The earliest time is sent as the base, low byte first, and each channel's byte counts steps
  // from it.
  EXPECT_EQ(calc2[48] | calc2[49] << 8, 100);
  EXPECT_EQ(calc2[50], 3);
}

// Each channel's latest row-unit message goes out with the next seed data,
// so that every cycle carries every row-unit row and none waits behind
// another's.
TEST(TessikConnSimPeriphTest, EachChannelsLatestRowUnitMessageGoesOutWithTheNextSeedData) {
  TkSimFixture fixture;
  Comm::TessikConnSimPeriph connector(3, fixture.version);
  veltrin::protobuf::RowUnitData_RowUnitDataDetails row;
  // Six values go in but the message has room for five, so the 16 must not appear in the expected
  // bytes.
  for (const uint32_t pct : {11u, 12u, 13u, 14u, 15u, 16u}) row.add_down_force_too_low_pct(pct);
  for (const uint32_t bits : {0x1234u, 0x2345u}) row.add_down_force_minimum_bits(bits);
  row.set_auxiliary_data_type(0x45);
  row.set_unexpected_resets(2);
  row.set_velocity_too_high_pct(3);
  row.set_rum_voltage_x10(120);
  row.set_down_force_average_bits(0xABCD);
  row.set_rum_voltage_std_dev_x10(4);
  row.set_down_force_std_dev_bits(0x0102);
  row.set_auxiliary_data_mv(2500);
  row.set_acceleration_x(5);
  row.set_acceleration_y(6);
  row.set_comm_percentage(0xE4);
  veltrin::protobuf::RowUnitData_RowUnitDataDetails older;
  older.set_rum_voltage_x10(99);
  connector.queue_row_unit_data(8, older);
  // Queued after channel 8 but expected before it: the messages go out in channel order.
  connector.queue_row_unit_data(7, row);
  connector.queue_row_unit_data(8, {});
  // Channels run from 0 to 15 here, so this one and -1 must be dropped without disturbing the
  // others.
  connector.queue_row_unit_data(16, row);
  connector.queue_row_unit_data(-1, row);
  EXPECT_FALSE(next_of(connector, 1'000'000));

  connector.queue_seed_data(100, {});
  std::vector<Comm::SimPacket> packets;
  for (uint64_t now = 100; now < 110; ++now) {
    while (auto packet = next_of(connector, now)) packets.push_back(*packet);
  }
  // Three messages of seed data, the two row-unit messages and the closing one, which must stay
  // last.
  ASSERT_EQ(packets.size(), 6u);
  EXPECT_EQ(tk_test_command_of(packets[3]), kTkTestRowUnit);
  EXPECT_EQ(tk_test_command_of(packets[4]), kTkTestRowUnit);
  EXPECT_EQ(tk_test_command_of(packets[5]), kTkTestDone);
  // (2500 * 256 - 128) / 5 / 1000 = 127.
  const Bytes expected = {7, 11, 0x34, 0x12, 0xC5, 2, 3,   12, 0x45, 0x23, 120, 0xCD, 0xAB, 13, 0, 0,
                          4, 2,  1,    14,   0,    0, 127, 0,  0,    15,   0,   0,    5,    6,  0, 0x64};
  EXPECT_EQ(data_of(packets[3]), expected);
  EXPECT_EQ(data_of(packets[4])[0], 8);
  EXPECT_EQ(data_of(packets[4])[10], 0) << "channel 8's latest message, not the older";
  // With 0 mV the formula gives -128 before its divisions, so it must be held at 0.
  EXPECT_EQ(data_of(packets[4])[22], 0);  // no auxiliary voltage: not wrapped below zero

  // Sent once: the next seed data has none left.
  connector.queue_seed_data(200, {});
  packets.clear();
  for (uint64_t now = 200; now < 210; ++now) {
    while (auto packet = next_of(connector, now)) packets.push_back(*packet);
  }
  // Back to the four messages of plain seed data, which shows that sending emptied the slots of
  // both channels.
  ASSERT_EQ(packets.size(), 4u);
  EXPECT_EQ(tk_test_command_of(packets[3]), kTkTestDone);
}

}  // namespace
