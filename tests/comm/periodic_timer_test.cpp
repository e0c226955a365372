// The periodic deadline timer.
#include "comm/periodic_timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(PeriodicTimerTest, FiresOncePerDuePeriodAndSkipsMissedOnes) {
  struct Case {
    const char* name;
    int64_t deadline;
    std::vector<int64_t> calls;
    std::vector<bool> fired;
    int64_t next_deadline;
  };
  const Case cases[] = {
      {"due at once", 0, {0, 0, 199, 200}, {true, false, false, true}, 400},
      {"not before the deadline", 500, {499, 500, 600}, {false, true, false}, 700},
      {"late by several periods", 100, {1050, 1099, 1100}, {true, false, true}, 1300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::PeriodicTimer timer(200, c.deadline);
    std::vector<bool> fired;
    for (int64_t now : c.calls) fired.push_back(timer.expired(now));
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(timer.deadline(), c.next_deadline);
  }
}

TEST(PeriodicTimerTest, SetMovesTheDeadline) {
  Comm::PeriodicTimer timer(200);
  timer.set(1000);
  EXPECT_FALSE(timer.expired(999));
  EXPECT_TRUE(timer.expired(1000));
  EXPECT_EQ(timer.deadline(), 1200);
}

}  // namespace
