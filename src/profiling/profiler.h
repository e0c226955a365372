// Timed sections: with option profile, each mark writes one debug line with
// the absolute time and, at a stop, the seconds since the given start.
// Without the option they log nothing and return 0. Callers chain sections
// by passing the value of the previous call as the next start.
#pragma once

#include <cstdint>

#include "platform/clock_source.h"

namespace Profiler {

// "Profile:  <now s>  <name>  Start"; returns now in microseconds.
int64_t start(const char* name, ClockSource& clock = system_clock_source());

// "Profile:  <now s>  <name>  <label>  <now - start in s>"; returns now in
// microseconds.
int64_t stop(const char* name, const char* label, int64_t start, ClockSource& clock = system_clock_source());

}  // namespace Profiler
