// The program clock as the profiling tools read it: a function with the
// signature of get_monotonic_time_us, which is the default; tests pass a
// clock of their own.
#pragma once

#include <cstdint>

#include "platform/clock.h"

using MonotonicClock = int64_t (*)(int64_t* out);

inline constexpr int64_t kMicrosecondsPerSecond = 1000000;
