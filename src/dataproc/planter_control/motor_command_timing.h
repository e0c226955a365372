// The gap between two motor control commands: from the second command on,
// a gap of 1.2 s or more (0.4 s at 4 Hz or faster) is logged while
// d_control_delay is on.
#pragma once

#include <cstdint>

class MotorCommandTiming {
 public:
  static constexpr int64_t kExpectedGapUs = 1'200'000;
  static constexpr int64_t kFastExpectedGapUs = 400'000;
  static constexpr int kFastRateHz = 4;

  // Stores now_us as the time of the command; true when the gap was logged.
  bool note(int64_t now_us, int data_frequency_hz, int64_t taken_us);

 private:
  int64_t last_us_ = 0;
  bool has_last_ = false;
};
