// The fixture of the profiling tests: every option at its default, the
// debug-log queue empty, and a program clock that only the test moves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

// Where each test's fake clock starts: far from 0, which the load profiler
// takes as "not begun".
inline constexpr int64_t kClockStartUs = 100000000;

class ProfilingTest : public CleanOptionsTest {
 protected:
  ManualClock clock_{kClockStartUs};
};
