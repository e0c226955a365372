// The simulated SRMs' live seed, read through the display's live-seed
// collector: its start and stop frames go to the chain, the modules'
// live-seed messages come back to it and its display packets say what a
// row's strip gets.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/live_seed_collector.h"
#include "comm/link/link_test_support.h"
#include "comm/sim/sim_srm_chain.h"
#include "config_manager/module_row_map.h"
#include "packets/dc_live_seed_packets.h"
#include "sim_packets.h"
#include "support/manual_clock.h"

namespace {

using link_test::KeptDcPackets;

constexpr uint32_t kSrmLiveSeedKey = 0xA4;
constexpr uint32_t kSrmLiveGpsTimeKey = 0xF2A7;
constexpr int kSrmLiveRows = 4;
constexpr int kSrmLiveFirstRowAddress = 33;
constexpr uint64_t kSrmLiveRecordUs = 200'000;

// One decoded display entry: the seed's time (half ms), characterization
// and percent of the nominal seed time.
struct SrmLiveEntry {
  unsigned half_ms;
  unsigned characterization;
  unsigned percent;
  bool operator==(const SrmLiveEntry&) const = default;
};

struct SrmLiveShown {
  int marker_row = -1;
  unsigned nominal_distance_x4 = 0;
  std::vector<SrmLiveEntry> seeds;
};

veltrin::protobuf::RowSeedData_RowSeedDataDetails srm_live_row(uint32_t seeds, uint32_t skips = 0,
                                                               uint32_t doubles = 0) {
  veltrin::protobuf::RowSeedData_RowSeedDataDetails row;
  row.set_new_seeds(seeds);
  row.set_skips(skips);
  row.set_doubles(doubles);
  row.set_new_seed_time_msec(200);
  return row;
}

class SrmSimLiveSeedTest : public testing::Test {
 protected:
  SrmSimLiveSeedTest() {
    KeptDcPackets::clear();
    row_map.first_module = true;
    row_map.row_count = kSrmLiveRows;
    row_map.rows_valid = true;
    row_map.modules_valid = true;
    // The head module, then one module per row.
    for (int m = 0; m <= kSrmLiveRows; ++m) chain.add(static_cast<uint64_t>(m), Comm::FirmwareVersion{});
  }
  ~SrmSimLiveSeedTest() override { KeptDcPackets::clear(); }

  Comm::SrmSimPeriph& module_of_row(int row) { return chain.module(static_cast<std::size_t>(row + 1)); }

