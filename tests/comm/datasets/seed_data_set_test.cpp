// The seed data set and its processor: the figures of the row seed data
// event, the sliding windows, the spacing deviation and its override, the
// row-calculation packet and when it is posted, resets, silent rows and
// damaged messages.
#include "comm/datasets/seed_data_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/link/link_test_support.h"
#include "comm/row_bus_events.h"
#include "config_manager/companion_comm.h"
#include "options/options.h"
#include "packets/dc_row_calc_packet.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

using Comm::CountWindow;
using Comm::SrmSeedDataProcessor;
using link_test::KeptDcPackets;
using veltrin::event::RowSeedDataEvent;
using veltrin::protobuf::RowSeedData;

constexpr int kSeedActiveRows = 2;
// One sequence lasts 100 ms. Seed samples come on every second one, which is why a sample stands
// for 200 ms in the figures below.
constexpr int64_t kSeedSequenceUsec = 100'000;

// The defaults make an empty sample. With bit 12 of word 1 clear it also says that the row is not
// planting, so tests that want a planting row have to pass 0x1000.
struct SeedSampleFields {
  uint32_t good = 0, moderate = 0, severe = 0, skips = 0, doubles = 0;
  uint32_t word1_flags = 0;  // bits 10 and up of word 1
};

// Builds the eight bytes of a seed sample. The sequence must be below 60, as sent by the fixture,
// and leaves bits 6 and 7 clear. The counts of word 0 have six bits each and are not masked, so a
// value over 63 would change its neighbour.
std::vector<uint8_t> seed_message(int sequence, const SeedSampleFields& f) {
  const uint32_t w0 = static_cast<uint32_t>(sequence) | f.good << 8 | f.moderate << 14 | f.severe << 20 | f.skips << 26;
  const uint32_t w1 = f.doubles | f.word1_flags;
  std::vector<uint8_t> bytes(8);
  // Both words are written low byte first, whatever the byte order of the machine running the
  // test.
  for (int i = 0; i < 4; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(w0 >> (8 * i));
    bytes[static_cast<std::size_t>(4 + i)] = static_cast<uint8_t>(w1 >> (8 * i));
  }
  return bytes;
}

// The bytes hold the sum of squares before the sum, the reverse of the parameters: three bytes for
// the squares, two for the sum, one for the count. For 100, 2600 and 4 the bytes after the
// sequence are 0x28 0x0A 0x00, 0x64 0x00, 0x04.
std::vector<uint8_t> seed_spacing_message(int sequence, uint32_t sum, uint32_t sum_sq, uint8_t count) {
  return {static_cast<uint8_t>(sequence),
          static_cast<uint8_t>(sum_sq),
          static_cast<uint8_t>(sum_sq >> 8),
          static_cast<uint8_t>(sum_sq >> 16),
          static_cast<uint8_t>(sum),
          static_cast<uint8_t>(sum >> 8),
          count};
}

// Has the length of a spacing message, but the three bytes of the squares hold a fixed marker,
// 0xABCDEF low byte first. The sum field then carries a ready deviation in tenths, so 123 stands
// for 12.3.
std::vector<uint8_t> seed_override_message(int sequence, uint32_t sum) {
  return {static_cast<uint8_t>(sequence), 0xEF, 0xCD, 0xAB, static_cast<uint8_t>(sum),
          static_cast<uint8_t>(sum >> 8), 0};
}

ThreadComm::DcRowCalcPacket seed_row_calc_of(const std::vector<uint8_t>& body) {
  ThreadComm::DcRowCalcPacket packet{};
  // A wrong size fails the test but doesn't stop it, so the copy below is limited to the shorter
  // of the two and the rest of the packet stays zero.
  EXPECT_EQ(body.size(), sizeof packet);
  std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
  return packet;
}

