// Snapshots, live seed, the live-seed peripheral and seed transitions of
// the Tessik Connector driver: the chunks fetched per channel, the packets
// posted, and answers too short or too long for their packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/tk_messages.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_live_seed_packets.h"
#include "packets/dc_tk_packets.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;

// A slot without a rotation command.
constexpr int kTkSnapQuietSlot = 18;

// One snapshot fetch read back from its command. Both fields count samples, not bytes, and the
// offset includes the start of the section, so chunk 32 of section 1 is offset 1056.
struct Fetch {
  int channel;
  int offset;

  friend bool operator==(const Fetch&, const Fetch&) = default;
};

// Drives snapshots and live seed through the harness. first_running() gives a driver with one
// running connector, snapshot() queues the command, and fetch_row_bus_snapshot() plays the
// connector until the packet is posted. What the driver posts gathers in posted_bodies_, which
// lives as long as the test, so a test that repeats a step has to clear it between rounds.
class TessikConnSnapshotTest : public TkDriverHarness {
 protected:
  // A driver whose #1A alone runs, with planter rows 0-5 on its channels 3-8.
  std::unique_ptr<TessikConn> first_running(int mode) {
    // Both modes start from a gateway driver; setting the bus kind is what turns it into a row-bus
    // driver.
    auto driver = make_driver(kTkModeGateway);
    if (mode == kTkModeRowBus) driver->set_bus_kind(kBusKindRs485);
    // The states are forced, so no bring-up traffic is needed. The other connectors are not
    // running and a snapshot does not wait for them.
    Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
    Access::set_state(*driver, 0, TK_STATE_RUNNING);
    ThreadComm::TkStartupRecord record{};
    // With this key and six rows, planter row r sits on channel r + 3. The expected fetches,
    // packet rows and live-seed channels below all rest on that mapping.
    record.row_map_key = 12;
    record.row_count = 6;
    ThreadComm::comm_in_tk_startup_cmd startup(record);
    driver->handle_command(startup);
    return driver;
  }

  // The length counts samples per row and goes to the driver unchecked, so tests can pass 5000, 0
  // or -5.
  static void snapshot(TessikConn& driver, int section, int length) {
    ThreadComm::comm_in_tk_snapshot_cmd command(section, length);
    driver.handle_command(command);
  }

  // Serves #1A's requests and answers each snapshot fetch with 128 bytes
  // marking the fetch, until the snapshot packet is posted; the fetches.
  std::vector<Fetch> fetch_row_bus_snapshot(TessikConn& driver) {
    std::vector<Fetch> fetches;
    // The longest snapshot here needs 192 fetches, so 400 requests are ample. The bound ends the
    // loop when the driver never posts, and the test then fails on its expectations instead of
    // hanging.
    for (int request = 0; request < 400 && !snapshot_posted(); ++request) {
      const std::vector<TkCommand> commands = ask(driver, 0, kTkSnapQuietSlot);
      std::vector<uint8_t> data2;
      for (const TkCommand& command : commands) {
        if (command[0] != TK_CMD_GET_SNAPSHOT) continue;
        // The address follows the command byte, low byte first; the cast keeps the top byte from
        // shifting into the sign bit of an int. Channel 4, section 1, chunk 32 is sample 4 * 8192
        // + 1024 + 32 = 33824, so address 135296, which is read back as channel 4, offset 1056.
        const uint32_t address =
            command[1] | (command[2] << 8) | (command[3] << 16) | (static_cast<uint32_t>(command[4]) << 24);
        // The address counts bytes: 8192 samples per channel, within them 1024 per section.
        fetches.push_back({static_cast<int>(address / 4 / 8192), static_cast<int>(address / 4 % 8192)});
        // The fetch is counted before the fill, so the first answer holds ones and the nth holds
        // n. A chunk is 32 samples of four bytes. The mark would wrap after 255 fetches.
        data2.assign(128, static_cast<uint8_t>(fetches.size()));
      }
      // Requests without a fetch are answered too, with an empty block. The take command is one of
      // them, and fetching follows its answer.
      answer(driver, 0, data2);
    }
    return fetches;
  }

  // Stays true until posted_bodies_ is cleared, because bodies_of() keeps what it has taken.
  bool snapshot_posted() { return !bodies_of(ThreadComm::DC_PACKET_TYPE_SNAPSHOT).empty(); }

