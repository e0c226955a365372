// The window of row unit module samples: its two bounds, the sums that
// follow the kept samples and the reset counts that outlive them.
#include "dataproc/system_status/row_status/rum_stats_window.h"

#include <gtest/gtest.h>

namespace {

RumStatsSample rum_window_sample(int64_t time_us, int row, uint8_t error_percent) {
  RumStatsSample sample;
  sample.time_us = time_us;
  sample.valid[row] = 1;
  sample.error_percent[row] = error_percent;
  return sample;
}

constexpr int64_t kRumWindowStepUs = 250'000;

TEST(RumStatsWindowTest, KeepsAtMost240Samples) {
  RumStatsWindow window;
  // 241 samples, one per 250 ms (60 s in all): the first, with 100 %, is dropped.
  window.add(rum_window_sample(0, 4, 100), 0);
  for (int i = 1; i <= 240; ++i) window.add(rum_window_sample(i * kRumWindowStepUs, 4, 0), i * kRumWindowStepUs);
  EXPECT_EQ(window.size(), 240u);
  EXPECT_EQ(window.valid_samples(4), 240);
  EXPECT_FLOAT_EQ(window.error_percent(4), 0.0f);
}

TEST(RumStatsWindowTest, DropsSamplesMoreThan120SecondsOld) {
  RumStatsWindow window;
  window.add(rum_window_sample(0, 0, 40), 0);
  window.add(rum_window_sample(60'000'000, 0, 20), 60'000'000);
  window.add(rum_window_sample(120'000'000, 0, 0), 120'000'000);  // the first is exactly 120 s old: kept
  EXPECT_EQ(window.size(), 3u);
  EXPECT_FLOAT_EQ(window.error_percent(0), 20.0f);
  window.add(rum_window_sample(120'000'001, 0, 0), 120'000'001);
  EXPECT_EQ(window.size(), 3u);
  EXPECT_EQ(window.valid_samples(0), 3);
  EXPECT_FLOAT_EQ(window.error_percent(0), 20.0f / 3.0f);
}

TEST(RumStatsWindowTest, ASampleOlderThanTheWindowLeavesItEmpty) {
  RumStatsWindow window;
  window.add(rum_window_sample(0, 2, 50), 500'000'000);
  EXPECT_EQ(window.size(), 0u);
  EXPECT_EQ(window.valid_samples(2), 0);
  EXPECT_FLOAT_EQ(window.error_percent(2), 0.0f);
}

TEST(RumStatsWindowTest, InvalidRowsAddNothingAndErrorsAreClampedTo100) {
  RumStatsWindow window;
  RumStatsSample sample = rum_window_sample(0, 1, 127);
  sample.error_percent[2] = 90;  // row 2 not valid
  window.add(sample, 0);
  EXPECT_FLOAT_EQ(window.error_percent(1), 100.0f);
  EXPECT_EQ(window.valid_samples(2), 0);
  EXPECT_FLOAT_EQ(window.error_percent(2), 0.0f);
}

TEST(RumStatsWindowTest, ResetsOutliveDroppedSamplesAndClearing) {
  RumStatsWindow window;
  EXPECT_EQ(window.add_resets(7, 3), 0);
  EXPECT_EQ(window.add_resets(7, 4), 3);
  window.add(rum_window_sample(0, 7, 10), 0);
  window.add(rum_window_sample(200'000'000, 8, 0), 200'000'000);
  window.clear();
  EXPECT_EQ(window.size(), 0u);
  EXPECT_EQ(window.valid_samples(7), 0);
  EXPECT_EQ(window.resets(7), 7);
}

}  // namespace
