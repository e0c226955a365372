// The test stand's seed statistics: the classes' effect on the counters,
// the rolling window against the totals, the per-sensor figures, the
// results of a run, the histogram and the per-finger counts, and damaged
// packet counts.
#include "dataproc/test_stand/seed_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "packets/dc_cx_packets.h"

// The record is packed: its fields are compared as copies (unary plus).
namespace seed_statistics_test {
namespace {

// Checks how live seeds turn into counters and then into the figures of a test record. The helpers
// build seeds, pack them into packets and set up a record; the fixture feeds the packets to one
// statistics object and its record, which a test then reads. Percentages follow a rolling window
// while the test runs and the totals once finish_test is called, so tests of final figures make
// that call first.
CalvexLiveSeed seed_of(int32_t seed_class, int32_t ratio_x100 = 100, int32_t cell = 1, uint16_t interval_ms = 50) {
  CalvexLiveSeed seed;
  seed.interval_ms = interval_ms;
  // The class takes the top four bits and the ratio the lower twelve: class 3 with ratio 100 gives
  // 0x3064. A ratio above 4095 would run into the class.
  seed.code = static_cast<uint16_t>((seed_class << 12) | ratio_x100);
  seed.cell = static_cast<uint8_t>(cell);
  return seed;
}

void put_seed(uint8_t* bytes, const CalvexLiveSeed& seed) {
  bytes[0] = static_cast<uint8_t>(seed.interval_ms);
  bytes[1] = static_cast<uint8_t>(seed.interval_ms >> 8);
  bytes[2] = static_cast<uint8_t>(seed.code);
  bytes[3] = static_cast<uint8_t>(seed.code >> 8);
  bytes[4] = seed.cell;
}

// The counts come from the list sizes and nothing here checks them against the packet's arrays, so
// a caller must pass lists that fit; feed ensures this by cutting at 15.
ThreadComm::DcCxLiveSeedPacket packet_of(const std::vector<CalvexLiveSeed>& a, const std::vector<CalvexLiveSeed>& b) {
  ThreadComm::DcCxLiveSeedPacket packet{};
  packet.count_a = static_cast<int32_t>(a.size());
  packet.count_b = static_cast<int32_t>(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) put_seed(packet.entries_a[i], a[i]);
  for (std::size_t i = 0; i < b.size(); ++i) put_seed(packet.entries_b[i], b[i]);
  return packet;
}

CalvexUltraTestRecord running_record() {
  CalvexUltraTestRecord record{};
  record.test_number = 8;
  record.seeds_per_test = 5000;
  record.population_set_point = 30000.0;
  record.set_nominal_spacing_distance = 0.5F;
  record.ground_speed = 5.0F;
  // Runs after the settings are filled in and has to leave them alone: the population checks still
  // count on the set point of 30000.
  clear_test_results(&record);
  return record;
}

class SeedStatisticsTest : public testing::Test {
 protected:
  // Feeds the seeds to sensor A (and the same count of singles to B when
  // asked) in packets of 15, in state 2.
  void feed(const std::vector<CalvexLiveSeed>& seeds, const std::vector<CalvexLiveSeed>& sensor_b = {}) {
    for (std::size_t first = 0; first < std::max(seeds.size(), sensor_b.size()); first += 15) {
      // Cuts one sensor's share of this packet, empty once its list has run out. Lists of 10 and
      // 20 seeds make packets of 10 and 15, then 0 and 5.
      const auto part = [first](const std::vector<CalvexLiveSeed>& all) {
        const std::size_t end = std::min(all.size(), first + 15);
        return first < end ? std::vector<CalvexLiveSeed>(all.begin() + static_cast<std::ptrdiff_t>(first),
                                                         all.begin() + static_cast<std::ptrdiff_t>(end))
                           : std::vector<CalvexLiveSeed>{};
      };
      statistics_.process_live_seeds(packet_of(part(seeds), part(sensor_b)), CXULTRA_TEST_RUNNING, crop_, &record_);
    }
  }