  // Moves newly posted packets into posted_bodies_ before filtering, so asking for one type does
  // not lose the others: a test can read the snapshot first and its status packets afterwards. The
  // type is the first four bytes of a body, and the result holds copies.
  std::vector<std::vector<uint8_t>> bodies_of(int32_t type) {
    for (auto& body : posted.take_dc()) posted_bodies_.push_back(std::move(body));
    std::vector<std::vector<uint8_t>> bodies;
    for (const auto& body : posted_bodies_) {
      if (body_value<int32_t>(body, 0) == type) bodies.push_back(body);
    }
    return bodies;
  }

  // Matches part of a line. Tests call log_lines() by itself beforehand, so that lines of earlier
  // steps do not count.
  static bool logged(const std::string& text) {
    const std::vector<std::string> lines = log_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  std::vector<std::vector<uint8_t>> posted_bodies_;
};

// The last chunk is moved back to end with the trace: 100 samples give 0, 32, 64 and then 100 - 32
// = 68, not 96. A trace shorter than a chunk still starts at 0 instead of at a negative offset.
TEST_F(TessikConnSnapshotTest, EachChannelIsFetchedInChunksWhoseLastEndsAtTheTraceEnd) {
  struct Case {
    int length;
    // Chunk starts within the section, the same for each channel.
    std::vector<int> offsets;
  };
  const Case cases[] = {
      {100, {0, 32, 64, 68}}, {40, {0, 8}}, {20, {0}}, {32, {0}}, {33, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Without this the packet of the previous case would count as posted and the helper would
    // return no fetches.
    posted_bodies_.clear();
    auto driver = first_running(kTkModeRowBus);
    snapshot(*driver, 1, c.length);
    const std::vector<Fetch> fetches = fetch_row_bus_snapshot(*driver);
    std::vector<Fetch> expected;
    // All chunks of a channel come before the next channel's first.
    for (int channel = 3; channel <= 8; ++channel) {
      for (const int offset : c.offsets) expected.push_back({channel, 1024 + offset});  // section 1
    }
    EXPECT_EQ(fetches, expected);
    EXPECT_EQ(driver->connector(0).snapshot.state, TK_SNAPSHOT_INACTIVE);
  }
}

TEST_F(TessikConnSnapshotTest, PostedSnapshotHoldsEachRowsTraceAtItsPlace) {
  auto driver = first_running(kTkModeRowBus);
  snapshot(*driver, 0, 100);
  const std::vector<Fetch> fetches = fetch_row_bus_snapshot(*driver);
  // Six channels with four chunks each. The marks checked below depend on this count.
  ASSERT_EQ(fetches.size(), 24U);
  const std::vector<std::vector<uint8_t>> snapshots = bodies_of(ThreadComm::DC_PACKET_TYPE_SNAPSHOT);
  ASSERT_EQ(snapshots.size(), 1U);
  const std::vector<uint8_t>& body = snapshots[0];
  // Also guards the fixed byte positions read below, the furthest being 24 + 6 * 4000.
  ASSERT_EQ(body.size(), ThreadComm::kTkSnapshotBodySize);
  EXPECT_EQ(body_value<int32_t>(body, 16), 0);
  EXPECT_EQ(body_value<int32_t>(body, 20), 100);
  EXPECT_EQ(body_value<int64_t>(body, 8), clock.monotonic_us());
  // Row 1 (channel 4): fetches 5-8 at samples 0, 32, 64 and 68; the last overwrites 68-95.
  const std::size_t row1 = 24 + 4000;
  // Rows lie 4000 bytes apart behind a 24-byte head: 1000 samples of four bytes. Row 0 used up
  // marks 1 to 4.
  EXPECT_EQ(body[row1], 5);
  EXPECT_EQ(body[row1 + 32 * 4], 6);
  EXPECT_EQ(body[row1 + 67 * 4], 7);
  EXPECT_EQ(body[row1 + 68 * 4], 8);
  // The last byte of sample 99 is the last one fetched; sample 100 still being zero shows that the
  // final chunk does not run past the trace.
  EXPECT_EQ(body[row1 + 99 * 4 + 3], 8);
  EXPECT_EQ(body[row1 + 100 * 4], 0);
  EXPECT_EQ(body[24 + 6 * 4000], 0);  // no row 6

  // Status packets from 160 samples on: samples per row of the 6 rows.
  const std::vector<std::vector<uint8_t>> status = bodies_of(ThreadComm::DC_PACKET_TYPE_SNAPSHOT_STATUS);
  // Five fetches make 5 * 32 = 160 samples, so fetches 5 to 24 post one status packet each.
  ASSERT_EQ(status.size(), 20U);
  EXPECT_EQ(status[0].size(), sizeof(ThreadComm::DcTkSnapshotStatusPacket));
  EXPECT_EQ(body_value<int32_t>(status[0], 20), 160 / 6);
  // 24 * 32 / 6 is 128, more than the 100 samples asked for, because the 28 samples that the last
  // two chunks share are counted twice.
  EXPECT_EQ(body_value<int32_t>(status.back(), 20), 24 * 32 / 6);
  EXPECT_EQ(body_value<int32_t>(status.back(), 24), 100);
}

// A row has room for 1000 samples, so 5000 is cut to 1000: 31 chunks start at 0 to 960, and the
// 32nd at 1000 - 32 = 968.
TEST_F(TessikConnSnapshotTest, LengthsBeyondTheRowsRoomAreCutAndEmptyOnesRefused) {
  auto driver = first_running(kTkModeRowBus);
  snapshot(*driver, 0, 5000);
  const std::vector<Fetch> fetches = fetch_row_bus_snapshot(*driver);
  ASSERT_EQ(fetches.size(), 6U * 32U);
  EXPECT_EQ(fetches[30].offset, 960);
  EXPECT_EQ(fetches[31].offset, 968);
  EXPECT_EQ(fetches[32].channel, 4);
  const std::vector<std::vector<uint8_t>> snapshots = bodies_of(ThreadComm::DC_PACKET_TYPE_SNAPSHOT);
  ASSERT_EQ(snapshots.size(), 1U);
  EXPECT_EQ(body_value<int32_t>(snapshots[0], 20), 1000);
  EXPECT_EQ(snapshots[0][24 + 4000 + 999 * 4], 64);   // row 1's last sample, from its 32nd fetch
  EXPECT_EQ(snapshots[0][24 + 4000 + 1000 * 4], 65);  // row 2's first fetch: row 1 stayed in its room

  // A refusal leaves a log line, no queued command and an inactive snapshot.
  for (const int length : {0, -5}) {
    log_lines();
    snapshot(*driver, 0, length);
    EXPECT_TRUE(logged("snapshot of length " + std::to_string(length) + " refused"));
    EXPECT_TRUE(driver->connector(0).commands.empty());
    EXPECT_EQ(driver->connector(0).snapshot.state, TK_SNAPSHOT_INACTIVE);
  }
}

TEST_F(TessikConnSnapshotTest, ASecondSnapshotWaitsForTheFirstToBePosted) {
  auto driver = first_running(kTkModeRowBus);
  snapshot(*driver, 0, 20);
  // Sent before any answer to the first. Had it replaced the first, the fetches would start in
  // section 2, at offset 2048.
  snapshot(*driver, 2, 40);
  const std::vector<Fetch> first = fetch_row_bus_snapshot(*driver);
  // Twenty samples fit one chunk, so there is one fetch for each of the six channels.
  EXPECT_EQ(first.size(), 6U);
  EXPECT_EQ(first.back().offset, 0);
  // The answer that posted the first started the second.
  EXPECT_EQ(driver->connector(0).snapshot.state, TK_SNAPSHOT_ACTIVE);
  EXPECT_EQ(driver->connector(0).snapshot.section, 2);
  EXPECT_EQ(driver->connector(0).snapshot.length, 40);
}

// A connector without rows still takes part: it takes the snapshot and sends one fetch, and the
// answer to that fetch finishes it.
TEST_F(TessikConnSnapshotTest, AConnectorWithoutRowsIsDoneAfterItsFirstAnswer) {
  auto driver = first_running(kTkModeRowBus);
  Access::set_state(*driver, 1, TK_STATE_RUNNING);  // #1B has no planter row
  snapshot(*driver, 0, 40);
  EXPECT_EQ(driver->connector(1).snapshot.state, TK_SNAPSHOT_ACTIVE);
  const std::vector<TkCommand> commands = ask(*driver, 1, kTkSnapQuietSlot);
  ASSERT_TRUE(
      std::any_of(commands.begin(), commands.end(), [](const TkCommand& c) { return c[0] == TK_CMD_TAKE_SNAPSHOT; }));
  answer(*driver, 1, {});
  const std::vector<TkCommand> fetch = ask(*driver, 1, kTkSnapQuietSlot);
  ASSERT_EQ(fetch.back()[0], TK_CMD_GET_SNAPSHOT);
  answer(*driver, 1, std::vector<uint8_t>(128, 9));
  // Done differs from inactive: this connector has finished, but the packet they share waits for
  // #1A.
  EXPECT_EQ(driver->connector(1).snapshot.state, TK_SNAPSHOT_DONE);
  EXPECT_TRUE(bodies_of(ThreadComm::DC_PACKET_TYPE_SNAPSHOT).empty());  // #1A still fetching
}

TEST_F(TessikConnSnapshotTest, GatewayFetchesHalvesAndRepeatsALostFetchAfterThreeSeconds) {
  auto driver = first_running(kTkModeGateway);
  snapshot(*driver, 0, 40);
  TkConnector& first = Access::connector(*driver, 0);
  // Behind the gateway the take command becomes a packet at once instead of an entry in the
  // command queue.
  ASSERT_EQ(first.packets.size(), 1U);
  EXPECT_EQ(incab_pgn(incab_id(first.packets.front())), INCAB_PGN_485_TK_TAKE_SNAPSHOT);
  // Emptied so that the counts below cover fetch packets alone.
  first.packets.clear();

  Access::gateway_snapshot_fetch(*driver, 0);
  ASSERT_EQ(first.packets.size(), 1U);
  const TkPacket fetch = first.packets.front();
  EXPECT_EQ(incab_pgn(incab_id(fetch)), INCAB_PGN_485_TK_GET_SNAPSHOT);
  EXPECT_EQ(incab_src_addr(incab_id(fetch)), tk_address(0));
  EXPECT_EQ(incab_data(fetch).size(), 4U);
  // Channel 3 starts at byte 3 * 8192 * 4 = 98304, or 0x18000, sent low byte first: 0x00, then
  // 0x80.
  EXPECT_EQ(incab_data(fetch)[0], 3 * 8192 * 4 % 256);
  EXPECT_EQ(incab_data(fetch)[1], (3 * 8192 * 4) >> 8 & 0xFF);
  // One microsecond short of three seconds the fetch still counts as outstanding; at exactly three
  // seconds it is sent again.
  clock.advance_us(2'999'999);
  Access::gateway_snapshot_fetch(*driver, 0);
  EXPECT_EQ(first.packets.size(), 1U);
  clock.advance_us(1);
  log_lines();
  Access::gateway_snapshot_fetch(*driver, 0);
  EXPECT_TRUE(logged("tessik_conn Snapshot get timed out, resending"));
  // The first packet was never taken from the queue, so the repeat makes two.
  EXPECT_EQ(first.packets.size(), 2U);

  const std::vector<uint8_t> half_a(64, 0xA1);
  const std::vector<uint8_t> half_b(64, 0xB2);
  // A half must have exactly 64 bytes. This one is logged and leaves the fetch outstanding.
  Access::snapshot_data(*driver, 0, std::vector<uint8_t>(63, 1), 0);
  EXPECT_TRUE(logged("TK #1A: did not correct data len for SEND_SNAPSHOT"));
  // The halves may come in either order. The second one alone does not move the offset; once the
  // first arrives too, the next chunk starts at 40 - 32 = 8.
  Access::snapshot_data(*driver, 0, half_b, 1);
  EXPECT_EQ(first.snapshot.offset, 0);  // only half of the chunk
  EXPECT_TRUE(first.snapshot.fetch_outstanding);
  Access::snapshot_data(*driver, 0, half_a, 0);
  EXPECT_EQ(first.snapshot.offset, 8);
  EXPECT_FALSE(first.snapshot.fetch_outstanding);
  // Each round completes one chunk. Six channels with two chunks make 12, and one is already in.
  for (int channel = 0; channel < 11; ++channel) {
    Access::snapshot_data(*driver, 0, half_a, 0);
    Access::snapshot_data(*driver, 0, half_b, 1);
  }
  const std::vector<std::vector<uint8_t>> snapshots = bodies_of(ThreadComm::DC_PACKET_TYPE_SNAPSHOT);
  ASSERT_EQ(snapshots.size(), 1U);
  // Row 0's chunks at samples 0 and 8: each half A, then half B 64 bytes on.
  const std::size_t row0 = 24;
  // The second chunk starts at sample 8, byte 32, and overwrites the first from there. Its halves
  // cover bytes 32 to 95 and 96 to 159, so byte 160, just past sample 39, stays zero.
  EXPECT_EQ(snapshots[0][row0], 0xA1);
  EXPECT_EQ(snapshots[0][row0 + 32 + 63], 0xA1);
  EXPECT_EQ(snapshots[0][row0 + 32 + 64], 0xB2);
  EXPECT_EQ(snapshots[0][row0 + 32 + 127], 0xB2);
  EXPECT_EQ(snapshots[0][row0 + 160], 0);

  log_lines();
  // With the packet posted no snapshot is under way, so a late half is only logged.
  Access::snapshot_data(*driver, 0, half_a, 0);
  EXPECT_TRUE(logged("Error, invalid snapshot state 0, TK #1A"));
}

// Row-bus answer with the data-3 block alone.
void tk_snap_answer_data3(TessikConn& driver, int index, const std::vector<uint8_t>& data3) {
  rs485_periph& periph = TkDriverTestAccess::connector(driver, index).periph;
  // Zeroing also clears the special response code in byte 2 and the data-2 length in byte 22, so
  // the data-3 block starts right behind the header.
  periph.response.fill(0);
  periph.response[23] = static_cast<uint8_t>(data3.size());
  std::copy(data3.begin(), data3.end(), periph.response.begin() + kRs485ResponseHeaderSize);
  TkDriverTestAccess::hooks(driver).on_response(periph);
}

// Entries have four bytes. The count is the number of whole entries, six at most, so three stray
// bytes give none.
TEST_F(TessikConnSnapshotTest, LiveSeedAnswersFillSixEntriesAtMostAndNameTheMarkersRow) {
  struct Case {
    std::vector<uint8_t> data;
    int count;
    // Bytes 20 to 23 of the packet: the first entry.
    std::array<uint8_t, 4> first;
  };
  // The last two bytes of an entry form a value, low byte first: 00 F0 is 0xF000, the lowest
  // marker, and FF EF is 0xEFFF, just below it.
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8}, 2, {1, 2, 3, 4}},
      {{9, 9, 9}, 0, {0, 0, 0, 0}},
      // A marker naming channel 4 names planter row 1 instead.
      {{7, 4, 0x00, 0xF0, 1, 1, 1, 1}, 2, {7, 1, 0x00, 0xF0}},
      // Channel 16 is no channel; a value below 0xF000 is no marker.
      {{7, 16, 0x00, 0xF0}, 1, {7, 16, 0x00, 0xF0}},
      {{7, 4, 0xFF, 0xEF}, 1, {7, 4, 0xFF, 0xEF}},
      // 32 bytes: the first six entries.
      {std::vector<uint8_t>(32, 0x11), 6, {0x11, 0x11, 0x11, 0x11}},
  };
  auto driver = first_running(kTkModeRowBus);
  ThreadComm::comm_in_tk_start_live_seed_data_cmd start(2, 9);  // #1A channel 5
  driver->handle_command(start);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.size());
    // Each case asks again, because an answer is read against the request that stands in the
    // peripheral.
    const std::vector<TkCommand> commands = ask(*driver, 0, kTkSnapQuietSlot);
    ASSERT_TRUE(std::find(commands.begin(), commands.end(), TkCommand{TK_CMD_GET_LIVE_SEED, 5, 9, 0, 0}) !=
                commands.end());
    // The packet must carry the time the answer was received, not the time it was handled.
    Access::connector(*driver, 0).periph.receive_time_us = 4242;
    tk_snap_answer_data3(*driver, 0, c.data);
    const std::vector<std::vector<uint8_t>> bodies = bodies_of(ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA);
    posted_bodies_.clear();
    ASSERT_EQ(bodies.size(), 1U);
    const auto packet = packet_of<ThreadComm::DcTkLiveSeedDataPacket>(bodies[0]);
    EXPECT_EQ(packet.header.time, 4242);
    EXPECT_EQ(packet.count, c.count);
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), packet.entries[0]));
    // Of the eight entries sent, the sixth is filled to its last byte and the other two are
    // dropped.
    if (c.count == 6) {
      EXPECT_EQ(packet.entries[5][3], 0x11);
    }
  }
}

