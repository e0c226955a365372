// The one interface behaviour reads time through: time-outs, periods and
// frame deadlines take a ClockSource, so tests step a clock by hand
// instead of sleeping.
#pragma once

#include <cstdint>

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // The program clock: monotonic microseconds (get_monotonic_time_us).
  virtual int64_t monotonic_us() = 0;
  // The wall clock: microseconds since 1970-01-01 UTC (get_current_time_us).
  virtual int64_t wall_us() = 0;
};

// The system's clocks.
ClockSource& system_clock_source();
