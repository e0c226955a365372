// A deadline timer due once per period. A caller that comes late by several
// periods gets one firing, and the next deadline is the first one after now.
#pragma once

#include <cstdint>

namespace Comm {

class PeriodicTimer {
 public:
  // Due once deadline_us is reached (at once with the default 0).
  explicit PeriodicTimer(int64_t period_us, int64_t deadline_us = 0)
      : period_us_(period_us), deadline_us_(deadline_us) {}

  // True when due; the deadline then moves past now by whole periods.
  bool expired(int64_t now_us) {
    if (now_us < deadline_us_) return false;
    deadline_us_ += ((now_us - deadline_us_) / period_us_ + 1) * period_us_;
    return true;
  }

  void set(int64_t deadline_us) { deadline_us_ = deadline_us; }
  int64_t deadline() const { return deadline_us_; }
  int64_t period() const { return period_us_; }

 private:
  int64_t period_us_;
  int64_t deadline_us_;
};

}  // namespace Comm
