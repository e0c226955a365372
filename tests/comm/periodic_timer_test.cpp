// The deadline timer: fires at its deadline, once when late, without drift.
#include "comm/periodic_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PeriodicTimerStep {
  int64_t now_us;
  bool fires;
  int64_t deadline_after;
};

TEST(PeriodicTimerTest, FiresAtTheDeadlineOnceWhenLateWithoutDrift) {
  Comm::PeriodicTimer timer(100, 1000);
  const std::vector<PeriodicTimerStep> steps = {
      {999, false, 1000}, {1000, true, 1100}, {1000, false, 1100}, {1150, true, 1200},
      {1199, false, 1200}, {1555, true, 1600}, {1600, true, 1700}, {1699, false, 1700},
  };
  for (const PeriodicTimerStep& step : steps) {
    SCOPED_TRACE(step.now_us);
    EXPECT_EQ(timer.expired(step.now_us), step.fires);
    EXPECT_EQ(timer.deadline(), step.deadline_after);
  }
}

TEST(PeriodicTimerTest, IsDueAtOnceByDefaultAndSetMovesTheDeadline) {
  Comm::PeriodicTimer timer(1'000'000);
  EXPECT_TRUE(timer.expired(5));
  EXPECT_EQ(timer.deadline(), 1'000'000);
  timer.set(20);
  EXPECT_FALSE(timer.expired(19));
  EXPECT_TRUE(timer.expired(20));
  EXPECT_EQ(timer.deadline(), 1'000'020);
}

}  // namespace
