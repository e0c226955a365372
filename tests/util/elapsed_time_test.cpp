// The time between two stamps is held at the limits of int64_t instead of
// wrapping, whatever stamps it is given.
#include "util/elapsed_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kTimingMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kTimingMin = std::numeric_limits<int64_t>::min();

TEST(ElapsedTimeTest, ElapsedTimeIsHeldAtTheLimits) {
  struct Case {
    int64_t now;
    int64_t then;
    int64_t elapsed;
  };
  const Case cases[] = {
      {5'000'000, 3'000'000, 2'000'000},    {3'000'000, 5'000'000, -2'000'000},
      {kTimingMax, kTimingMin, kTimingMax}, {kTimingMin, kTimingMax, kTimingMin},
      {kTimingMax, -1, kTimingMax},         {-1, kTimingMin, kTimingMax},  // the largest time that fits
      {0, kTimingMin, kTimingMax},          {0, kTimingMax, -kTimingMax},  // the smallest
      {-2, kTimingMax, kTimingMin},         {kTimingMin, 1, kTimingMin},
      {kTimingMin, kTimingMin, 0},          {kTimingMax, kTimingMax, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(elapsed_usec(c.now, c.then), c.elapsed) << c.now << " - " << c.then;
  }
}

}  // namespace
