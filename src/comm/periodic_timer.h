// A deadline timer on the monotonic clock (microseconds). It fires when now
// is at or past its deadline and then moves the deadline on by whole
// periods past now, so a late check fires once and never bursts.
#pragma once

#include <cstdint>

namespace Comm {

class PeriodicTimer {
 public:
  // Due at deadline_us; with the default at once.
  explicit PeriodicTimer(int64_t period_us, int64_t deadline_us = 0)
      : period_us_(period_us), deadline_us_(deadline_us) {}

  bool expired(int64_t now_us) {
    if (now_us < deadline_us_) return false;
    deadline_us_ += ((now_us - deadline_us_) / period_us_ + 1) * period_us_;
    return true;
  }
  void set(int64_t deadline_us) { deadline_us_ = deadline_us; }
  int64_t deadline() const { return deadline_us_; }

 private:
  int64_t period_us_;
  int64_t deadline_us_;
};

}  // namespace Comm