TEST_F(TessikConnSnapshotTest, ALiveSeedAnswerBeyondTheResponsePostsNoEntries) {
  auto driver = first_running(kTkModeRowBus);
  ThreadComm::comm_in_tk_start_live_seed_data_cmd start(2, 9);
  driver->handle_command(start);
  ask(*driver, 0, kTkSnapQuietSlot);
  // A data-2 block of 250 bytes leaves no room for the data-3 block.
  rs485_periph& periph = Access::connector(*driver, 0).periph;
  periph.response.fill(0xF7);
  // The fill value 0xF7 is 247, itself a special response code, so this byte is cleared to make it
  // an ordinary answer.
  periph.response[2] = 0;
  periph.response[22] = 250;
  periph.response[23] = 40;
  Access::hooks(*driver).on_response(periph);
  const std::vector<std::vector<uint8_t>> bodies = bodies_of(ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA);
  // The packet is still posted, but empty.
  ASSERT_EQ(bodies.size(), 1U);
  EXPECT_EQ(packet_of<ThreadComm::DcTkLiveSeedDataPacket>(bodies[0]).count, 0);
}

TEST_F(TessikConnSnapshotTest, LiveSeedPeripheralPartsFillTheBufferWithinItsBound) {
  auto driver = first_running(kTkModeGateway);
  // The first byte numbers the message: 0 brings the counts, 1 to 3 bring the entries. Counts are
  // in bytes, four to an entry, so 4 * 15 + 3 = 63 gives 15 entries.
  std::vector<uint8_t> counts(17, 0);
  for (int channel = 0; channel < 16; ++channel)
    counts[static_cast<std::size_t>(1 + channel)] = static_cast<uint8_t>(4 * channel + 3);
  struct Case {
    // Length of the whole message, with its number byte. Each part starts on an entry boundary: 64
    // bytes carry 63 of data, yet part 2 lands at 32 + 64 = 96 and byte 95 stays zero.
    std::size_t part_length;
    // Where part 2's first byte lands, the byte before it and the buffer's last byte.
    std::size_t part2_at;
    uint8_t before_part2;
    uint8_t last;
  };
  // Parts of 49 bytes fill the 36 entries exactly; longer parts are cut at the end.
  const Case cases[] = {{49, 80, 1, 3}, {64, 96, 0, 3}, {20, 52, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part_length);
    posted_bodies_.clear();
    // Bytes of the previous set must not survive: the 64-byte case leaves a 3 in the last byte,
    // where the 20-byte case expects 0.
    Access::ls_periph_data(*driver, counts);
    for (uint8_t part = 1; part <= 3; ++part) {
      // Filled with the part number, so each byte of the buffer tells which part wrote it.
      std::vector<uint8_t> data(c.part_length, part);
      data[0] = part;
      Access::ls_periph_data(*driver, data);
      // The packet goes out with the third part, not before.
      if (part < 3) {
        EXPECT_TRUE(bodies_of(ThreadComm::DC_PACKET_TYPE_LS_LIVE_SEED).empty());
      }
    }
    const std::vector<std::vector<uint8_t>> bodies = bodies_of(ThreadComm::DC_PACKET_TYPE_LS_LIVE_SEED);
    ASSERT_EQ(bodies.size(), 1U);
    const auto packet = packet_of<ThreadComm::DcLsLiveSeedPacket>(bodies[0]);
    EXPECT_EQ(packet.row_counts[0], 0);
    EXPECT_EQ(packet.row_counts[15], 15);
    EXPECT_EQ(bodies[0][32], 1);
    EXPECT_EQ(bodies[0][c.part2_at], 2);
    EXPECT_EQ(bodies[0][c.part2_at - 1], c.before_part2);
    EXPECT_EQ(bodies[0][175], c.last);
    // Nothing beyond the buffer was written: the driver's next fields are intact.
    EXPECT_FALSE(Access::row_load(*driver, 0).calibrated);
    EXPECT_EQ(Access::row_load(*driver, 0).zero_offset, 0);
  }

  struct Bad {
    std::vector<uint8_t> data;
    const char* line;
  };
  // An empty message, one a byte short of the number and 16 counts, and a part number above 3.
  const Bad bad[] = {
      {{}, "did not receive enough data for live seeds"},
      {std::vector<uint8_t>(16, 0), "did not receive enough data for live seeds"},
      {{4, 1, 2}, "process_ls_data: packet_number out of range"},
  };
  for (const Bad& b : bad) {
    log_lines();
    Access::ls_periph_data(*driver, b.data);
    EXPECT_TRUE(logged(b.line)) << b.data.size();
  }
}

