// The once-a-second timer: due at once, then once per whole second, and a
// late caller gets one firing.
#include "comm/programmer/one_second_timer.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kTimerStartUs = 7'000'000;

TEST(OneSecondTimerTest, ALateCallerGetsOneFiring) {
  struct TimerStep {
    int64_t after_us;
    bool due;
  };
  const TimerStep timer_steps[] = {{400'000, true},    {1'000'000, true}, {3'700'000, true},
                        {3'999'999, false}, {4'000'000, true}, {4'100'000, false}};
  Comm::OneSecondTimer timer(kTimerStartUs);
  for (const TimerStep& step : timer_steps) {
    SCOPED_TRACE(step.after_us);
    EXPECT_EQ(timer.due(kTimerStartUs + step.after_us), step.due);
  }
}

TEST(OneSecondTimerTest, StartDelaysOrFiresAtOnce) {
  Comm::OneSecondTimer timer(kTimerStartUs);
  timer.start(kTimerStartUs, false);
  EXPECT_FALSE(timer.due(kTimerStartUs + 999'999));
  EXPECT_TRUE(timer.due(kTimerStartUs + 1'000'000));
  timer.start(kTimerStartUs + 1'200'000, true);
  EXPECT_TRUE(timer.due(kTimerStartUs + 1'200'000));
  EXPECT_FALSE(timer.due(kTimerStartUs + 2'199'999));
}

}  // namespace
