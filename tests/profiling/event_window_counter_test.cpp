// Events counted over the last 30 minutes, on whole seconds.
#include "profiling/event_window_counter.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kSecond = 1000000;

TEST(EventWindowCounterTest, CountsEventsUpToExactlyThirtyMinutesOld) {
  EventWindowCounter counter;
  counter.add(900000);  // second 0
  counter.add(100 * kSecond);
  counter.add(200 * kSecond + 999999);  // second 200
  EXPECT_EQ(counter.count(200 * kSecond), 3);
  counter.add(2000 * kSecond);
  // Older than 1800 s: the events at 0 and 100; the one at 200 is exactly 1800 s old.
  EXPECT_EQ(counter.count(2000 * kSecond), 2);
  EXPECT_EQ(counter.count(2000 * kSecond + 999999), 2);
  EXPECT_EQ(counter.count(2001 * kSecond), 1);
  EXPECT_EQ(counter.count(3800 * kSecond), 1);
  EXPECT_EQ(counter.count(3801 * kSecond), 0);
}

TEST(EventWindowCounterTest, ClearForgetsEveryEvent) {
  EventWindowCounter counter;
  for (int64_t second = 10; second < 20; ++second) counter.add(second * kSecond);
  EXPECT_EQ(counter.count(20 * kSecond), 10);
  counter.clear();
  EXPECT_EQ(counter.count(20 * kSecond), 0);
  counter.add(21 * kSecond);
  EXPECT_EQ(counter.count(21 * kSecond), 1);
}

}  // namespace
