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
int64_t get_current_time_us();

// Steady clock of event time stamps, in microseconds.
int64_t steady_time_us();

// Wall clock in milliseconds and in microseconds since 1970-01-01 UTC.
int64_t system_time_ms();
int64_t system_time_us();
