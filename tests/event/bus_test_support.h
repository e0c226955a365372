// Helpers of the bus and dispatcher tests: test event classes, a counter a
// test can wait on, a gate that holds a callback until the test opens it,
// the end of a crossing death test, and the debug-log lines queued since the
// last look.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "event/event_object.h"
#include "support/debug_log_lines.h"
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

// What happens to two subscribers on two dispatchers whose callbacks, once
// both run, unsubscribe and drop each other.
struct CrossingRecord {
  std::latch both_running{2};
  Counter finished;
  Counter destroyed;
  std::atomic<bool> destroyed_while_running{false};
};

// Ends the child process of a crossing death test once both callbacks and
// both subscribers are done: 0, or 1 when the callbacks wait for each other,
// 2 when a subscriber is never destroyed, 3 when one was destroyed while its
// callback ran.
[[noreturn]] inline void exit_when_crossing_ends(CrossingRecord& record) {
  if (!record.finished.waitFor(2)) {
    std::fprintf(stderr, "the callbacks wait for each other\n");
    std::_Exit(1);
  }
  // Each side goes once no call of it runs any more.
  if (!record.destroyed.waitFor(2)) std::_Exit(2);
  std::_Exit(record.destroyed_while_running ? 3 : 0);
}

using ::take_log_lines;

}  // namespace veltrin::event::testing
