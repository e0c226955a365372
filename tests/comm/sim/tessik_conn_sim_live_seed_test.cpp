// The simulated Tessik Connector's live seed: what a start for one channel,
// the seed records that follow and the stop make it send.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/firmware/image_layout.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace {

using sim_test::data_of;
using sim_test::next_of;

// Drives one simulated connector by queueing commands and timed records, then reads back what
// falls due by a given time. A start opens the live seed for a channel; the first record due after
// it sends a marker entry with the start's sequence number, then one entry for each seed of that
// channel's row. The helpers pack the commands and unpack the entries, so the tests can compare
// whole lists of plain values.
constexpr uint16_t kLiveTestStart = 0x84;
constexpr uint16_t kLiveTestStop = 0x85;
constexpr uint16_t kLiveTestData = 0x86;
constexpr uint8_t kLiveTestConnector = 1;

// A command to connector target (15: all) and channel, as the gateway carries it.
std::vector<uint8_t> live_test_command(uint16_t command, int target, int channel, std::vector<uint8_t> data = {}) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data.size() + (data.empty() ? 0 : 2), 0);
  packet[1] = static_cast<uint8_t>(data.size());
  // Target and channel share the byte above the command: connector 1, channel 3 and command 0x84
  // give 0x10130084.
  Comm::set_incab_id(packet, 0x10000000u | static_cast<uint32_t>(target << 4 | channel) << 16 | command);
  std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
  return packet;
}

// A seed record of this connector: each of rows 16 to 19 with its counts.
veltrin::protobuf::RowSeedData live_test_seeds(uint32_t new_seeds, uint32_t skips, uint32_t doubles) {
  veltrin::protobuf::RowSeedData record;
  record.set_source_index(kLiveTestConnector);
  for (int row = 16; row < 20; ++row) {
    auto& detail = *record.add_row();
    detail.set_planter_row(row);
    // Rows 16 to 18 get one seed more than row 19, so entries taken from the wrong row show up as
    // a wrong count.
    detail.set_new_seeds(row == 19 ? new_seeds : new_seeds + 1);
    detail.set_skips(skips);
    detail.set_doubles(doubles);
  }
  return record;
}

// A seed's distance from the one before it, in half milliseconds and again in hundredths of a
// second: 60 ms is 120 and 6. Kind 1 is a plain seed, 2 a double and 3 a skip. Kind 0xF is the
// marker, whose first field holds the sequence number and, from bit 8, the channel.
struct LiveEntry {
  unsigned half_ms;
  unsigned kind;
  unsigned spacing_cs;
  bool operator==(const LiveEntry&) const = default;
};

// Every live seed entry the connector sends up to time now.
std::vector<LiveEntry> live_entries(Comm::TessikConnSimPeriph& connector, uint64_t now) {
  std::vector<LiveEntry> out;
  while (const auto packet = next_of(connector, now)) {
    // The connector's other messages are read and dropped, so that they don't hold up the entries
    // behind them.
    if ((Comm::incab_id(*packet) & 0xFFFF) != kLiveTestData) continue;
    const std::vector<uint8_t> data = data_of(*packet);
    EXPECT_EQ(data.size() % 4, 0u);
    EXPECT_LE(data.size(), 24u);
    for (std::size_t at = 0; at + 4 <= data.size(); at += 4) {
      const unsigned first = data[at] | data[at + 1] << 8;
      // Both words come low byte first, and the kind is the top four bits of the second: bytes 78
      // 00 06 10 are {120, 1, 6}.
      const unsigned code = data[at + 2] | data[at + 3] << 8;
      out.push_back({first, code >> 12, code & 0xFFF});
    }
  }
  return out;
}

// The order of the members matters: the version needs the directory's path and the connector needs
// the version. The image file is written before load() reads it. Channels 0 to 3 then serve rows
// 16 to 19.
struct LiveFixture {
  LiveFixture() {
    sim_test::write_sim_image(dir.file("tk.hex"), Comm::kTkImageLayout, 6, 2, 9);
    version.load();
    for (int channel = 0; channel < 4; ++channel) connector.set_channel(channel, static_cast<uint8_t>(16 + channel), false);
  }
  TempDir dir;
  Comm::SimImageVersion version = Comm::tk_sim_image_version(dir.path());
  Comm::TessikConnSimPeriph connector{kLiveTestConnector, version};
};

