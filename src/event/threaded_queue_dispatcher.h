// ThreadedQueueDispatcher: the bus dispatcher with a bounded first-in
// first-out queue and a worker thread of its own. Publishers only append;
// the worker delivers one event at a time to the callbacks of its type, in
// subscription order.
//
// The worker takes all waiting events at once into a batch of its own, so
// it takes the queue lock once per batch rather than twice per event. Events
// of the batch count as waiting until each one's delivery has ended: the
// limit and queueSize() see the same events as with a single queue.
//
// A full queue drops the new event; drops are counted and reported in the
// debug log at most once per second. Once shut down, a dispatcher stays so.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "event/dispatcher.h"
#include "event/drop_counter.h"
#include "event/runnable.h"

namespace veltrin::event {

class ThreadedQueueDispatcher : public Dispatcher, public Runnable {
 public:
  // The queue takes an event while it holds at most this many, so up to
  // kMaxQueueSize + 1 wait.
  static constexpr std::size_t kMaxQueueSize = 2000;

  // Not started: the owner calls start().
  explicit ThreadedQueueDispatcher(const std::string& name);
  // Shuts down when the owner has not.
  ~ThreadedQueueDispatcher() override;

  // Any thread: queues the event unless stopped or full.
  void dispatch(const EventPtr& event) override;
  // Stops and joins the worker; waiting events are dropped undelivered.
  void shutdown() override;
  // Waiting events, the one being delivered included.
  std::size_t queueSize() override;
  // The worker thread, while it runs.
  bool isDeliveringThread() const override { return onOwnThread(); }

  void run() override;

  // One cycle of the worker: takes the oldest event (waiting for one when
  // asked, until an event or the stop flag comes), delivers it and removes
  // it. False when there was nothing to deliver.
  bool deliverNext(bool wait);

  // Events dropped because the queue was full.
  uint64_t droppedCount();

 private:
  void reportDrops(uint64_t count, uint64_t total);
  // Takes the drops due for a report; called under queue_mutex_.
  uint64_t takeDueDrops(bool all, uint64_t* total);
  // The worker's end of a shut-down: its batch is dropped undelivered.
  void dropBatch();

  // What publishers change with every event, under queue_mutex_.
  std::deque<EventPtr> queue_;
  std::mutex queue_mutex_;
  std::condition_variable condition_;
  DropCounter drops_;
  std::size_t batch_taken_ = 0;  // size of batch_ when it was taken

  // Flags the worker reads between the events of a batch, on a cache line
  // of their own: written (under queue_mutex_) only by a shut-down or a drop.
  alignas(64) std::atomic<bool> stopping_{false};
  std::atomic<bool> unreported_drops_{false};

  // The worker's own side.
  alignas(64) std::deque<EventPtr> batch_;
  std::atomic<std::size_t> taken_{0};  // events of batch_ not yet delivered
};

}  // namespace veltrin::event