  // One 10 ms step at now: the collector's control frame to the chain,
  // the chain's live-seed messages to the collector by their source's row.
  void step(uint64_t now) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> frame{};
    const int length = collector.next_frame(static_cast<int64_t>(now), frame);
    if (length > 0) chain.receive(std::span<const uint8_t>(frame.data(), static_cast<std::size_t>(length)));
    Comm::SimPacket packet{};
    while (chain.next_packet(now, packet)) {
      const uint32_t id = Comm::incab_id(packet);
      if (Comm::can_key(id) != kSrmLiveSeedKey) continue;
      const int row = Comm::incab_src_addr(id) - kSrmLiveFirstRowAddress;
      ++messages_of_row[row];
      collector.on_live_seed(static_cast<int64_t>(now), row, Comm::incab_data(packet));
    }
  }
  void run(uint64_t from, uint64_t to) {
    for (uint64_t now = from; now < to; now += 10'000) step(now);
  }

  // What the posted display packets show, from the first.
  SrmLiveShown shown(std::size_t first = 0) const {
    SrmLiveShown out;
    for (std::size_t p = first; p < KeptDcPackets::posted.size(); ++p) {
      ThreadComm::DcLiveSeedDataPacket packet{};
      EXPECT_EQ(KeptDcPackets::posted[p].size(), sizeof packet);
      std::memcpy(&packet, KeptDcPackets::posted[p].data(), sizeof packet);
      out.nominal_distance_x4 = packet.nominal_distance_x4;
      for (unsigned i = 0; i < packet.count && i < std::size(packet.entries); ++i) {
        const auto& entry = packet.entries[i];
        if (entry.word1 == ThreadComm::kLiveSeedMarkerWord) {
          out.marker_row = entry.word0 >> 8;
          continue;
        }
        out.seeds.push_back({entry.word0, static_cast<unsigned>(entry.word1 >> 12), entry.word1 & 0xFFFu});
      }
    }
    return out;
  }

  ManualClock clock{0};
  ThreadComm::ModuleRowMap row_map;
  Comm::DcPoster poster{KeptDcPackets::inbox()};
  Comm::LiveSeedCollector collector{row_map, poster, clock};
  Comm::SimSrmChain chain;
  std::map<int, int> messages_of_row;
};

TEST_F(SrmSimLiveSeedTest, AStartForRowThreeGivesItsRecordedSeedsEachSecondAndNoneAfterTheStop) {
  // Every row records seeds every 200 ms, row 3 three a record (15 a
  // second), the others six; the plan's seeds are 60 ms apart at 7.33 ft/s.
  for (uint64_t t = 0; t < 10'000'000; t += kSrmLiveRecordUs) {
    for (int row = 0; row < kSrmLiveRows; ++row) {
      module_of_row(row).set_nominal_seed_time_ms(60);
      module_of_row(row).queue_seed_data(t, static_cast<uint32_t>(t / kSrmLiveRecordUs),
                                         srm_live_row(row == 3 ? 3 : 6));
    }
  }
  chain.receive(sim_test::display_message(kSrmLiveGpsTimeKey, 0xFF, {0xDD, 0x02, 0, 0, 0, 0, 0, 0}));
  run(0, 1'000'000);
  EXPECT_TRUE(KeptDcPackets::posted.empty()) << "no live seed before the start";

  collector.start(1'000'000, {3, 0x42, Comm::LiveSeedMode::kDisplay});
  std::size_t first = 0;
  for (uint64_t second = 1; second < 5; ++second) {
    run(second * 1'000'000, (second + 1) * 1'000'000);
    const SrmLiveShown now = shown(first);
    first = KeptDcPackets::posted.size();
    SCOPED_TRACE(second);
    if (second == 1) {
      EXPECT_EQ(now.marker_row, 3);
    }
    EXPECT_EQ(now.seeds, std::vector<SrmLiveEntry>(15, SrmLiveEntry{120, 1, 100}));
    // 60 ms at 7.33 ft/s: 5.3 in.
    EXPECT_EQ(now.nominal_distance_x4, 21u);
  }
  EXPECT_EQ(messages_of_row.size(), 1u) << "only row 3's module answers";
  EXPECT_EQ(messages_of_row[3], 4 * 5);

  collector.stop(5'000'000, Comm::LiveSeedMode::kDisplay);
  run(5'000'000, 10'000'000);
  EXPECT_EQ(messages_of_row[3], 4 * 5) << "none after the stop";
  EXPECT_EQ(KeptDcPackets::posted.size(), first);
}

TEST_F(SrmSimLiveSeedTest, SeedsAreMarkedAndSpacedAsTheRecordSays) {
  struct Case {
    const char* name;
    uint32_t nominal_ms;
    uint32_t seeds;
    uint32_t skips;
    uint32_t doubles;
    std::vector<SrmLiveEntry> shown;
  };
  const Case cases[] = {
      {"the record's time shared out without a nominal seed time", 0, 4, 0, 0,
       std::vector<SrmLiveEntry>(4, {100, 1, 100})},
      {"a double right behind, a skip two spacings on",
       50,
       4,
       1,
       1,
       {{0, 2, 0}, {200, 3, 200}, {100, 1, 100}, {100, 1, 100}}},
      {"counts held to the seeds", 50, 1, 3, 3, {{0, 2, 0}}},
      {"no seeds, no entries", 50, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptDcPackets::clear();
    Comm::SimSrmChain fresh;
    for (int m = 0; m <= kSrmLiveRows; ++m) fresh.add(static_cast<uint64_t>(m), Comm::FirmwareVersion{});
    std::swap(chain, fresh);
    module_of_row(3).set_nominal_seed_time_ms(c.nominal_ms);
    module_of_row(3).queue_seed_data(100'000, 1, srm_live_row(c.seeds, c.skips, c.doubles));
    collector.start(0, {3, 1, Comm::LiveSeedMode::kDisplay});
    run(0, 1'000'000);
    EXPECT_EQ(shown().seeds, c.shown);
    collector.stop(1'000'000, Comm::LiveSeedMode::kDisplay);
    run(1'000'000, 1'100'000);
  }
}

// The module's answers to a short control message, a repeated start, a
// stop while a message is due and a reset.
TEST_F(SrmSimLiveSeedTest, AStopOrAResetEndsItAndAShortControlIsIgnored) {
  Comm::SrmSimPeriph& module = module_of_row(3);
  const uint8_t address = module.address();
  for (uint64_t t = 100'000; t < 3'000'000; t += kSrmLiveRecordUs) module.queue_seed_data(t, 1, srm_live_row(3));
  const auto control = [&](std::vector<uint8_t> data) {
    module.receive(sim_test::display_message(0xB2, address, std::move(data)), true);
  };
  const auto live_messages = [&](uint64_t from, uint64_t to) {
    int count = 0;
    for (uint64_t now = from; now < to; now += 10'000) {
      while (const auto packet = sim_test::next_of(module, now)) {
        if (Comm::can_key(Comm::incab_id(*packet)) == kSrmLiveSeedKey) ++count;
      }
    }
    return count;
  };
  control({0});
  EXPECT_EQ(live_messages(0, 500'000), 0) << "one data byte is no start";
  control({0, 1});
  control({0, 1});
  EXPECT_EQ(live_messages(500'000, 1'000'000), 2) << "a repeated start is one start";
  // Stopped while the message of the record at 0.9 s is on its way: it is not sent.
  control({0, 0});
  EXPECT_EQ(live_messages(1'000'000, 2'000'000), 0);
  control({0, 1});
  EXPECT_EQ(live_messages(2'000'000, 2'400'000), 1);
  module.receive(sim_test::display_message(0xBE, address), true);
  // Reset while the message of the record at 2.3 s is on its way.
  EXPECT_EQ(live_messages(2'400'000, 3'000'000), 0) << "a reset module sends no live seed";
}

}  // namespace
