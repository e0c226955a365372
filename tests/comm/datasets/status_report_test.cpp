// The age of a receive time is held at the limits of int64_t instead of
// wrapping, whatever times the modules' traffic brings.
#include "comm/datasets/status_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(StatusReportTest, ElapsedTimeIsHeldAtTheLimits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t now;
    int64_t then;
    int64_t elapsed;
  };
  const Case cases[] = {
      {5'000'000, 3'000'000, 2'000'000}, {3'000'000, 5'000'000, -2'000'000}, {kMax, kMin, kMax},
      {kMin, kMax, kMin},                {kMax, -1, kMax},                   {0, kMin, kMax},
      {-2, kMax, kMin},                  {kMin, kMin, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Comm::elapsed_usec(c.now, c.then), c.elapsed) << c.now << " - " << c.then;
  }
}

}  // namespace
