// EventFuture: the completion handle shared by all copies of one posted
// wrapper event. Every wrapper attaches when made and releases when
// destroyed; the publisher waits until none is left.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace veltrin::event {

class EventFuture {
 public:
  EventFuture() = default;
  EventFuture(const EventFuture&) = delete;
  EventFuture& operator=(const EventFuture&) = delete;

  void attach();
  // Wakes every waiter when the last holder releases. A release without a
  // matching attach changes nothing.
  void release();

  // Waits until no wrapper holds the handle, at most seconds. Returns true
  // when the time-out passed first, false when none was left (at once when
  // none was left on entry). 0 or less does not wait.
  bool waitFor(int64_t seconds);

  int32_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable done_;
  int32_t pending_ = 0;
};

}  // namespace veltrin::event
