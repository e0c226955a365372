// EventWindowCounter: how many events happened within the last 30 minutes,
// on whole seconds of the program clock. An event exactly 30 minutes old
// still counts. Used by one thread only.
#pragma once

#include <cstdint>

#include "util/time_window_counter.h"

class EventWindowCounter {
 public:
  static constexpr int32_t kWindowSeconds = 1800;

  EventWindowCounter() : seconds_(kWindowSeconds) {}

  // Counts an event at the program-clock time (microseconds).
  void add(int64_t time_us);

  // The events within the window that ends at the time (microseconds).
  int32_t count(int64_t time_us);

  void clear() { seconds_.clear(); }

 private:
  TimeWindowCounter seconds_;
};
