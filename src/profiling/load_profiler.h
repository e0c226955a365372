// LoadProfiler: the share of each window a worker thread spends working
// rather than waiting for its inbox. The thread calls end() at the top of
// every loop turn and begin() when its inbox wait returns; end() records the
// busy period since begin() and, once more than a window has passed since
// the previous report, writes "PROFILE: <name>: <load>%". The first end()
// after a begin() reports at once. Used by one thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/clock_source.h"

class LoadProfiler {
 public:
  // The window is taken in whole seconds (a fraction is dropped).
  LoadProfiler(std::string name, float window_seconds, ClockSource& clock = system_clock_source());

  // Starts a busy period now; returns now.
  int64_t begin();

  // Records the busy period since begin() and reports when due. Nothing
  // without a begin() since the previous end().
  void end();

  // The busy microseconds within the window that ends now.
  int64_t busy_us();

  // busy_us() as a percentage of the window; 0 for a window under a second.
  float load_percent();

  int64_t window_us() const { return window_us_; }

 private:
  struct Period {
    int64_t start;
    int64_t duration;
  };

  // Drops the periods that began more than a window before now.
  void prune(int64_t now);

  std::string name_;
  ClockSource* clock_;
  int64_t window_us_;
  int64_t begin_time_ = 0;
  int64_t last_report_ = 0;
  std::deque<Period> samples_;
};