// The first five bytes of a row's entry hold four shares of ten bits, lowest byte first. The index
// counts skips, doubles, moderate and severe in that order; doubles, for example, are bits 10 to
// 19.
uint32_t seed_entry_per_mille(const ThreadComm::DcRowCalcPacket& packet, int row, int which) {
  uint64_t shares = 0;
  for (int i = 0; i < 5; ++i) shares |= uint64_t{packet.entries[row][i]} << (8 * i);
  return bit_field(shares, static_cast<unsigned>(10 * which), 10);
}

// Adds one crop for each window given. The active index is not checked against their number, which
// lets a test point it past the last crop.
veltrin::config::PlanterConfig seed_planter_config(uint32_t rows, const std::vector<uint32_t>& windows,
                                                   uint32_t active) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  for (uint32_t window : windows) config.add_crop()->set_averaging_window_size(window);
  config.set_crop_active_index(active);
  return config;
}

// Runs the whole path: samples go into the data set, the processor turns complete sequences into
// events and packets, and the fixture collects both. Time comes from a manual clock that moves
// just when a test moves it, so stamps and durations can be compared exactly. The tests start with
// 143 as the next sequence.
class SeedDataSetTest : public BusTest {
 protected:
  void SetUp() override {
    KeptDcPackets::clear();
    take_log_lines();
    processor_.configure(seed_planter_config(kSeedActiveRows, {300}, 0));
    retire_silent_rows();
  }
  // The companion flag and the kept packets outlive the fixture, so both are put back for the next
  // test, also when a test stopped early with the flag switched off.
  void TearDown() override {
    KeptDcPackets::clear();
    ThreadComm::set_companion_comm_active(true);
  }

  // Rows 0 and 1 report empty samples until the other 52 rows drop out of
  // the window's accounting, and a block packet has gone out; what that
  // produced is then forgotten. From here on each sequence is processed as
  // soon as its last sample arrives.
  void retire_silent_rows() {
    // With the companion inactive the run-up sequences build no events, so nothing from them
    // reaches the collected events.
    ThreadComm::set_companion_comm_active(false);
    while (next_ < 143) step();
    KeptDcPackets::clear();
    ThreadComm::set_companion_comm_active(true);
  }

  // Sends what the active rows send at the next sequence: seed samples on
  // even sequences, spacing samples on every 5th. Row 0 sends the given
  // ones, the other rows empty ones.
  void step(const SeedSampleFields& seed = {}, std::vector<uint8_t> spacing = {}) {
    // The clock moves before the sending, so now() is still the stamp of the last sequence sent
    // when step returns.
    clock_.advance_us(kSeedSequenceUsec);
    // The messages carry the sequence modulo 60, while events report the absolute number: 144
    // travels as 24.
    const int sequence = next_ % 60;
    for (int row = 0; row < kSeedActiveRows; ++row) {
      // A seed sample passed on an odd sequence would be ignored without notice, as would a
      // spacing sample on one that is not a multiple of 5. Tests therefore call step_to first.
      if (next_ % 2 == 0) set().on_seed_data(now(), row, seed_message(sequence, row == 0 ? seed : SeedSampleFields{}));
      if (next_ % 5 == 0) {
        const std::vector<uint8_t> empty = seed_spacing_message(sequence, 0, 0, 0);
        set().on_sri(now(), row, row == 0 && !spacing.empty() ? spacing : empty);
      }
    }
    // Counted up last, so that messages built from next_ as arguments of step carry the number
    // step then sends.
    ++next_;
  }
  // Steps on to the next sequence of the given kind.
  void step_to(int divisor, int remainder = 0) {
    while (next_ % divisor != remainder) step();
  }
  // Numbers the message for the next step. It has to be used in that very step, with next_ at a
  // multiple of 5.
  std::vector<uint8_t> spacing_at_next(uint32_t sum, uint32_t sum_sq, uint8_t count) const {
    return seed_spacing_message(next_ % 60, sum, sum_sq, count);
  }

  Comm::SeedDataSet& set() { return processor_.set(); }
  int64_t now() { return clock_.monotonic_us(); }

