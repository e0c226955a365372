// The fixture of the profiling tests: every option at its default, the
// debug-log queue empty, and a program clock that only the test moves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

// Where each test's fake clock starts: far from 0, which the load profiler
// takes as "not begun".
inline constexpr int64_t kClockStartUs = 100000000;

class ProfilingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  ManualClock clock_{kClockStartUs};
};
