// The two timers of the GPS monitor's checks, both on the program clock.
#pragma once

#include <cstdint>

// How long a condition has held: started when the condition is first seen
// to hold, stopped whenever it fails.
class HoldTimer {
 public:
  // Follows the condition; the time it has held, or -1 while it fails.
  int64_t update(bool condition, int64_t now_us) {
    if (!condition) {
      running_ = false;
      return -1;
    }
    if (!running_) {
      running_ = true;
      start_us_ = now_us;
    }
    return now_us - start_us_;
  }
  void stop() { running_ = false; }

 private:
  bool running_ = false;
  int64_t start_us_ = 0;
};

// The time since a condition last failed, counted from the first look.
class SinceFailure {
 public:
  // Follows the condition; the time since it last failed (0 when it fails now).
  int64_t update(bool condition, int64_t now_us) {
    if (!started_ || !condition) {
      started_ = true;
      since_us_ = now_us;
    }
    return now_us - since_us_;
  }

 private:
  bool started_ = false;
  int64_t since_us_ = 0;
};