  ManualClock clock_;
  Comm::DataSetRegistry registry_;
  Comm::DcPoster poster_{KeptDcPackets::inbox()};
  // Declared after the registry and the poster it is constructed with, since members are built in
  // this order and destroyed in reverse.
  SrmSeedDataProcessor processor_{registry_, poster_};
  PublishedEvents<RowSeedDataEvent> events_{"seed-set-test"};
  int next_ = 0;  // the absolute sequence sent next
};

TEST_F(SeedDataSetTest, OneSampleIntoEmptyWindowsGivesItsCountsAndShares) {
  step_to(10, 4);
  // Forgets the events of the steps that led up to this sequence.
  events_.take();
  step({.good = 10, .moderate = 1, .severe = 0, .skips = 1, .doubles = 2});
  const std::vector<RowSeedData> events = events_.take();
  ASSERT_EQ(events.size(), 1u);
  const RowSeedData& event = events[0];
  EXPECT_EQ(event.sequence_number(), 144u);
  EXPECT_EQ(event.monotonic_time_usec(), static_cast<uint64_t>(now()));
  EXPECT_EQ(event.source_index(), 10u);
  ASSERT_EQ(event.row_size(), kSeedActiveRows);
  const auto& row = event.row(0);
  EXPECT_EQ(row.planter_row(), 0);
  // Seeds are 10 good + 1 moderate + 2 doubles = 13.
  EXPECT_EQ(row.seed_pulses(), 13u);
  EXPECT_EQ(row.new_seeds(), 13u);
  // The shares are taken of the intervals, 10 good + 1 moderate + 1 skip = 12, which leaves
  // doubles out: 1 of 12 is 83 tenths of a percent, and 2 of 12 is 167. The window is not yet
  // full, so the divisor is its present total and not 300.
  EXPECT_EQ(row.skips_pct_x10(), 83u);
  EXPECT_EQ(row.doubles_pct_x10(), 167u);
  EXPECT_EQ(row.misplaced_moderate_pct_x10(), 83u);
  EXPECT_FALSE(row.has_misplaced_severe_pct_x10());
  EXPECT_EQ(processor_.row_stats(0).skips.total(), 12);
  EXPECT_EQ(event.row(1).planter_row(), 1);
  // An empty sample still gives the row an element, but without counts.
  EXPECT_FALSE(event.row(1).has_seed_pulses());
}

TEST_F(SeedDataSetTest, ASequenceWithOnlySpacingSamplesGivesAnEventWithoutRows) {
  // 145 is odd and a multiple of 5, so just spacing samples are sent.
  step_to(10, 5);
  events_.take();
  step();
  const std::vector<RowSeedData> events = events_.take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].sequence_number(), 145u);
  EXPECT_EQ(events[0].row_size(), 0);
}

// The counts are added one after the other to a window of the given size; total and samples are
// what must be left.
struct SeedTrimCase {
  const char* name;
  int window;
  std::vector<int> counts;
  int64_t total;
  std::size_t samples;
};

class SeedWindowTrimTest : public testing::TestWithParam<SeedTrimCase> {};

TEST_P(SeedWindowTrimTest, KeepsTheNewestSamplesNearestToTheWindow) {
  const SeedTrimCase& c = GetParam();
  CountWindow<float> window;
  window.set_window(c.window);
  for (int count : c.counts) window.add(1.0f, count);
  EXPECT_EQ(window.total(), c.total);
  EXPECT_EQ(window.sample_count(), c.samples);
  // Each sample adds 1.0, so the sum equals the number of samples kept. With a window of 0 no
  // samples are stored and the sum covers all that were added.
  EXPECT_FLOAT_EQ(window.sum(), static_cast<float>(c.window > 0 ? c.samples : c.counts.size()));
}

