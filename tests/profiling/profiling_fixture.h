// The fixture of the profiling tests: every option at its default, the
// debug-log queue empty, and a program clock that only the test moves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "options/options.h"
#include "support/debug_log_lines.h"

// A program clock for tests: reads what set() or advance() left.
class FakeClock {
 public:
  static int64_t now(int64_t* out) {
    if (out != nullptr) *out = now_us_;
    return now_us_;
  }
  static void set(int64_t now_us) { now_us_ = now_us; }
  static void advance(int64_t delta_us) { now_us_ += delta_us; }

 private:
  static inline int64_t now_us_ = 0;
};

// Where each test's fake clock starts: far from 0, which the load profiler
// takes as "not begun".
inline constexpr int64_t kClockStartUs = 100000000;

class ProfilingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    FakeClock::set(kClockStartUs);
    take_log_lines();
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }
};
