// The program clock, the wall clock and the steady event clock.
#pragma once

#include <cstdint>

inline constexpr int64_t kMicrosecondsPerSecond = 1000000;

// Seconds and microseconds of a clock reading.
struct TimePair {
  int32_t seconds = 0;
  int32_t microseconds = 0;
};

// Program clock: monotonic microseconds; every interval and time-out is
// measured on it. Also stores the reading in *out when out is given.
int64_t get_monotonic_time_us(int64_t* out = nullptr);

// The program clock split into seconds and microseconds.
void get_monotonic_timeval(TimePair* out);

// Splits a program-clock reading into seconds and microseconds.
TimePair split_time_us(int64_t time_us);

// Wall clock: microseconds since 1970-01-01 UTC, the time of every debug-log line.
// It is the host's clock plus the process's own offset: setting the clock
// moves the offset and never the host's clock.
int64_t get_current_time_us();

// Makes the wall clock read time_us now, for every thread of the process.
void set_wall_clock_us(int64_t time_us);
// What the wall clock adds to the host's clock; 0 until it is set.
int64_t wall_clock_offset_us();
// Back to the host's clock.
void clear_wall_clock_offset();

// Steady clock of event time stamps, in microseconds.
int64_t steady_time_us();

// Wall clock (with the process's offset) in milliseconds and in microseconds
// since 1970-01-01 UTC.
int64_t system_time_ms();
int64_t system_time_us();