// The oldest sample goes when the total without it is at least as near to the window. With 4 and 8
// in a window of 10, 12 and 8 are both 2 away, so the 4 goes. With 4 and 7, 11 is 1 away and 7 is
// 3 away, so both stay. A lone 25 is 15 away while an empty window is 10 away, so even that goes.
INSTANTIATE_TEST_SUITE_P(Cases, SeedWindowTrimTest,
                         testing::Values(SeedTrimCase{"TwentyFiveOfTwelve", 300, std::vector<int>(25, 12), 300, 25},
                                         SeedTrimCase{"OneMoreDropsTheOldest", 300, std::vector<int>(26, 12), 300, 25},
                                         SeedTrimCase{"TieRemovesTheOldest", 10, {4, 8}, 8, 1},
                                         SeedTrimCase{"NearerKeeps", 10, {4, 7}, 11, 2},
                                         SeedTrimCase{"LoneSampleAboveTheWindowGoes", 10, {25}, 0, 0},
                                         SeedTrimCase{"CumulativeKeepsSumsOnly", 0, {4, 8, 9}, 21, 0}),
                         [](const testing::TestParamInfo<SeedTrimCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(SeedWindowTest, ANewSizeTrimsAtOnceAndCumulativeModeKeepsTheSums) {
  CountWindow<float> window;
  for (int i = 0; i < 10; ++i) window.add(2.0f, 12);
  // Ten samples of 12 make 120; the window of 24 keeps two of them, with a sum of 2 x 2.0.
  window.set_window(24);
  EXPECT_EQ(window.total(), 24);
  EXPECT_FLOAT_EQ(window.sum(), 4.0f);
  window.set_window(0);
  // Switching to cumulative mode drops the stored samples but not their sums, so the next sample
  // brings the total to 24 + 12 = 36.
  EXPECT_EQ(window.sample_count(), 0u);
  window.add(2.0f, 12);
  EXPECT_EQ(window.total(), 36);
  // Sums gathered in cumulative mode stay until the window is cleared: a
  // new sample alone cannot bring the total nearer to W, so it goes.
  window.set_window(12);
  window.add(1.0f, 12);
  // The new sample makes 48. Dropping it returns to 36, which is nearer to 12, and no older sample
  // is stored that could go instead.
  EXPECT_EQ(window.total(), 36);
  EXPECT_FLOAT_EQ(window.sum(), 6.0f);
  EXPECT_EQ(window.sample_count(), 0u);
  window.clear();
  EXPECT_EQ(window.total(), 0);
  // Clearing empties the figures and leaves the configured size.
  EXPECT_EQ(window.window(), 12);
}

TEST_F(SeedDataSetTest, SpacingSumsGiveTheDeviationInTheEventAndThePacket) {
  step_to(10, 0);
  events_.take();
  // The mean is 100 / 4 = 25 and the mean square 2600 / 4 = 650, so the deviation is the root of
  // 650 - 625, which is 5. The event carries it times ten.
  step({.good = 4}, spacing_at_next(100, 2600, 4));
  std::vector<RowSeedData> events = events_.take();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].row(0).spacing_sri_x10(), 50);
  EXPECT_TRUE(events[0].row(1).has_spacing_sri_x10() == false);
  EXPECT_DOUBLE_EQ(processor_.row_stats(0).deviation(), 5.0);

  step_to(10, 3);  // past the packet of sequence 152
  ASSERT_EQ(KeptDcPackets::posted.size(), 1u);
  const auto packet = seed_row_calc_of(KeptDcPackets::posted[0]);
  // The packet holds the deviation in halves, 5.0 x 2 = 10, in one byte, with 255 set aside for
  // none.
  EXPECT_EQ(packet.entries[0][5], 10);
  EXPECT_EQ(packet.entries[1][5], 255);  // no spacings: no deviation
}

