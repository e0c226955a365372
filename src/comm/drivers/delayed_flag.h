// A flag that follows its target after a delay: the on-delay when the
// target becomes true, the off-delay when it becomes false. Setting the
// target it already has changes nothing, so a repeated target does not
// restart the delay.
#pragma once

#include <cstdint>

namespace Comm {

class DelayedFlag {
 public:
  DelayedFlag(int64_t on_delay_us, int64_t off_delay_us) : on_delay_us_(on_delay_us), off_delay_us_(off_delay_us) {}

  void set_target(bool target, int64_t now_us) {
    if (target == target_) return;
    target_ = target;
    switch_time_us_ = now_us + (target ? on_delay_us_ : off_delay_us_);
  }

  // Takes the target once its switching time has come; true when the value changed.
  bool update(int64_t now_us) {
    if (value_ == target_ || now_us < switch_time_us_) return false;
    value_ = target_;
    return true;
  }

  bool value() const { return value_; }

 private:
  int64_t on_delay_us_;
  int64_t off_delay_us_;
  bool value_ = false;
  bool target_ = false;
  int64_t switch_time_us_ = 0;
};

}  // namespace Comm