TEST_F(TessikConnSnapshotTest, LiveSeedPeripheralDumpStopsAtTheBuffersLastEntry) {
  ScopedOption dump(opt::d_ls, 1);
  auto driver = first_running(kTkModeGateway);
  std::vector<uint8_t> counts(17, 0);
  // Channel 0 announces 30 entries and channel 1 ten. With 36 held, channel 1 can show entries 0
  // to 5 before the dump has to stop.
  counts[1] = 4 * 30;
  counts[2] = 4 * 10;  // 40 entries announced, 36 held
  Access::ls_periph_data(*driver, counts);
  std::vector<uint8_t> part(49, 0);
  // Bytes 3 and 4 are the value of the part's first entry: 0xF312 is above 0xF000, so the dump
  // prints it with a star instead of an index.
  part[3] = 0x12;
  part[4] = 0xF3;  // a marker as the first entry
  for (uint8_t number = 1; number <= 3; ++number) {
    part[0] = number;
    Access::ls_periph_data(*driver, part);
  }
  const std::vector<std::string> lines = log_lines();
  const auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("LS: live seeds from InCab:"));
  EXPECT_TRUE(has("LS: live[0][*]: 15, 0, 0"));
  EXPECT_TRUE(has("LS: live[1][5]: 0, 0, 0"));
  EXPECT_FALSE(has("LS: live[1][6]"));
  EXPECT_TRUE(has("tk_ls_dump_live_seed(): WARNING, VERY BAD!! indexing beyond array!!!"));
}

