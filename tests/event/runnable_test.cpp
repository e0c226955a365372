// The worker base: start, the stop order (flag, wake, join), restarts, and
// the joins that cannot happen.
#include "event/runnable.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "bus_test_support.h"

namespace veltrin::event {
namespace {

using testing::Counter;

// A worker in the shape every body follows: check the flag, wait for work
// under the lock the wake function takes.
class LoopingWorker : public Runnable {
 public:
  LoopingWorker() : Runnable("looping") {}
  ~LoopingWorker() override {
    stop([this] { wake(); });
  }

  void run() override {
    while (!isStopped()) {
      std::unique_lock<std::mutex> lock(mutex_);
      iterations.add();
      woken_.wait(lock, [this] { return kicked_ || isStopped(); });
      kicked_ = false;
    }
  }
  void wake() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      kicked_ = true;
    }
    woken_.notify_all();
  }

  Counter iterations;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool kicked_ = false;
};

TEST(RunnableTest, StopWithoutThreadSetsTheFlagAndWakesEachTime) {
  Runnable worker("idle");
  EXPECT_EQ(worker.getName(), "idle");
  EXPECT_FALSE(worker.isStopped());
  EXPECT_FALSE(worker.join());
  int wakes = 0;
  worker.stop([&] { ++wakes; });
  EXPECT_TRUE(worker.isStopped());
  worker.stop([&] { ++wakes; });
  worker.stop();
  EXPECT_EQ(wakes, 2);
}

TEST(RunnableTest, WakeRunsAfterTheFlagIsSetAndBeforeTheJoin) {
  Runnable worker("order");
  Counter body_ended;
  ASSERT_TRUE(worker.start([&] { body_ended.add(); }));
  bool flag_seen_by_wake = false;
  worker.stop([&] { flag_seen_by_wake = worker.isStopped(); });
  EXPECT_TRUE(flag_seen_by_wake);
  EXPECT_EQ(body_ended.value(), 1);  // joined before stop returned
}

TEST(RunnableTest, BaseBodyEndsAtOnceAndStopJoinsIt) {
  Runnable worker("base");
  ASSERT_TRUE(worker.start());
  EXPECT_TRUE(worker.join());
  EXPECT_FALSE(worker.join());
  worker.stop();
  EXPECT_TRUE(worker.isStopped());
}

TEST(RunnableTest, LoopingBodyEndsAfterStopAndRestartClearsTheFlag) {
  LoopingWorker worker;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const int before = worker.iterations.value();  // read before the body can count
    ASSERT_TRUE(worker.start());
    EXPECT_FALSE(worker.isStopped());
    ASSERT_TRUE(worker.iterations.waitFor(before + 1));
    worker.wake();
    ASSERT_TRUE(worker.iterations.waitFor(before + 2));
    worker.stop([&] { worker.wake(); });
    EXPECT_TRUE(worker.isStopped());
  }
}

TEST(RunnableTest, StartWhileRunningIsRefused) {
  LoopingWorker worker;
  ASSERT_TRUE(worker.start());
  bool second_body_ran = false;
  EXPECT_FALSE(worker.start([&] { second_body_ran = true; }));
  worker.stop([&] { worker.wake(); });
  EXPECT_FALSE(second_body_ran);
}

TEST(RunnableTest, OnlyTheHeldThreadIsItsOwnThread) {
  Runnable worker("own");
  EXPECT_FALSE(worker.onOwnThread());  // no thread held
  bool inside = false;
  ASSERT_TRUE(worker.start([&] { inside = worker.onOwnThread(); }));
  EXPECT_FALSE(worker.onOwnThread());
  ASSERT_TRUE(worker.join());
  EXPECT_TRUE(inside);
  EXPECT_FALSE(worker.onOwnThread());
}

TEST(RunnableTest, StopOnTheWorkersOwnThreadLeavesItForTheOwner) {
  Runnable worker("self");
  Counter stopped_inside;
  ASSERT_TRUE(worker.start([&] {
    worker.stop();
    stopped_inside.add();
  }));
  ASSERT_TRUE(stopped_inside.waitFor(1));
  EXPECT_TRUE(worker.isStopped());
  EXPECT_TRUE(worker.join());  // the thread was still held for the owner
}

TEST(RunnableTest, DestroyingAWorkerWhoseJoinFailedDoesNotEndTheProgram) {
  Counter done;
  {
    Runnable worker("unjoined");
    ASSERT_TRUE(worker.start([&] {
      worker.stop();  // cannot join itself
      done.add();
    }));
    ASSERT_TRUE(done.waitFor(1));
  }  // destroyed with its thread still held: joined here
  auto* owned = new Runnable("self-destroyed");
  auto deleted = std::make_shared<Counter>();  // outlives the test if need be
  ASSERT_TRUE(owned->start([owned, deleted] {
    owned->stop();
    delete owned;  // destroyed on its own thread: let go of the thread
    deleted->add();
  }));
  EXPECT_TRUE(deleted->waitFor(1));
}

}  // namespace
}  // namespace veltrin::event
