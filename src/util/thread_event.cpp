// Time-out conversion of the timed wait, and the owning wrapper.
#include "util/thread_event.h"

int64_t ThreadEventImpl::timeout_ms(int64_t timeout_us) { return timeout_us > 0 ? timeout_us / 1000 : 0; }

bool ThreadEventImpl::wait(int64_t timeout_us) {
  const bool signalled = event_.wait(timeout_ms(timeout_us));
  event_.reset();
  return signalled;
}

ThreadEvent::ThreadEvent() : impl_(std::make_unique<ThreadEventImpl>()) {}

ThreadEvent::~ThreadEvent() = default;
