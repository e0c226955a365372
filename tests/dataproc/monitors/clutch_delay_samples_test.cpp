// The statistics of the swath clutch calibration: trimmed window means,
// the low percentile, the field delays and the seed-count average.
#include "dataproc/monitors/calibrations/clutch_delay_samples.h"

#include <gtest/gtest.h>

namespace {

// Gives each delay the same speed, for tests where only the delays matter. The last delay listed
// is the newest.
ClutchSampleQueue queue_of(std::initializer_list<int32_t> delays, float rps = 1.0f) {
  ClutchSampleQueue queue;
  for (int32_t delay : delays) queue.push_back({delay, rps});
  return queue;
}

TEST(ClutchDelaySamplesTest, DelaysWrapWithTheModuleClockAndCarryTheSensorOffset) {
  struct Case {
    const char* name;
    float seed_s;
    float output_s;
    bool start;
    bool glimora;
    int32_t delay_ms;
  };
  const Case cases[] = {
      {"a start", 1.5f, 1.0f, true, false, 660},
      {"a Glimora start", 1.5f, 1.0f, true, true, 545},
      {"a start that wraps", 0.2f, 4.0f, true, false, 455},
      {"a stop leading by 0.5 s stays negative", 1.0f, 1.5f, false, false, -339},
      {"a stop leading by 1.5 s wraps", 1.0f, 2.5f, false, false, 2755},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clutch_delay_ms(c.seed_s, c.output_s, c.start, c.glimora), c.delay_ms) << c.name;
  }
}

// A window starts with the number of newest samples and ends with the lowest and highest delay
// kept. Rounding adds a half and then truncates: 1.5 becomes 2, but -400 becomes -399.5 and so
// -399.
TEST(ClutchDelaySamplesTest, TrimmedWindowMeans) {
  struct Case {
    const char* name;
    ClutchSampleQueue queue;
    TrimmedWindow window;
    int32_t mean;
  };
  const Case cases[] = {
      {"5 samples at 10 % / 20 % trim nothing", queue_of({100, 200, 300, 400, 1000}), {5, 10, 20, 0, 2000}, 400},
      {"10 samples at 10 % / 10 % lose the smallest and the largest",
       queue_of({500, 100, 500, 500, 500, 500, 500, 500, 500, 2000}),
       {10, 10, 10, 0, 3000},
       500},
      {"20 % of 10 trims two from each end after sorting",
       queue_of({1, 2, 500, 500, 500, 500, 500, 500, 2999, 2998}),
       {10, 20, 20, 0, 3000},
       500},
      {"only the newest window counts", queue_of({2000, 2000, 600, 700}), {2, 0, 0, 0, 3000}, 650},
      {"samples outside the range are left out", queue_of({299, 400, 2301, 600}), {4, 0, 0, 300, 2300}, 500},
      {"the mean rounds half up", queue_of({1, 2}), {2, 0, 0, 0, 10}, 2},
      {"negative means truncate toward zero", queue_of({-500, -300}), {2, 0, 0, -1000, 3095}, -399},
      {"a window longer than the queue takes the queue", queue_of({300, 500}), {50, 0, 0, 0, 3000}, 400},
      {"nothing left gives zero", queue_of({5000}), {1, 0, 0, 0, 2000}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(trimmed_window_mean(c.queue, c.window).delay_ms, c.mean) << c.name;
  // The whole result is compared here, so the speed must be zero too when no sample is left.
  EXPECT_EQ(trimmed_window_mean(queue_of({5000}), {1, 0, 0, 0, 2000}), ClutchDelayMean{});
}

TEST(ClutchDelaySamplesTest, TheMeanSpeedIsThatOfTheSamplesKept) {
  // The 9000 ms sample is out of range, and its speed must go with it: (1.0 + 2.0) / 2 is 1.5.
  ClutchSampleQueue queue{{100, 1.0f}, {200, 2.0f}, {9000, 50.0f}};
  EXPECT_EQ(trimmed_window_mean(queue, {3, 0, 0, 0, 2000}), (ClutchDelayMean{150, 1.5f}));
}

TEST(ClutchDelaySamplesTest, ThePercentileIsATenthUpTheSortedWindow) {
  // The order is mixed on purpose, since the percentile depends on sorting. 2500 and -10 are out
  // of range, which leaves 100 to 1000.
  ClutchSampleQueue queue = queue_of({900, 100, 800, 200, 700, 300, 600, 400, 500, 1000, 2500, -10});
  EXPECT_EQ(window_percentile(queue, 12).delay_ms, 200) << "10 samples in range, index 1";
  EXPECT_EQ(window_percentile(queue_of({}), 12), ClutchDelaySample{});
}

// Minus one marks an empty queue. The third argument of field_stop_delay admits negative delays;
// without it the same samples are all out of range and give 0, not -1. The fourth takes the low
// percentile instead of the mean, so the ten stops give 0.2 rather than 0.55.
TEST(ClutchDelaySamplesTest, FieldDelaysAreSecondsAndMinusOneWithoutSamples) {
  EXPECT_FLOAT_EQ(field_start_delay({}, 12), -1.0f);
  EXPECT_FLOAT_EQ(field_stop_delay({}, 12, false, false), -1.0f);
  EXPECT_FLOAT_EQ(field_start_delay(queue_of({200, 400, 600}), 12), 0.5f) << "200 ms lies below the start range";
  EXPECT_FLOAT_EQ(field_stop_delay(queue_of({-500, -300}), 2, true, false), -0.399f);
  EXPECT_FLOAT_EQ(field_stop_delay(queue_of({-500, -300}), 2, false, false), 0.0f);
  const ClutchSampleQueue stops = queue_of({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
  EXPECT_FLOAT_EQ(field_stop_delay(stops, 10, false, true), 0.2f);
}

// Low rows are dropped before averaging: 50 and 10 go and leave 100, and 80 beside 120 goes too,
// giving 120 rather than 100. A spread of 90 to 110 is kept whole. No rows, or only zeros, give 0.
TEST(ClutchDelaySamplesTest, SeedCountAverageDropsRowsFarBelowTheOthers) {
  struct Case {
    std::vector<int32_t> totals;
    int32_t average;
  };
  const Case cases[] = {
      {{100, 100, 100, 50, 10}, 100},
      {{100, 90, 95, 105, 110}, 100},
      {{}, 0},
      {{80}, 80},
      {{80, 120}, 120},
      {{0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(seed_count_average(c.totals), c.average) << ::testing::PrintToString(c.totals);
}

}  // namespace