TEST_F(SeedDataSetTest, AnOverrideHoldsUntilTheNextPacket) {
  step_to(10, 0);
  // Puts real spacings into the window first, so that the end of the test can tell whether the
  // override removed them.
  step({}, spacing_at_next(100, 2600, 4));
  step_to(10, 5);
  // Sequence 152 has posted a packet on the way; forgetting it here leaves the one after the
  // override as the first.
  KeptDcPackets::clear();
  events_.take();
  step({}, seed_override_message(next_ % 60, 123));
  step({.good = 1});
  std::vector<RowSeedData> events = events_.take();
  // The override arrives on 155, whose event has no rows because no seed samples came. Its value
  // shows up on 156, the next sequence with seed samples.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].row(0).spacing_sri_x10(), 123);

  step_to(10, 2);
  step({.good = 1});  // the packet goes out first, then this sequence
  // The packet still carries the override and ends it, so the event of the very same step no
  // longer has a deviation.
  ASSERT_EQ(KeptDcPackets::posted.size(), 1u);
  EXPECT_EQ(seed_row_calc_of(KeptDcPackets::posted[0]).entries[0][5], 25);  // 12.3 x 2, rounded
  events = events_.take();
  // The override emptied the spacing window, so nothing is left.
  EXPECT_FALSE(events.back().row(0).has_spacing_sri_x10());
  EXPECT_LT(processor_.row_stats(0).deviation(), 0.0);
}

