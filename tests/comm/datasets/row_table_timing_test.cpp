// The silence and refresh rules are held at the limits of int64_t instead
// of wrapping, whatever times the modules' traffic brings.
#include "comm/datasets/row_table_timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kTimingMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kTimingMin = std::numeric_limits<int64_t>::min();

TEST(RowTableTimingTest, SilenceAndRefreshAtTheEdgesAndTheLimits) {
  struct Case {
    int64_t now;
    int64_t then;
    bool silent;
    bool refresh;
  };
  const Case cases[] = {
      {2'000'000, 0, true, true},
      {1'999'999, 0, false, true},
      {900'000, 0, false, false},
      {kTimingMax, -1, true, true},
      {kTimingMin, 1, false, false},
      {kTimingMax, kTimingMin, true, true},
      {-1'000'000, 2'000'000, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Comm::row_fell_silent(c.now, c.then), c.silent) << c.now << " - " << c.then;
    EXPECT_EQ(Comm::table_refresh_due(c.now, c.then), c.refresh) << c.now << " - " << c.then;
  }
}

}  // namespace
