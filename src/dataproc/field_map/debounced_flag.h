// A flag whose changes take effect only after a delay: one delay for
// becoming true, another for becoming false. Times are microseconds.
#pragma once

#include <cstdint>

class DebouncedFlag {
 public:
  DebouncedFlag() = default;
  DebouncedFlag(int64_t rise_delay_us, int64_t fall_delay_us)
      : rise_delay_us_(rise_delay_us), fall_delay_us_(fall_delay_us) {}

  // A new wanted value starts its delay; the same wanted value again changes nothing.
  void set(int64_t now_us, bool value) {
    if (value == pending_) return;
    pending_ = value;
    deadline_us_ = now_us + (value ? rise_delay_us_ : fall_delay_us_);
  }

  bool get(int64_t now_us) {
    poll_changed(now_us);
    return value_;
  }

  // As get, but answers whether this call changed the value.
  bool poll_changed(int64_t now_us) {
    if (pending_ == value_ || now_us < deadline_us_) return false;
    value_ = pending_;
    return true;
  }

  // Both the value and the wanted value become false at once.
  void force_false() {
    value_ = false;
    pending_ = false;
  }

 private:
  int64_t rise_delay_us_ = 0;
  int64_t fall_delay_us_ = 0;
  bool value_ = false;
  bool pending_ = false;
  int64_t deadline_us_ = 0;
};
