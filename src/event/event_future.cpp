// Completion counting of posted wrapper events.
#include "event/event_future.h"

#include <chrono>
#include <limits>

namespace veltrin::event {

void EventFuture::attach() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++pending_;
}

void EventFuture::release() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pending_ == 0) return;
  if (--pending_ == 0) done_.notify_all();
}

bool EventFuture::waitFor(int64_t seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (pending_ == 0) return false;
  if (seconds <= 0) return true;
  // Far beyond any real wait; keeps the deadline from overflowing.
  constexpr int64_t kMaxSeconds = std::numeric_limits<int32_t>::max();
  const auto limit = std::chrono::seconds(seconds < kMaxSeconds ? seconds : kMaxSeconds);
  return !done_.wait_for(lock, limit, [this] { return pending_ == 0; });
}

int32_t EventFuture::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_;
}

}  // namespace veltrin::event
