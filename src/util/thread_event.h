// The wake-up signal of a thread inbox: producers set it after queuing work,
// the owning thread waits on it and then drains its whole queue. A wait
// clears the event, so a set that lands between the wake-up and the clearing
// is absorbed: never rely on one wake-up per queued item.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/manual_reset_event.h"

class ThreadEventImpl {
 public:
  ThreadEventImpl() = default;
  ThreadEventImpl(const ThreadEventImpl&) = delete;
  ThreadEventImpl& operator=(const ThreadEventImpl&) = delete;

  // Signals the event; it stays signalled until a wait clears it.
  bool set() {
    event_.set();
    return true;
  }

  // Waits without limit until signalled, then clears the event.
  void wait() {
    event_.wait();
    event_.reset();
  }

  // Waits at most timeout_us, in whole milliseconds (truncated), then clears
  // the event whatever the outcome. True when it was signalled.
  bool wait(int64_t timeout_us);

  // The wait in milliseconds for a time-out in microseconds: truncated
  // toward zero; a negative time-out waits not at all.
  static int64_t timeout_ms(int64_t timeout_us);

 private:
  ManualResetEvent event_;
};

class ThreadEvent {
 public:
  ThreadEvent();
  ~ThreadEvent();
  ThreadEvent(const ThreadEvent&) = delete;
  ThreadEvent& operator=(const ThreadEvent&) = delete;

  bool set() { return impl_->set(); }
  void wait() { impl_->wait(); }
  bool wait(int64_t timeout_us) { return impl_->wait(timeout_us); }

 private:
  std::unique_ptr<ThreadEventImpl> impl_;
};
