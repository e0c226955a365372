// The queued bus dispatcher: the bound of 2001 waiting events with counted
// and reported drops, delivery order, and shut-down.
#include "event/threaded_queue_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bus_test_support.h"
#include "event/drop_counter.h"
#include "event/subscriber_callback.h"

namespace veltrin::event {
namespace {

using testing::Counter;
using testing::Gate;
using testing::PingEvent;
using testing::take_log_lines;

TEST(DropCounterTest, ReportsTheFirstDropAtOnceAndLaterOnesOncePerPeriod) {
  DropCounter drops(1000);
  struct Step {
    const char* what;
    int64_t now;
    uint64_t due;
  };
  const Step steps[] = {
      {"drop", 0, 1},    {"drop", 10, 0},   {"drop", 999, 0},   {"due", 999, 0},   {"due", 1000, 2},   {"due", 1500, 0},
      {"drop", 1999, 0}, {"drop", 2000, 2}, {"flush", 2001, 0}, {"drop", 2002, 0}, {"flush", 2003, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.what) + " at " + std::to_string(step.now));
    const std::string what = step.what;
    const uint64_t due = what == "drop"  ? drops.drop(step.now)
                         : what == "due" ? drops.due(step.now)
                                         : drops.flush(step.now);
    EXPECT_EQ(due, step.due);
  }
  EXPECT_EQ(drops.total(), 6u);
  EXPECT_FALSE(drops.hasUnreported());
}

// Records the sequence numbers it receives and the queue size at each call.
class SequenceRecorder : public SubscriberCallback {
 public:
  explicit SequenceRecorder(Dispatcher* dispatcher) : SubscriberCallback(this), dispatcher_(dispatcher) {}
  void operator()(const EventPtr& event) override {
    sequences.push_back(dynamic_cast<PingEvent*>(event.get())->sequence);
    queue_sizes.push_back(dispatcher_->queueSize());
    threads.push_back(std::this_thread::get_id());
    on_delivering_thread.push_back(dispatcher_->isDeliveringThread());
    delivered.add();
  }

  std::vector<int> sequences;
  std::vector<std::size_t> queue_sizes;
  std::vector<std::thread::id> threads;
  std::vector<bool> on_delivering_thread;
  Counter delivered;

 private:
  Dispatcher* dispatcher_;
};

TEST(ThreadedQueueDispatcherTest, HoldsAtMost2001AndDeliversThemInOrder) {
  ThreadedQueueDispatcher dispatcher("limit-test");  // not started: stepped by hand
  auto recorder = std::make_shared<SequenceRecorder>(&dispatcher);
  dispatcher.callbacks().add(PingEvent::TYPE, recorder);
  take_log_lines();

  constexpr int kAccepted = ThreadedQueueDispatcher::kMaxQueueSize + 1;
  for (int i = 0; i <= kAccepted; ++i) dispatcher.dispatch(std::make_shared<PingEvent>(i));
  EXPECT_EQ(dispatcher.queueSize(), static_cast<std::size_t>(kAccepted));
  EXPECT_EQ(dispatcher.droppedCount(), 1u);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Dispatcher limit-test: queue full, dropped 1 (1 in all)\n"});

  // One delivered frees one place, also while the rest are being delivered.
  ASSERT_TRUE(dispatcher.deliverNext(false));
  dispatcher.dispatch(std::make_shared<PingEvent>(kAccepted + 1));
  dispatcher.dispatch(std::make_shared<PingEvent>(kAccepted + 2));
  EXPECT_EQ(dispatcher.queueSize(), static_cast<std::size_t>(kAccepted));
  EXPECT_EQ(dispatcher.droppedCount(), 2u);
  EXPECT_TRUE(take_log_lines().empty());  // within the second of the last report

  while (dispatcher.deliverNext(false)) {
  }
  std::vector<int> expected;
  for (int i = 0; i < kAccepted; ++i) expected.push_back(i);
  expected.push_back(kAccepted + 1);
  EXPECT_EQ(recorder->sequences, expected);
  // The event being delivered still counts.
  EXPECT_EQ(recorder->queue_sizes.front(), static_cast<std::size_t>(kAccepted));
  EXPECT_EQ(recorder->queue_sizes.back(), 1u);
  EXPECT_EQ(dispatcher.queueSize(), 0u);

  // The shut-down reports the drops not yet reported.
  dispatcher.shutdown();
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Dispatcher limit-test: queue full, dropped 1 (2 in all)\n"});
}

TEST(ThreadedQueueDispatcherTest, WorkerDeliversInPublishOrderOnItsOwnThread) {
  ThreadedQueueDispatcher dispatcher("order-test");
  auto recorder = std::make_shared<SequenceRecorder>(&dispatcher);
  dispatcher.callbacks().add(PingEvent::TYPE, recorder);
  ASSERT_TRUE(dispatcher.start());
  constexpr int kEvents = 1500;
  for (int i = 0; i < kEvents; ++i) dispatcher.dispatch(std::make_shared<PingEvent>(i));
  ASSERT_TRUE(recorder->delivered.waitFor(kEvents));
  dispatcher.shutdown();
  for (int i = 0; i < kEvents; ++i) ASSERT_EQ(recorder->sequences[i], i);
  EXPECT_NE(recorder->threads.front(), std::this_thread::get_id());
  EXPECT_EQ(recorder->on_delivering_thread, std::vector<bool>(kEvents, true));
  EXPECT_FALSE(dispatcher.isDeliveringThread());
  EXPECT_EQ(dispatcher.droppedCount(), 0u);
}

TEST(ThreadedQueueDispatcherTest, ShutdownFinishesTheCurrentEventAndDropsTheRest) {
  ThreadedQueueDispatcher dispatcher("shutdown-test");
  Gate gate;
  Counter delivered;
  const auto owner = std::make_shared<int>();
  dispatcher.callbacks().add(PingEvent::TYPE, std::make_shared<EventCallbackImpl<PingEvent>>(owner, [&](PingEvent*) {
                               gate.pass();
                               delivered.add();
                             }));
  ASSERT_TRUE(dispatcher.start());
  for (int i = 0; i < 5; ++i) dispatcher.dispatch(std::make_shared<PingEvent>(i));
  ASSERT_TRUE(gate.entered.waitFor(1));

  std::thread stopping([&] { dispatcher.shutdown(); });
  while (!dispatcher.isStopped()) std::this_thread::yield();
  dispatcher.dispatch(std::make_shared<PingEvent>(99));  // stopped: dropped, not a full queue
  gate.open();
  stopping.join();

  EXPECT_EQ(delivered.value(), 1);
  EXPECT_EQ(gate.entered.value(), 1);
  EXPECT_EQ(dispatcher.queueSize(), 0u);
  EXPECT_EQ(dispatcher.droppedCount(), 0u);
  dispatcher.shutdown();  // nothing left to join
  EXPECT_FALSE(dispatcher.deliverNext(false));
}

}  // namespace
}  // namespace veltrin::event
