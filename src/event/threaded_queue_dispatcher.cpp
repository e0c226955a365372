#include "event/threaded_queue_dispatcher.h"

#include <cinttypes>
#include <utility>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::event {

ThreadedQueueDispatcher::ThreadedQueueDispatcher(const std::string& name) : Runnable(name) {
  setLoggerName("com.veltrin.event.ThreadedQueueDispatcher." + name);
}

ThreadedQueueDispatcher::~ThreadedQueueDispatcher() { shutdown(); }

void ThreadedQueueDispatcher::dispatch(const EventPtr& event) {
  if (!event) return;
  bool appended = false;
  uint64_t report = 0;
  uint64_t total = 0;
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    if (stopping_.load(std::memory_order_relaxed)) return;
    // The batch can only have shrunk since it was taken; its current count,
    // written by the worker after every event, is read only near the limit.
    const std::size_t waiting = queue_.size();
    if (waiting + batch_taken_ <= kMaxQueueSize || waiting + taken_.load(std::memory_order_acquire) <= kMaxQueueSize) {
      queue_.push_back(event);
      appended = true;
    } else {
      report = drops_.drop(get_monotonic_time_us());
      total = drops_.total();
      unreported_drops_.store(drops_.hasUnreported(), std::memory_order_relaxed);
    }
  }
  if (appended) {
    condition_.notify_all();
  } else if (report != 0) {
    reportDrops(report, total);
  }
}

void ThreadedQueueDispatcher::shutdown() {
  stop([this] {
    {
      std::lock_guard<std::mutex> lock(queue_mutex_);
      stopping_.store(true, std::memory_order_release);
      queue_.clear();
    }
    condition_.notify_all();
  });
  uint64_t total = 0;
  uint64_t report = 0;
  {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    report = takeDueDrops(true, &total);
  }
  if (report != 0) reportDrops(report, total);
}

std::size_t ThreadedQueueDispatcher::queueSize() {
  std::lock_guard<std::mutex> lock(queue_mutex_);
  // A batch left by a shut-down is never delivered.
  return queue_.size() + (stopping_.load(std::memory_order_relaxed) ? 0 : taken_.load(std::memory_order_acquire));
}

void ThreadedQueueDispatcher::run() {
  while (!isStopped()) {
    while (deliverNext(true)) {
    }
  }
  dropBatch();
}

bool ThreadedQueueDispatcher::deliverNext(bool wait) {
  if (batch_.empty()) {
    std::unique_lock<std::mutex> lock(queue_mutex_);
    // The flags are read under the queue lock, so a stop that comes between
    // the caller's check and this wait is not missed.
    if (queue_.empty() && wait && !stopping_.load(std::memory_order_relaxed)) {
      condition_.wait(lock,
                      [this] { return !queue_.empty() || stopping_.load(std::memory_order_relaxed) || isStopped(); });
    }
    if (queue_.empty() || stopping_.load(std::memory_order_relaxed)) return false;
    batch_.swap(queue_);
    batch_taken_ = batch_.size();
    taken_.store(batch_taken_, std::memory_order_release);
  }
  if (stopping_.load(std::memory_order_acquire)) {
    dropBatch();
    return false;
  }
  const EventPtr event = std::move(batch_.front());
  batch_.pop_front();
  callbacks().processEvent(static_cast<uint32_t>(event->getType()), event);
  taken_.fetch_sub(1, std::memory_order_release);

  if (unreported_drops_.load(std::memory_order_relaxed)) {
    uint64_t total = 0;
    uint64_t report = 0;
    {
      std::lock_guard<std::mutex> lock(queue_mutex_);
      report = takeDueDrops(false, &total);
    }
    if (report != 0) reportDrops(report, total);
  }
  return true;
}

void ThreadedQueueDispatcher::dropBatch() {
  batch_.clear();
  taken_.store(0, std::memory_order_release);
}

uint64_t ThreadedQueueDispatcher::droppedCount() {
  std::lock_guard<std::mutex> lock(queue_mutex_);
  return drops_.total();
}

uint64_t ThreadedQueueDispatcher::takeDueDrops(bool all, uint64_t* total) {
  const int64_t now = get_monotonic_time_us();
  const uint64_t due = all ? drops_.flush(now) : drops_.due(now);
  unreported_drops_.store(drops_.hasUnreported(), std::memory_order_relaxed);
  *total = drops_.total();
  return due;
}

void ThreadedQueueDispatcher::reportDrops(uint64_t count, uint64_t total) {
  debug_printf(DLOG_TS "Dispatcher %s: queue full, dropped %" PRIu64 " (%" PRIu64 " in all)\n", get_current_time_us(),
               getName().c_str(), count, total);
}

}  // namespace veltrin::event