  CalvexSeedStatistics statistics_;
  // Set by position: a window of 500 opportunities, the loss weights of a skip, a double, a
  // moderate and a severe misplacement, then the ears per bushel that divide the loss and the 2.5
  // that multiplies it.
  CalvexCropFigures crop_{500, 0.8F, 0.4F, 0.2F, 0.1F, 140.0F, 2.5F};
  CalvexUltraTestRecord record_ = running_record();
};

// A double adds a seed without an opportunity, a skip an opportunity without a seed, and class 7
// both but no spacing sample. Dust takes one double back, so a lone dust seed leaves the doubles
// at -1.
TEST(SeedClassTest, EachClassChangesItsCounters) {
  struct Case {
    int32_t seed_class;
    CalvexSeedCounters expected;
    bool defined;
  };
  // opportunities, seeds, skips, doubles, moderate, severe, dust, sum, square sum, samples, good, total
  const Case cases[] = {
      {0, {}, true},
      {15, {}, true},
      {1, {1, 1, 0, 0, 0, 0, 0, 1.0F, 1.0F, 1, 1, 1}, true},
      {7, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {2, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {3, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {4, {1, 1, 0, 0, 1, 0, 0, 1.0F, 1.0F, 1, 1, 1}, true},
      {5, {1, 1, 0, 0, 0, 1, 0, 1.0F, 1.0F, 1, 1, 1}, true},
      {6, {0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0}, true},
      {8, {}, false},
      {14, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed_class);
    CalvexSeedCounters counters;
    EXPECT_EQ(characterize_seed(&counters, seed_of(c.seed_class), 1, 0.5F), c.defined);
    EXPECT_EQ(counters.opportunities, c.expected.opportunities);
    EXPECT_EQ(counters.seeds, c.expected.seeds);
    EXPECT_EQ(counters.skips, c.expected.skips);
    EXPECT_EQ(counters.doubles, c.expected.doubles);
    EXPECT_EQ(counters.moderate, c.expected.moderate);
    EXPECT_EQ(counters.severe, c.expected.severe);
    EXPECT_EQ(counters.dust, c.expected.dust);
    EXPECT_EQ(counters.spacing_sum, c.expected.spacing_sum);
    EXPECT_EQ(counters.spacing_samples, c.expected.spacing_samples);
    EXPECT_EQ(counters.good_spacing, c.expected.good_spacing);
    EXPECT_EQ(counters.spacing_total, c.expected.spacing_total);
    // The same seed with weight -1 has to undo what it added, which brings the counters back to
    // zero, dust's -1 included.
    characterize_seed(&counters, seed_of(c.seed_class), -1, 0.5F);
    EXPECT_EQ(counters.opportunities, 0);
    EXPECT_EQ(counters.doubles, 0);
    EXPECT_EQ(counters.spacing_samples, 0);
  }
}

// With a nominal spacing of one inch, a ratio of 150 is 0.50 inch too far and still good, while
// 151 is 0.51 inch and not.
TEST(SeedClassTest, GoodSpacingIncludesBothEdgesOfHalfAnInch) {
  // s = 1/12 ft: half an inch is half the nominal spacing.
  const float nominal = 1.0F / 12.0F;
  struct Case {
    int32_t ratio_x100;
    bool has_spacing;
    int32_t good;
    int32_t total;
  };
  const Case cases[] = {{150, true, 1, 1}, {50, true, 1, 1}, {151, true, 0, 1}, {49, true, 0, 1}, {100, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio_x100);
    CalvexSeedCounters counters;
    // 0x81 is cell 1 with the top bit set, and a seed marked this way adds to neither spacing
    // count.
    characterize_seed(&counters, seed_of(1, c.ratio_x100, c.has_spacing ? 1 : 0x81), 1, nominal);
    EXPECT_EQ(counters.good_spacing, c.good);
    EXPECT_EQ(counters.spacing_total, c.total);
  }
  CalvexSeedCounters without_nominal;
  characterize_seed(&without_nominal, seed_of(1), 1, 0.0F);
  EXPECT_EQ(without_nominal.spacing_samples, 1);
  EXPECT_EQ(without_nominal.spacing_total, 0);
}

TEST_F(SeedStatisticsTest, DustAfterADoubleKeepsTheDoublesCount) {
  feed({seed_of(1), seed_of(2), seed_of(1), seed_of(2), seed_of(6)});
  EXPECT_EQ(statistics_.totals()[0].doubles, 1);
  EXPECT_EQ(statistics_.totals()[0].dust, 1);
  EXPECT_EQ(+record_.doubles_count, 1);
  EXPECT_EQ(+record_.dust_count, 1);
}

TEST_F(SeedStatisticsTest, WindowKeepsTheLatestOpportunitiesAndTotalsKeepAll) {
  std::vector<CalvexLiveSeed> seeds(600, seed_of(1));
  for (std::size_t i = 0; i < 100; ++i) seeds[i] = seed_of(3);  // the first 100 are skips
  feed(seeds);
  EXPECT_EQ(statistics_.window()[0].opportunities, 500);
  EXPECT_EQ(statistics_.window()[0].skips, 0);
  EXPECT_EQ(statistics_.totals()[0].opportunities, 600);
  EXPECT_EQ(statistics_.totals()[0].skips, 100);
  // During the test: window percentages, total counts.
  EXPECT_EQ(+record_.skips_pct, 0.0F);
  EXPECT_EQ(+record_.opportunity_count, 600);
  EXPECT_EQ(+record_.skips_count, 100);
  statistics_.finish_test(crop_, &record_);
  // Finishing moves the percentages from the window to the totals: 100 skips in 600 opportunities
  // are 16.67 percent. The seed count is 500 because a skip is no seed.
  EXPECT_NEAR(+record_.skips_pct, 100.0 / 6.0, 1e-4);
  EXPECT_EQ(+record_.seed_count, 500);
}

TEST_F(SeedStatisticsTest, RunResultsFollowTheirFormulas) {
  // 100 opportunities: 90 singles (ratios 0.9 and 1.1 alternating), 4 skips,
  // 3 moderate, 3 severe; 2 doubles beside them.
  std::vector<CalvexLiveSeed> seeds;
  for (int i = 0; i < 90; ++i) seeds.push_back(seed_of(1, i % 2 == 0 ? 90 : 110));
  for (int i = 0; i < 4; ++i) seeds.push_back(seed_of(3));
  for (int i = 0; i < 3; ++i) seeds.push_back(seed_of(4, 100));
  for (int i = 0; i < 3; ++i) seeds.push_back(seed_of(5, 100));
  seeds.push_back(seed_of(2));
  seeds.push_back(seed_of(2));
  // The 90 singles, 4 skips and 6 misplaced seeds make 100 opportunities. The seeds are these less
  // 4 skips plus 2 doubles, so 98; singulation is 100 - 4 - 2 = 94.
  feed(seeds);
  statistics_.finish_test(crop_, &record_);
  EXPECT_EQ(+record_.opportunity_count, 100);
  EXPECT_EQ(+record_.seed_count, 98);
  EXPECT_FLOAT_EQ(+record_.skips_pct, 4.0F);
  EXPECT_FLOAT_EQ(+record_.doubles_pct, 2.0F);
  EXPECT_FLOAT_EQ(+record_.singulation, 94.0F);
  EXPECT_DOUBLE_EQ(+record_.population, 98 * 30000.0 / 100);
  // The weights sum to 3.2 + 0.8 + 0.6 + 0.3 = 4.9 lost per 100 opportunities, and 0.049 x 30000 /
  // 140 x 2.5 gives 26.25.
  const double loss = (4 * 0.8 + 2 * 0.4 + 3 * 0.2 + 3 * 0.1) / 100.0 * 30000.0 / 140.0 * 2.5;
  EXPECT_NEAR(+record_.loss_per_acre, loss, 1e-3);
  EXPECT_FLOAT_EQ(+record_.seed_release_index_0, 94.0F);
  // Spacing: 96 samples; the 90 singles lie 0.1 x 6 inches off, beyond half an inch.
  EXPECT_NEAR(+record_.good_spacing_0, 6.0 * 100 / 96, 1e-4);
  const double mean = (45 * 0.9 + 45 * 1.1 + 6 * 1.0) / 96;
  // Population variance, divided by all 96 samples. The mean is 1.0, so 96.9 / 96 - 1 = 0.009375
  // and the expected figure is about 9.68.
  const double variance = (45 * 0.81 + 45 * 1.21 + 6 * 1.0) / 96 - mean * mean;
  EXPECT_NEAR(+record_.coefficient_of_precision_0, 100 * std::sqrt(variance), 1e-2);
  // Sensor B saw nothing.
  EXPECT_EQ(+record_.seed_release_index_1, -1.0F);
  EXPECT_EQ(+record_.good_spacing_1, -1.0F);
  EXPECT_EQ(+record_.coefficient_of_precision_1, -1.0F);
}

TEST_F(SeedStatisticsTest, SensorBFeedsOnlyItsOwnFigures) {
  feed(std::vector<CalvexLiveSeed>(10, seed_of(1)), std::vector<CalvexLiveSeed>(20, seed_of(4)));
  statistics_.finish_test(crop_, &record_);
  // The shared counts follow sensor A: its 10 singles count, sensor B's 20 misplaced seeds do not.
  // Sensor B's equal ratios give a precision of 0, unlike the -1 of a sensor without seeds.
  EXPECT_EQ(+record_.opportunity_count, 10);
  EXPECT_EQ(+record_.misplaced_moderate_count, 0);
  EXPECT_EQ(+record_.seed_release_index_0, 100.0F);
  EXPECT_EQ(+record_.seed_release_index_1, 0.0F);
  EXPECT_EQ(+record_.coefficient_of_precision_1, 0.0F);
  std::vector<CalvexLiveSeed> held;
  // Asks by test number and sensor. The record's number 8 and -1 are accepted; number 9, sensor 2
  // and a null list are refused.
  ASSERT_TRUE(statistics_.live_seeds(8, 1, &held));
  EXPECT_EQ(held.size(), 20U);
  EXPECT_FALSE(statistics_.live_seeds(9, 1, &held));
  EXPECT_TRUE(statistics_.live_seeds(-1, 0, &held));
  EXPECT_FALSE(statistics_.live_seeds(8, 2, &held));
  EXPECT_FALSE(statistics_.live_seeds(8, 0, nullptr));
}

TEST_F(SeedStatisticsTest, SeedsBeyondTheTestsCountAreIgnoredPerSensor) {
  record_.seeds_per_test = 10;
  feed(std::vector<CalvexLiveSeed>(15, seed_of(1)), std::vector<CalvexLiveSeed>(5, seed_of(1)));
  // Sensor A has reached its limit of 10 by now, yet sensor B's next 5 still count.
  feed({}, std::vector<CalvexLiveSeed>(5, seed_of(1)));
  EXPECT_EQ(statistics_.totals()[0].opportunities, 10);
  EXPECT_EQ(statistics_.totals()[1].opportunities, 10);
}

TEST_F(SeedStatisticsTest, OnlyARunningTestCounts) {
  const ThreadComm::DcCxLiveSeedPacket packet = packet_of({seed_of(1), seed_of(3)}, {seed_of(1)});
  for (const int32_t state : {CXULTRA_TEST_IDLE, CXULTRA_TEST_START, CXULTRA_TEST_ENDING, CXULTRA_TEST_COMPLETE}) {
    SCOPED_TRACE(state);
    const CalvexUltraTestRecord before = record_;
    statistics_.process_live_seeds(packet, state, crop_, &record_);
    EXPECT_EQ(statistics_.totals()[0].opportunities, 0);
    EXPECT_EQ(record_, before);
  }
}

TEST_F(SeedStatisticsTest, WithoutEarsPerBushelThereIsNoLoss) {
  // The ears per bushel divide the loss, so zero has to give a loss of 0 and leave the other
  // figures intact.
  crop_.ears_per_bushel = 0.0F;
  feed({seed_of(3), seed_of(1)});
  statistics_.finish_test(crop_, &record_);
  EXPECT_EQ(+record_.loss_per_acre, 0.0F);
  EXPECT_FLOAT_EQ(+record_.skips_pct, 50.0F);
  EXPECT_DOUBLE_EQ(+record_.population, 15000.0);
}

TEST_F(SeedStatisticsTest, HistogramBinsSensorASpacingAndCarriesSkips) {
  // 5 mph, 0.5 ft: bin = t x 2 x 5 x 5280 x 12 / 3600000 / 1.25 = t x 0.1408.
  feed({seed_of(1, 100, 1, 100), seed_of(3, 100, 1, 100), seed_of(1, 100, 1, 100), seed_of(1, 100, 1, 1000)},
       {seed_of(1, 100, 1, 100)});
  // 100 ms x 0.1408 = 14.08 falls in bin 14. The seed after the skip has 200 ms, so 28.16 and bin
  // 28; 1000 ms would be 140.8.
  EXPECT_EQ(+statistics_.histogram().bins[14], 1);  // 100 ms
  EXPECT_EQ(+statistics_.histogram().bins[28], 1);  // the skip's 100 ms added to the next seed
  int total = 0;
  for (const uint16_t bin : statistics_.histogram().bins) total += bin;
  EXPECT_EQ(total, 2);  // 1000 ms lies beyond the last bin; sensor B is not binned
  statistics_.clear_histogram();
  EXPECT_EQ(statistics_.histogram(), CalvexUltraHistogram{});
}

// Cells count from 1 and the arrays from 0, so cell 24 lands in index 23. Cells 0 and 25 lie
// outside and are dropped, as is sensor B's skip.
TEST_F(SeedStatisticsTest, FingerMetersCountSkipsAndDoublesPerCell) {
  feed({seed_of(3, 0, 2), seed_of(3, 0, 2), seed_of(2, 0, 24), seed_of(3, 0, 25), seed_of(3, 0, 0)},
       {seed_of(3, 0, 5)});
  EXPECT_EQ(+record_.skips_per_finger[1], 2);
  EXPECT_EQ(+record_.doubles_per_finger[23], 1);
  EXPECT_EQ(+record_.skips_per_finger[4], 0);
  record_.meter_type = 1;
  feed({seed_of(3, 0, 2)});
  EXPECT_EQ(+record_.skips_per_finger[1], 2);
}

TEST_F(SeedStatisticsTest, DamagedCountsReadAtMostAFullList) {
  ThreadComm::DcCxLiveSeedPacket packet = packet_of({}, {});
  // Fills every entry, so the expected 15 reflects the limit on the count rather than a lack of
  // seeds.
  for (auto& entry : packet.entries_a) put_seed(entry, seed_of(1));
  packet.count_a = 1000;
  packet.count_b = -7;
  statistics_.process_live_seeds(packet, CXULTRA_TEST_RUNNING, crop_, &record_);
  EXPECT_EQ(statistics_.totals()[0].opportunities, 15);
  EXPECT_EQ(statistics_.totals()[1].opportunities, 0);
}

}  // namespace
}  // namespace seed_statistics_test
