// A clock the test moves by hand.
#pragma once

#include <cstdint>

#include "platform/clock_source.h"

class ManualClock final : public ClockSource {
 public:
  explicit ManualClock(int64_t monotonic_us = 1'000'000, int64_t wall_us = 1'700'000'000'000'000)
      : monotonic_us_(monotonic_us), wall_us_(wall_us) {}

  int64_t monotonic_us() override { return monotonic_us_; }
  int64_t wall_us() override { return wall_us_; }

  // Moves both clocks on by the same step.
  void advance_us(int64_t step_us) {
    monotonic_us_ += step_us;
    wall_us_ += step_us;
  }
  void set_monotonic_us(int64_t value) { monotonic_us_ = value; }
  void set_wall_us(int64_t value) { wall_us_ = value; }

 private:
  int64_t monotonic_us_;
  int64_t wall_us_;
};
