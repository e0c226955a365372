// Timed sections through the deferred debug log.
#include "profiling/profiler.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// Converts to double before dividing to keep the fraction: 1500000 gives 1.5.
double seconds_of(int64_t time_us) {
  return static_cast<double>(time_us) / static_cast<double>(kMicrosecondsPerSecond);
}

}  // namespace

namespace Profiler {

// With the option off the clock is not even read.
int64_t start(const char* name, ClockSource& clock) {
  if (opt::profile != 1) return 0;
  const int64_t now = clock.monotonic_us();
  debug_printf(DLOG_TS "Profile:  %0.3f  %s  Start\n", get_current_time_us(), seconds_of(now), name);
  return now;
}

// The elapsed time is a difference of monotonic readings, so setting the wall clock in between
// does not distort it; start must therefore come from the same clock.
int64_t stop(const char* name, const char* label, int64_t start, ClockSource& clock) {
  if (opt::profile != 1) return 0;
  const int64_t now = clock.monotonic_us();
  debug_printf(DLOG_TS "Profile:  %0.3f  %s  %s  %0.3f\n", get_current_time_us(), seconds_of(now), name, label,
               seconds_of(now - start));
  return now;
}

}  // namespace Profiler
