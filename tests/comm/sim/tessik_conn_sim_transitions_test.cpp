// The simulated Tessik Connector's seed transitions: the starts and stops
// of seeding of its rows' records, reported only while asked for.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/firmware/image_layout.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/temp_dir.h"

namespace {

// These three values sit in the low 16 bits of a packet id, and the test picks the reports out of
// the connector's other traffic by those bits.
constexpr uint16_t kTransitionsStart = 0x98;
constexpr uint16_t kTransitionsStop = 0x99;
constexpr uint16_t kTransitionsReport = 0x9A;
constexpr uint8_t kTransitionsConnector = 2;

std::vector<uint8_t> transitions_command(uint16_t command, int target) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength, 0);
  // The target lands in bits 20 and up, because it is shifted by 4 and then by 16. Target 2 with
  // command 0x98 gives 0x10200098, and target 15 with 0x99 gives 0x10F00099.
  Comm::set_incab_id(packet, 0x10000000u | static_cast<uint32_t>(target << 4) << 16 | command);
  return packet;
}

// A record of rows 16 to 19 (channels 0 to 3) with these new seeds.
veltrin::protobuf::RowSeedData transitions_record(const std::array<uint32_t, 4>& seeds) {
  veltrin::protobuf::RowSeedData record;
  for (int channel = 0; channel < 4; ++channel) {
    auto& row = *record.add_row();
    row.set_planter_row(16 + channel);
    row.set_new_seeds(seeds[static_cast<std::size_t>(channel)]);
  }
  return record;
}

// The report's bytes: kinds (bit set: a start), channels, a stamp per channel.
std::vector<uint8_t> transitions_bytes(uint16_t starts, uint16_t channels, const std::vector<std::pair<int, uint8_t>>& stamps) {
  // Both masks go low byte first, and channel n has its stamp at byte 4 + n. Starts 0x2 with
  // channels 0x6 says that channel 1 started and channel 2 stopped; channels without a stamp stay
  // 0.
  std::vector<uint8_t> bytes(20, 0);
  bytes[0] = static_cast<uint8_t>(starts);
  bytes[1] = static_cast<uint8_t>(starts >> 8);
  bytes[2] = static_cast<uint8_t>(channels);
  bytes[3] = static_cast<uint8_t>(channels >> 8);
  for (const auto& [channel, stamp] : stamps) bytes[4 + static_cast<std::size_t>(channel)] = stamp;
  return bytes;
}

// Seeds, time and expected reports count only for kRecord; the other two kinds just send a
// command.
struct Step {
  enum Kind { kRecord, kAsk, kStopAsking } kind;
  uint64_t time_us = 0;
  std::array<uint32_t, 4> seeds{};
  std::vector<std::vector<uint8_t>> reports{};
};

TEST(TessikConnSimTransitionsTest, EachRowsStartAndStopOfSeedingIsReportedWhileAsked) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // A stamp is the record's time divided by 16 ms, so 320'000 us gives 20 and 480'000 us gives 30.
  // The last case also shows that changes are followed while nobody asks: channel 0 starts
  // unreported, so its zero after the new ask is a stop.
  const Case cases[] = {
      {"starts and stops in 16 ms stamps, nothing while unchanged",
       {{Step::kAsk},
        {Step::kRecord, 160'000, {0, 0, 0, 0}, {}},
        {Step::kRecord, 320'000, {2, 0, 2, 0}, {transitions_bytes(0x5, 0x5, {{0, 20}, {2, 20}})}},
        {Step::kRecord, 480'000, {2, 3, 0, 0}, {transitions_bytes(0x2, 0x6, {{1, 30}, {2, 30}})}},
        {Step::kRecord, 640'000, {2, 3, 0, 0}, {}}}},
      {"not asked: no report", {{Step::kRecord, 160'000, {1, 1, 1, 1}, {}}}},
      {"no report after the stop, the next change after a new ask",
       {{Step::kAsk},
        {Step::kStopAsking},
        {Step::kRecord, 160'000, {1, 0, 0, 0}, {}},
        {Step::kAsk},
        {Step::kRecord, 320'000, {0, 0, 0, 0}, {transitions_bytes(0x0, 0x1, {{0, 20}})}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    sim_test::write_sim_image(dir.file("tk.hex"), Comm::kTkImageLayout, 6, 2, 9);
    Comm::SimImageVersion version = Comm::tk_sim_image_version(dir.path());
    Comm::TessikConnSimPeriph connector{kTransitionsConnector, version};
    // The rows must match those of transitions_record, or the connector would find no seeds for
    // its channels.
    for (int channel = 0; channel < 4; ++channel) connector.set_channel(channel, static_cast<uint8_t>(16 + channel), false);
    for (const Step& step : c.steps) {
      if (step.kind == Step::kAsk) connector.handle_packet(transitions_command(kTransitionsStart, kTransitionsConnector));
      // The stop goes to target 15 instead of the connector's own 2, and must take effect all the
      // same.
      if (step.kind == Step::kStopAsking) connector.handle_packet(transitions_command(kTransitionsStop, 15));
      if (step.kind != Step::kRecord) continue;
      connector.queue_seed_data(step.time_us, transitions_record(step.seeds));
      std::vector<std::vector<uint8_t>> reports;
      // Takes packets until none is left, so that a surplus report fails the comparison and
      // nothing spills into the next step.
      while (const auto packet = sim_test::next_of(connector, step.time_us + 1000)) {
        if ((Comm::incab_id(*packet) & 0xFFFF) == kTransitionsReport) reports.push_back(sim_test::data_of(*packet));
      }
      EXPECT_EQ(reports, step.reports) << step.time_us;
    }
  }
}

}  // namespace