TEST_F(TessikConnSnapshotTest, SeedTransitionsOfChannelsWithRowsArePostedInChannelOrder) {
  auto driver = first_running(kTkModeRowBus);
  std::vector<uint8_t> report(20, 0);
  report[0] = 0x10;  // channel 4 stopped (kind 2)
  report[2] = 0x19;  // channels 0 (no row), 3 and 4
  for (int channel = 0; channel < 16; ++channel)
    report[static_cast<std::size_t>(4 + channel)] = static_cast<uint8_t>(100 + channel);
  // The report is told apart by the command in the request buffer, not by its own content, so that
  // command is put there before the answer is delivered.
  const auto deliver = [&](const std::vector<uint8_t>& data) {
    TkConnector& first = Access::connector(*driver, 0);
    std::fill(first.periph.request.begin(), first.periph.request.end(), uint8_t{0});
    first.periph.request[kRs485CommandOffset] = TK_CMD_REPORT_SEED_TRANSITIONS;
    tk_snap_answer_data3(*driver, 0, data);
  };
  deliver(report);
  std::vector<std::vector<uint8_t>> bodies = bodies_of(ThreadComm::DC_PACKET_TYPE_TK_SEED_TRANSITIONS);
  ASSERT_EQ(bodies.size(), 1U);
  const auto packet = packet_of<ThreadComm::DcTkSeedTransitionsPacket>(bodies[0]);
  // An entry is kind, planter row and the channel's byte. Channel 0 is skipped without a gap, so
  // channel 3 comes first as row 0 with 103, and kind 0 marks the unused entry after the last.
  EXPECT_EQ(packet.entries[0][0], 1);
  EXPECT_EQ(packet.entries[0][1], 0);
  EXPECT_EQ(packet.entries[0][2], 103);
  EXPECT_EQ(packet.entries[1][0], 2);
  EXPECT_EQ(packet.entries[1][1], 1);
  EXPECT_EQ(packet.entries[1][2], 104);
  EXPECT_EQ(packet.entries[2][0], 0);

  posted_bodies_.clear();
  report[2] = 0x01;  // only channel 0, which has no row
  deliver(report);
  report[2] = 0;
  deliver(report);
  EXPECT_TRUE(bodies_of(ThreadComm::DC_PACKET_TYPE_TK_SEED_TRANSITIONS).empty());
  log_lines();
  // One byte short of the 20 needed. The whole report is dropped, though its channel bits are
  // present and set.
  deliver(std::vector<uint8_t>(19, 0xFF));
  EXPECT_TRUE(logged("did not receive enough data for InCabDataTkReportSeedTransitions"));
  EXPECT_TRUE(bodies_of(ThreadComm::DC_PACKET_TYPE_TK_SEED_TRANSITIONS).empty());
}

}  // namespace
