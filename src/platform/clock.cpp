#include "platform/clock.h"

#include <glib.h>

#include <chrono>

#include "platform/clock_source.h"

namespace {
// Added to the monotonic clock; nothing changes it.
constexpr int64_t kMonotonicOffsetUs = 0;
}  // namespace

int64_t get_monotonic_time_us(int64_t* out) {
  const int64_t now = g_get_monotonic_time() + kMonotonicOffsetUs;
  if (out != nullptr) *out = now;
  return now;
}

TimePair split_time_us(int64_t time_us) {
  return TimePair{static_cast<int32_t>(time_us / 1000000), static_cast<int32_t>(time_us % 1000000)};
}

void get_monotonic_timeval(TimePair* out) { *out = split_time_us(get_monotonic_time_us()); }

int64_t get_current_time_us() { return g_get_real_time(); }

int64_t steady_time_us() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 1000;
}

int64_t system_time_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t system_time_ms() { return system_time_us() / 1000; }

namespace {
class SystemClockSource final : public ClockSource {
 public:
  int64_t monotonic_us() override { return get_monotonic_time_us(); }
  int64_t wall_us() override { return get_current_time_us(); }
};
}  // namespace

ClockSource& system_clock_source() {
  static SystemClockSource clock;
  return clock;
}
