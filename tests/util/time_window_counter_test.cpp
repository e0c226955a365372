// Sliding-window counts, and the split of program-clock readings.
#include "util/time_window_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/clock.h"

namespace {

TEST(TimeWindowCounterTest, PruneKeepsStampsOfExactlyMaxAge) {
  TimeWindowCounter counter(100);
  for (const int32_t stamp : {10, 20, 30, 50}) counter.push(stamp);
  EXPECT_EQ(counter.count(), 0);  // push alone does not count
  EXPECT_EQ(counter.prune(110), 4);  // 110 - 10 == max_age: kept
  EXPECT_EQ(counter.prune(111), 3);  // one unit older: dropped
  EXPECT_EQ(counter.prune(130), 2);
  EXPECT_EQ(counter.count(), 2);
  EXPECT_EQ(counter.prune(1000), 0);
  counter.push(1000);
  EXPECT_EQ(counter.prune(1000), 1);
}

TEST(TimeWindowCounterTest, AgesAreTakenAcrossAWrapOfTheStamps) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  TimeWindowCounter counter(10);
  counter.push(kMax - 5);
  counter.push(kMax);
  EXPECT_EQ(counter.prune(kMin + 5), 1);  // ages 11 and 6
  EXPECT_EQ(counter.prune(kMin + 10), 0);
}

TEST(ClockTest, SplitsMicrosecondsIntoSecondsAndMicroseconds) {
  const TimePair pair = split_time_us(1999999);
  EXPECT_EQ(pair.seconds, 1);
  EXPECT_EQ(pair.microseconds, 999999);
}

}  // namespace