TEST(TessikConnSimLiveSeedTest, AStartForAChannelGivesItsRowsSeedsUntilTheStop) {
  LiveFixture f;
  veltrin::protobuf::SystemLocationData location;
  location.set_planter_nominal_spacing(60);  // ms between seeds
  f.connector.queue_new_seeds(0, location);
  // Channel 3 serves row 19; sequence 7.
  f.connector.handle_packet(live_test_command(kLiveTestStart, kLiveTestConnector, 3, {7}));
  f.connector.queue_seed_data(1000, live_test_seeds(3, 0, 0));
  const std::vector<LiveEntry> first = {{7 | 3 << 8, 0xF, 0}, {120, 1, 6}, {120, 1, 6}, {120, 1, 6}};
  EXPECT_EQ(live_entries(f.connector, 2000), first);
  // Seven seeds of the next record: one more than a packet holds.
  f.connector.queue_seed_data(3000, live_test_seeds(7, 0, 0));
  EXPECT_EQ(live_entries(f.connector, 4000), std::vector<LiveEntry>(7, LiveEntry{120, 1, 6}));

  f.connector.handle_packet(live_test_command(kLiveTestStop, 15, 15));
  f.connector.queue_seed_data(5000, live_test_seeds(3, 0, 0));
  EXPECT_TRUE(live_entries(f.connector, 6000).empty());
}

// Records are read ahead of their time: what counts is whether the live
// seed runs when a record falls due.
TEST(TessikConnSimLiveSeedTest, ARecordReadBeforeTheStartCountsWhenDueAndNoneDueAfterTheStop) {
  LiveFixture f;
  f.connector.queue_seed_data(5000, live_test_seeds(2, 0, 0));
  f.connector.handle_packet(live_test_command(kLiveTestStart, kLiveTestConnector, 3, {9}));
  // Even the marker waits for the first record that falls due, so the start alone sends no entry.
  EXPECT_TRUE(live_entries(f.connector, 4999).empty());
  // With no nominal spacing the two seeds share the record's 200 ms: 100 ms each, so 200 half
  // milliseconds.
  const std::vector<LiveEntry> due = {{9 | 3 << 8, 0xF, 0}, {200, 1, 10}, {200, 1, 10}};
  EXPECT_EQ(live_entries(f.connector, 5000), due);

  f.connector.queue_seed_data(7000, live_test_seeds(2, 0, 0));
  f.connector.handle_packet(live_test_command(kLiveTestStop, 15, 15));
  EXPECT_TRUE(live_entries(f.connector, 8000).empty());
}

TEST(TessikConnSimLiveSeedTest, SeedsAreMarkedAndSpacedAsTheRecordSays) {
  struct Case {
    const char* name;
    uint32_t nominal_ms;
    uint32_t seeds;
    uint32_t skips;
    uint32_t doubles;
    std::vector<LiveEntry> seeds_sent;
  };
  // Doubles are laid out first, then skips, then plain seeds. In the second case a skip at 50 ms
  // comes after 100 ms, hence 200 and 10. In the third the single seed goes to a double and none
  // is left for a skip.
  const Case cases[] = {
      {"the record's time shared out without a nominal spacing", 0, 4, 0, 0, std::vector<LiveEntry>(4, {100, 1, 5})},
      {"a double right behind, a skip two spacings on", 50, 3, 1, 1, {{0, 2, 0}, {200, 3, 10}, {100, 1, 5}}},
      {"counts held to the seeds", 50, 1, 3, 3, {{0, 2, 0}}},
      {"no seeds, no entries", 50, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveFixture f;
    veltrin::protobuf::SystemLocationData location;
    location.set_planter_nominal_spacing(c.nominal_ms);
    f.connector.queue_new_seeds(0, location);
    f.connector.handle_packet(live_test_command(kLiveTestStart, kLiveTestConnector, 3, {1}));
    f.connector.queue_seed_data(1000, live_test_seeds(c.seeds, c.skips, c.doubles));
    // The marker is expected in each case, even the one without seeds.
    std::vector<LiveEntry> expected = {{1 | 3 << 8, 0xF, 0}};
    expected.insert(expected.end(), c.seeds_sent.begin(), c.seeds_sent.end());
    EXPECT_EQ(live_entries(f.connector, 2000), expected);
  }
}

TEST(TessikConnSimLiveSeedTest, AStartForAnotherConnectorOrCutShortSendsNothing) {
  LiveFixture f;
  f.connector.handle_packet(live_test_command(kLiveTestStart, 2, 3, {7}));
  // This one has the right address but lacks the byte with the sequence number.
  f.connector.handle_packet(live_test_command(kLiveTestStart, kLiveTestConnector, 3, {}));
  f.connector.queue_seed_data(1000, live_test_seeds(3, 0, 0));
  EXPECT_TRUE(live_entries(f.connector, 2000).empty());
}

}  // namespace
