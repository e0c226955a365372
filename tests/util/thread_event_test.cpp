// ThreadEvent: time-out conversion, clearing on every wait, and the
// producer/consumer use of the thread inboxes.
#include "util/thread_event.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

namespace {

TEST(ThreadEventTest, TimeOutsBecomeWholeMilliseconds) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t timeout_us;
    int64_t ms;
  };
  for (const Case& c : {Case{0, 0}, Case{999, 0}, Case{1000, 1}, Case{1999, 1}, Case{200000, 200},
                        Case{int64_t{1} << 32, 4294967}, Case{(int64_t{1} << 32) * 1000, int64_t{1} << 32},
                        Case{kMax, kMax / 1000}, Case{-1, 0}, Case{-1000, 0}, Case{kMin, 0}}) {
    SCOPED_TRACE(c.timeout_us);
    EXPECT_EQ(ThreadEventImpl::timeout_ms(c.timeout_us), c.ms);
  }
}

TEST(ThreadEventTest, ShortAndNegativeTimeOutsReturnAtOnceAndClear) {
  ThreadEvent event;
  for (const int64_t timeout_us : {int64_t{999}, int64_t{0}, int64_t{-1000}, std::numeric_limits<int64_t>::min()}) {
    SCOPED_TRACE(timeout_us);
    EXPECT_FALSE(event.wait(timeout_us));
    EXPECT_TRUE(event.set());
    EXPECT_TRUE(event.wait(timeout_us));
    EXPECT_FALSE(event.wait(timeout_us));  // the signalled wait cleared it
  }
}

TEST(ThreadEventTest, TwoSetsWakeOneWait) {
  ThreadEvent event;
  event.set();
  event.set();
  event.wait();
  EXPECT_FALSE(event.wait(int64_t{10000}));
  event.set();
  EXPECT_TRUE(event.wait(int64_t{10000}));
}

TEST(ThreadEventTest, AnEventSetFromAnotherThreadWakesEveryWait) {
  ThreadEvent request;
  ThreadEvent reply;
  constexpr int kRounds = 20000;
  std::thread owner([&] {
    for (int i = 0; i < kRounds; ++i) {
      if (i % 2 == 0) {
        request.wait();
      } else {
        ASSERT_TRUE(request.wait(int64_t{60} * 1000000));
      }
      reply.set();
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    request.set();
    reply.wait();
  }
  owner.join();
}

TEST(ThreadEventTest, DrainingAfterEveryWakeUpLosesNoWork) {
  ThreadEvent event;
  std::mutex mutex;
  std::deque<int> queue;
  constexpr int kItems = 50000;
  std::thread producer([&] {
    for (int i = 0; i < kItems; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(i);
      }
      event.set();
    }
  });
  int expected = 0;
  while (expected < kItems) {
    event.wait(int64_t{200000});
    std::lock_guard<std::mutex> lock(mutex);
    while (!queue.empty()) {
      ASSERT_EQ(queue.front(), expected);
      queue.pop_front();
      ++expected;
    }
  }
  producer.join();
}

}  // namespace
