/*
 * Checks that the event stays set through any number of waits until it is reset, that one set
 * releases all waiting threads, and that two threads can trade sets and resets without losing one.
 */
#include "platform/manual_reset_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(ManualResetEventTest, StaysSetUntilReset) {
  ManualResetEvent event;
  EXPECT_FALSE(event.is_set());
  EXPECT_FALSE(event.wait(0));
  event.set();
  event.set();
  EXPECT_TRUE(event.wait(0));
  EXPECT_TRUE(event.wait());
  event.reset();
  EXPECT_FALSE(event.wait(1));
}

TEST(ManualResetEventTest, SetWakesEveryWaiter) {
  ManualResetEvent event;
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      if (event.wait()) woken.fetch_add(1);
    });
  }
  event.set();
  for (std::thread& waiter : waiters) waiter.join();
  EXPECT_EQ(woken.load(), 4);
}

TEST(ManualResetEventTest, NoWakeUpIsLostUnderRacingSetAndReset) {
  ManualResetEvent ready;
  ManualResetEvent consumed;
  constexpr int kRounds = 20000;
  std::thread consumer([&] {
    for (int i = 0; i < kRounds; ++i) {
      ASSERT_TRUE(ready.wait());
      // The reset must come before consumed is set: the producer may set ready again at once, and
      // a later reset would wipe that out and leave both threads waiting.
      ready.reset();
      consumed.set();
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    ready.set();
    ASSERT_TRUE(consumed.wait());
    consumed.reset();
  }
  consumer.join();
}
