// Helpers of the bus and dispatcher tests: test event classes, a counter a
// test can wait on, a gate that holds a callback until the test opens it,
// and the debug-log lines queued since the last look.
#pragma once

#include "support/debug_log_lines.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "event/event_object.h"
#include "thread_comm/message_pool.h"

namespace veltrin::event::testing {

struct PingEvent : EventWrapper<0xE2000001> {
  explicit PingEvent(int n = 0) : sequence(n) {}
  int sequence;
};

struct PongEvent : EventWrapper<0xE2000002> {};

// Long enough never to cut a healthy test short; only a hang reaches it.
constexpr auto kHangLimit = std::chrono::seconds(20);

// A count that threads raise and tests wait on.
class Counter {
 public:
  void add(int n = 1) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      value_ += n;
    }
    changed_.notify_all();
  }
  int value() {
    std::lock_guard<std::mutex> lock(mutex_);
    return value_;
  }
  // True once the count reaches at least target.
  bool waitFor(int target) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kHangLimit, [&] { return value_ >= target; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int value_ = 0;
};

// Holds the threads that pass() until open(); entered counts arrivals.
class Gate {
 public:
  void pass() {
    entered.add();
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait_for(lock, kHangLimit, [&] { return open_; });
  }
  void open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

  Counter entered;

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

using ::take_log_lines;

}  // namespace veltrin::event::testing
