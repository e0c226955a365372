// The time from one microsecond stamp to another, for stamps that may lie
// anywhere in the 64-bit range: receive times from the modules' traffic,
// the time stamps of commands and fixes.
#pragma once

#include <cstdint>
#include <limits>

// now_usec - then_usec, held at the limits of int64_t rather than wrapped.
constexpr int64_t elapsed_usec(int64_t now_usec, int64_t then_usec) {
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now_usec, then_usec, &elapsed)) {
    return now_usec < then_usec ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return elapsed;
}