TEST_F(SeedDataSetTest, RowStateBitsOfWordOne) {
  struct Case {
    uint32_t flags;
    uint32_t population;  // 0: unset
    bool planting_set;
    std::vector<bool> motors;
  };
  // Bit 12 is planting, bits 10 and 11 are the motors, and the population starts at bit 13 in
  // units of 5: 0x3000 is planting with a population of 5, and 80 gives 400. In the third case bit
  // 12 is clear, so the flag is sent as false.
  const Case cases[] = {{0x3000, 5, false, {}},
                        {0x0400 | 0x1000, 0, false, {true}},
                        {0x0800, 0, true, {false, true}},
                        {0x0C00 | 0x1000 | (80u << 13), 400, false, {true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    step_to(2);
    events_.take();
    step({.word1_flags = c.flags});
    const std::vector<RowSeedData> events = events_.take();
    ASSERT_FALSE(events.empty());
    // The last event is the one of the step above, on an even sequence, so it has rows.
    const auto& row = events.back().row(0);
    EXPECT_EQ(row.has_population(), c.population != 0);
    EXPECT_EQ(row.population(), c.population);
    EXPECT_EQ(row.has_row_planting(), c.planting_set);
    // The flag is sent just for a row that is not planting. Unset, it reads as true, so the value
    // is the opposite of its presence.
    EXPECT_EQ(row.row_planting(), !c.planting_set);
    EXPECT_EQ(std::vector<bool>(row.motor_active().begin(), row.motor_active().end()), c.motors);
  }
}

TEST_F(SeedDataSetTest, ThePacketGoesOutBeforeTheSequenceEndingInTwoWithTheBlockFigures) {
  step_to(10, 4);
  step({.good = 60, .skips = 17, .doubles = 3});  // 63 seeds, 77 intervals
  step();
  step({.good = 60, .moderate = 5, .severe = 1});  // 66 seeds, 66 intervals
  step_to(10, 2);
  // Sequence 151 has been sent and the block is still open; it is the arrival of 152 that closes
  // it.
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  const int64_t last_event = now() - kSeedSequenceUsec;  // sequence 150; 151 brought nothing
  step();
  ASSERT_EQ(KeptDcPackets::types(), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_ROW_CALC});
  // The next block starts at the last event of the one just sent, not at the moment of sending.
  EXPECT_EQ(processor_.block().start_usec, last_event);
  const auto packet = seed_row_calc_of(KeptDcPackets::posted[0]);
  EXPECT_EQ(packet.header.time, last_event);
  // The block's seed samples: sequences 142 to 150.
  EXPECT_EQ(packet.block_duration_ms[0], 5 * 200);
  // 63 seeds from sequence 144 and 66 from 146.
  EXPECT_EQ(packet.entries[0][7], 129);
  EXPECT_EQ(packet.block_seeds[0], 129);
  // Each count has four bits and keeps just its low part: 17 skips are stored as 1. The shares
  // below are not cut in this way.
  EXPECT_EQ(packet.block_counts[0], 17 % 16 | 3 << 4 | 5 << 8 | 1 << 12);
  // The divisor is the 77 + 66 = 143 intervals in the window, and 17 of 143 is 118.9, rounded to
  // 119.
  EXPECT_EQ(seed_entry_per_mille(packet, 0, 0), 119u);  // 17 of 143
  EXPECT_EQ(seed_entry_per_mille(packet, 0, 1), 21u);
  EXPECT_EQ(seed_entry_per_mille(packet, 0, 2), 35u);
  EXPECT_EQ(seed_entry_per_mille(packet, 0, 3), 7u);
  EXPECT_EQ(packet.block_duration_ms[1], 5 * 200);
  // Row 2 sent nothing in this block: its duration is 0 and its deviation byte says none.
  EXPECT_EQ(packet.block_duration_ms[2], 0);
  EXPECT_EQ(packet.entries[2][5], 255);

  // Block sums start again; the windows keep their history.
  EXPECT_EQ(processor_.row_stats(0).block_samples, 1);
  EXPECT_EQ(processor_.row_stats(0).block.seeds(), 0);
  EXPECT_EQ(processor_.row_stats(0).skips.total(), 143);
}

TEST_F(SeedDataSetTest, AStaleBlockGoesOutOnTheFirstTickMoreThanTwoSecondsAfterItsStart) {
  step_to(10, 4);
  step({.good = 3});
  step_to(10, 1);
  // The block start was set by the packet posted during the run-up, so it lies before the events
  // of this test.
  const int64_t start = processor_.block().start_usec;
  ASSERT_GT(start, 0);
  // Exactly two seconds is not yet stale; one microsecond more is. The limit is checked on both
  // sides.
  clock_.set_monotonic_us(start + 2'000'000);
  processor_.tick(now(), false);
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  clock_.advance_us(1);
  // A suppressed tick leaves the block as it is, so the next ordinary tick still posts it with its
  // 3 seeds.
  processor_.tick(now(), true);  // suppressed
  EXPECT_TRUE(KeptDcPackets::posted.empty());
  processor_.tick(now(), false);
  ASSERT_EQ(KeptDcPackets::posted.size(), 1u);
  EXPECT_EQ(seed_row_calc_of(KeptDcPackets::posted[0]).block_seeds[0], 3);
  // The time has run out again, but nothing was reported since the packet, and an empty block is
  // not sent.
  clock_.advance_us(3'000'000);
  processor_.tick(now(), false);
  EXPECT_EQ(KeptDcPackets::posted.size(), 1u);

  // No event since that packet: the sequence ending in 2 posts none.
  step();
  step();
  EXPECT_EQ(KeptDcPackets::posted.size(), 1u);
}

TEST_F(SeedDataSetTest, ATickBeforeTheBlockStartPostsNothing) {
  step_to(10, 4);
  step({.good = 3});
  // The time since the block start is then -3 seconds. It has to be compared as a signed number;
  // as an unsigned one it would be huge and pass for stale.
  processor_.tick(processor_.block().start_usec - 3'000'000, false);
  EXPECT_TRUE(KeptDcPackets::posted.empty());
}

TEST_F(SeedDataSetTest, ResetForgetsTheFiguresButKeepsTheBlockStart) {
  step_to(10, 0);
  step({.good = 5, .skips = 2}, spacing_at_next(100, 2600, 4));
  const int64_t start = processor_.block().start_usec;
  processor_.reset();
  // The start of the block survives, while the time of its last event goes back to 0, which means
  // no event yet.
  EXPECT_EQ(processor_.block().start_usec, start);
  EXPECT_EQ(processor_.block().last_event_usec, 0);
  EXPECT_EQ(set().max_row(), -1);
  // All rows of both kinds, seed and spacing, are expected again, including those dropped for
  // silence during the run-up.
  EXPECT_EQ(set().member_count(), 2 * Comm::kDataSetRows);
  const auto& stats = processor_.row_stats(0);
  EXPECT_EQ(stats.block_samples, 0);
  EXPECT_EQ(stats.skips.total(), 0);
  EXPECT_LT(stats.deviation(), 0.0);
  // The configured window size is not one of the figures and stays.
  EXPECT_EQ(stats.skips.window(), 300);
}

TEST_F(SeedDataSetTest, ConfigurationSetsTheRowCountAndTheActiveCropsWindow) {
  struct Case {
    std::vector<uint32_t> windows;
    uint32_t active;
    int expected;
  };
  // An active index past the last crop, or no crop at all, gives 300. A configured 0 is kept as 0,
  // which is the cumulative mode, and not replaced by 300.
  const Case cases[] = {{{50, 120}, 1, 120}, {{50}, 0, 50}, {{50}, 1, 300}, {{}, 0, 300}, {{0}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.active << " of " << c.windows.size());
    processor_.configure(seed_planter_config(24, c.windows, c.active));
    EXPECT_EQ(processor_.row_count(), 24);
    // The window size reaches all rows, also row 53 beyond the 24 configured ones. The same
    // processor is used throughout, so each case also has to replace the size of the one before.
    EXPECT_EQ(processor_.row_stats(53).misplaced_severe.window(), c.expected);
    EXPECT_EQ(processor_.row_stats(0).spacing.window(), c.expected);
  }
}

TEST_F(SeedDataSetTest, ARowSilentForFiftyProcessedSequencesDropsOutAndComesBackOnItsNextMessage) {
  processor_.configure(seed_planter_config(3, {300}, 0));
  // Row 2 sends seed samples along with rows 0 and 1.
  const auto step_with_row_2 = [this](const SeedSampleFields& fields) {
    // Row 2 has to go first, because the sequence is processed as soon as its last expected sample
    // arrives. Step moves the clock on before it sends, hence the added 100 ms, which gives all
    // three rows the same stamp.
    if (next_ % 2 == 0) set().on_seed_data(now() + kSeedSequenceUsec, 2, seed_message(next_ % 60, fields));
    step();
  };
  step_to(2);
  const int members = set().member_count();
  // The message that brings a row back just makes it a member again; its 5 seeds must not show up
  // in an event.
  step_with_row_2({.good = 5});  // brings it back and is dropped
  EXPECT_EQ(set().member_count(), members + 1);
  for (int i = 0; i < 10; ++i) step_with_row_2({.good = 2});

  // Silent from here: it drops out with its 50th missed sequence.
  for (int i = 0; i < 200 && set().seed_data[2].active(); ++i) {
    // The row must still be active with 49 misses. The limit of 200 steps ends the loop if it
    // should not drop out at all.
    EXPECT_LT(set().seed_data[2].misses(), 50);
    step();
  }
  EXPECT_FALSE(set().seed_data[2].active());
  EXPECT_EQ(set().seed_data[2].misses(), 50);
  EXPECT_EQ(set().member_count(), members);

  step_to(2);
  step_with_row_2({.good = 5});  // dropped again
  for (int i = 0; i < 12; ++i) step_with_row_2({.good = 2});
  std::vector<int> row_2_seeds;
  // No events were taken earlier in this test, so these include both returns of row 2. Each
  // returning message had 5 seeds and the others 2, so a 5 here would be a message that was not
  // dropped.
  for (const RowSeedData& event : events_.take()) {
    for (const auto& row : event.row()) {
      if (row.planter_row() == 2) row_2_seeds.push_back(static_cast<int>(row.seed_pulses()));
    }
  }
  // Without this check the loop below would pass with no events at all.
  ASSERT_FALSE(row_2_seeds.empty());
  for (int seeds : row_2_seeds) EXPECT_EQ(seeds, 2);
}

// Whole messages have 8 and 7 bytes. The cases either shorten both for a valid row or keep them
// whole for a row out of range, so one check is tested at a time.
struct SeedDamagedCase {
  const char* name;
  int row;
  std::size_t seed_length;
  std::size_t spacing_length;
};

class SeedDamagedMessageTest : public SeedDataSetTest, public testing::WithParamInterface<SeedDamagedCase> {};

TEST_P(SeedDamagedMessageTest, IsDroppedWithoutEffect) {
  const SeedDamagedCase& c = GetParam();
  // At a multiple of 10 both kinds of sample are due, so whole messages sent now would be counted.
  step_to(10, 0);
  events_.take();
  const int max_row = set().max_row();
  std::vector<uint8_t> seed = seed_message(next_ % 60, {.good = 9});
  std::vector<uint8_t> spacing = spacing_at_next(100, 2600, 4);
  seed.resize(c.seed_length);
  spacing.resize(c.spacing_length);
  set().on_seed_data(now(), c.row, seed);
  set().on_sri(now(), c.row, spacing);
  // A row within 0 to 53 is noted as seen even if its message is too short to use; a row outside
  // leaves the highest row alone.
  EXPECT_EQ(set().max_row(), c.row >= 0 && c.row < 54 ? std::max(max_row, c.row) : max_row);
  // The step completes the sequence with empty samples. Had the damaged ones been taken, row 0
  // would show 9 seeds.
  step();
  for (const RowSeedData& event : events_.take()) {
    for (const auto& row : event.row()) EXPECT_FALSE(row.has_seed_pulses()) << row.planter_row();
  }
  EXPECT_EQ(processor_.row_stats(0).spacing.total(), 0);
}

// Rows -1 and 54 lie just outside the range on either side; 100000 would reach far beyond a table
// of 54 rows.
INSTANTIATE_TEST_SUITE_P(Cases, SeedDamagedMessageTest,
                         testing::Values(SeedDamagedCase{"ShortOnKnownRow", 0, 7, 6}, SeedDamagedCase{"Empty", 0, 0, 0},
                                         SeedDamagedCase{"NegativeRow", -1, 8, 7},
                                         SeedDamagedCase{"RowPastTheLast", 54, 8, 7},
                                         SeedDamagedCase{"FarRow", 100000, 8, 7}),
                         [](const testing::TestParamInfo<SeedDamagedCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST_F(SeedDataSetTest, WithoutListenersNoEventIsBuiltButThePacketStillGoesOut) {
  // Switched off after the run-up, which had left it on. TearDown restores it.
  ThreadComm::set_companion_comm_active(false);
  step_to(10, 4);
  events_.take();
  step({.good = 7});
  step_to(10, 3);
  EXPECT_TRUE(events_.take().empty());
  // Counting for the packet does not depend on events being built, so the 7 seeds are there.
  ASSERT_EQ(KeptDcPackets::posted.size(), 1u);
  EXPECT_EQ(seed_row_calc_of(KeptDcPackets::posted[0]).block_seeds[0], 7);

  // The option brings the events back although the companion is still inactive. It holds until the
  // end of the test's scope.
  const ScopedOption forced(opt::force_protobuf_field_map, 1);
  step_to(2);
  step();
  EXPECT_FALSE(events_.take().empty());
}

TEST_F(SeedDataSetTest, ThePacketDumpListsTheRowsUpToTheLastThatReported) {
  const ScopedOption calcdata(opt::d_calcdata, 1);
  step_to(10, 4);
  step({.good = 10, .moderate = 1, .skips = 1, .doubles = 2});
  // Drops whatever was logged on the way here, so the lines below come from the posting alone.
  take_log_lines();
  // Posts at once, without waiting for the sequence ending in 2. The block then holds the seed
  // samples of 142 and 144, which makes the 400 ms in both lines.
  processor_.post_row_calc();
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  // First come the shares of skips, doubles, moderate and severe, then 255 for no deviation. After
  // the seeds and the duration the line ends with the four counts, again in that order.
  EXPECT_EQ(lines[0], "row[0]: 83 167 83 0 255 0  13 13 400  1 2 1 0\n");
  EXPECT_EQ(lines[1], "row[1]: 0 0 0 0 255 0  0 0 400  0 0 0 0\n");
}

}  // namespace
