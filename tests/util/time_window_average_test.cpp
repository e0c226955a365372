// The sliding-window mean: what stays in the window, the default when it
// is empty, and the spread of a sequence.
#include "util/time_window_average.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>

namespace {

TEST(TimeWindowAverageTest, MeanOverTheValuesStampedWithinTheWindow) {
  TimeWindowAverage average(1000000, -1.0f);
  average.add(2.0f, 0);
  average.add(4.0f, 500000);
  EXPECT_FLOAT_EQ(average.mean(1000000), 3.0f);  // stamp 0 equals now - window: stays
  EXPECT_FLOAT_EQ(average.mean(1000001), 4.0f);
  EXPECT_FLOAT_EQ(average.mean(1500001), -1.0f);
  average.add(6.0f, 1600000);
  EXPECT_FLOAT_EQ(average.mean(1600000), 6.0f);  // the dropped values left the sum
}

TEST(TimeWindowAverageTest, EmptyAndClearedGiveTheDefault) {
  TimeWindowAverage average(10, 7.5f);
  EXPECT_FLOAT_EQ(average.mean(0), 7.5f);
  average.add(1.0f, 5);
  average.clear();
  EXPECT_FLOAT_EQ(average.mean(5), 7.5f);
  average.add(3.0f, 6);
  EXPECT_FLOAT_EQ(average.mean(6), 3.0f);
}

TEST(TimeWindowAverageTest, ZeroWindowKeepsOnlyTheStampsOfNow) {
  TimeWindowAverage average(0, 0.0f);
  average.add(1.0f, 100);
  average.add(3.0f, 100);
  EXPECT_FLOAT_EQ(average.mean(100), 2.0f);
  EXPECT_FLOAT_EQ(average.mean(101), 0.0f);
}

TEST(TimeWindowAverageTest, WindowReachingPastTheOldestTimeKeepsEverything) {
  TimeWindowAverage average(std::numeric_limits<int64_t>::max(), 0.0f);
  average.add(2.0f, -5);
  average.add(4.0f, 10);
  EXPECT_FLOAT_EQ(average.mean(-1000), 3.0f);
}

TEST(TimeWindowAverageTest, SpreadIsLargestMinusSmallest) {
  EXPECT_NEAR(spread(std::deque<float>{0.5f, 0.2f, 0.9f}), 0.7f, 1e-6f);
  EXPECT_EQ(spread(std::deque<float>{0.3f}), 0.0f);
  EXPECT_EQ(spread(std::deque<float>{}), 0.0f);
}

}  // namespace
