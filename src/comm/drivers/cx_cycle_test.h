// The development cycle test of the test stand: while the option
// cxultra_cycle_test is 1, the modules are reset at random times (up to
// 5 s apart) for as long as the daisy chain keeps answering within 10 s.
// Data communication thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "util/random_generator.h"

class ClockSource;

namespace Comm {

class CxCycleTest {
 public:
  CxCycleTest(ClockSource& clock, std::function<void()> request_module_reset)
      : clock_(clock), request_module_reset_(std::move(request_module_reset)) {}

  // One pass of the transmit schedule: resets the modules when the next
  // reset time has passed, and stops for good 10 s after the last answer.
  void run(int64_t now_us);
  // A daisy-status answer at now_us restarts the 10 s window.
  void daisy_status_seen(int64_t now_us) { window_start_us_ = now_us; }

  bool stopped() const { return stopped_; }
  int64_t next_reset_us() const { return next_reset_us_; }

 private:
  ClockSource& clock_;
  std::function<void()> request_module_reset_;
  RandomGenerator generator_;
  int64_t next_reset_us_ = 0;
  std::optional<int64_t> window_start_us_;
  bool stopped_ = false;
};

}  // namespace Comm
