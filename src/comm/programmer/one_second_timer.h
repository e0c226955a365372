// A timer due once a second, for pacing periodic requests. A caller that
// comes late by several seconds gets one firing, not one per missed second.
#pragma once

#include <cstdint>

namespace Comm {

class OneSecondTimer {
 public:
  // Due at once.
  explicit OneSecondTimer(int64_t now_us) : next_us_(now_us) {}

  // Due at once when at_once, else a second after now.
  void start(int64_t now_us, bool at_once) { next_us_ = at_once ? now_us : now_us + kPeriodUs; }

  // True when due; the next due time then moves past now by whole seconds.
  bool due(int64_t now_us) {
    if (now_us < next_us_) return false;
    next_us_ += ((now_us - next_us_) / kPeriodUs + 1) * kPeriodUs;
    return true;
  }

 private:
  static constexpr int64_t kPeriodUs = 1'000'000;
  int64_t next_us_;
};

}  // namespace Comm
