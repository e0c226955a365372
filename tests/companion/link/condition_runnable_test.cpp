// The signalled worker: each signal runs the work, a signal during the work
// runs it once more, and after stop the work never runs again.
#include "companion/link/condition_runnable.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

using veltrin::event::ConditionRunnable;

// Counts the runs of the work; the first run can be held until released.
struct Work {
  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    ++runs;
    changed.notify_all();
    changed.wait(lock, [this] { return !hold_first || runs > 1 || released; });
  }
  bool waitForRuns(int n) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return runs >= n; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
  int count() {
    std::lock_guard<std::mutex> lock(mutex);
    return runs;
  }

  std::mutex mutex;
  std::condition_variable changed;
  int runs = 0;
  bool hold_first = false;
  bool released = false;
};

TEST(ConditionRunnableTest, EachSignalRunsTheWorkAndChangesComeFirst) {
  Work work;
  ConditionRunnable runnable("worker-out");
  EXPECT_EQ(runnable.getName(), "worker-out");
  ASSERT_TRUE(runnable.start([&work] { work.run(); }));
  EXPECT_EQ(work.count(), 0);  // nothing runs before a signal
  int changes = 0;
  runnable.signal([&changes] { ++changes; });
  ASSERT_TRUE(work.waitForRuns(1));
  runnable.signal();
  ASSERT_TRUE(work.waitForRuns(2));
  EXPECT_EQ(changes, 1);
  runnable.stop();
  EXPECT_EQ(work.count(), 2);
}

TEST(ConditionRunnableTest, SignalsDuringTheWorkRunItOnceMoreAndStopEndsIt) {
  Work work;
  work.hold_first = true;
  ConditionRunnable runnable("worker-out");
  ASSERT_TRUE(runnable.start([&work] { work.run(); }));
  runnable.signal();
  ASSERT_TRUE(work.waitForRuns(1));
  // The work is held: signalling does not wait for it.
  runnable.signal();
  runnable.signal();
  work.release();
  ASSERT_TRUE(work.waitForRuns(2));
  runnable.stop();
  EXPECT_EQ(work.count(), 2);
  runnable.signal();  // after stop: nothing runs
  EXPECT_EQ(work.count(), 2);
}

}  // namespace
