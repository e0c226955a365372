/*
 * Reads GLib's monotonic time for the program clock, and the host's time plus one process-wide
 * atomic offset for the wall clock. Setting the wall clock changes only that offset, so both
 * wall-clock readers shift together while intervals on the monotonic and steady clocks are
 * undisturbed. SystemClockSource offers the same readings through the ClockSource interface.
 */
#include "platform/clock.h"

#include <glib.h>

#include <atomic>
#include <chrono>

#include "platform/clock_source.h"

namespace {
// Added to the monotonic clock; nothing changes it.
constexpr int64_t kMonotonicOffsetUs = 0;
// Added to the host's wall clock.
std::atomic<int64_t> wall_offset_us{0};

int64_t host_time_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t get_monotonic_time_us(int64_t* out) {
  const int64_t now = g_get_monotonic_time() + kMonotonicOffsetUs;
  if (out != nullptr) *out = now;
  return now;
}

// 2500000 gives 2 and 500000. Division truncates toward zero, so a negative time gives two parts
// that are zero or negative.
TimePair split_time_us(int64_t time_us) {
  return TimePair{static_cast<int32_t>(time_us / 1000000), static_cast<int32_t>(time_us % 1000000)};
}

void get_monotonic_timeval(TimePair* out) { *out = split_time_us(get_monotonic_time_us()); }

int64_t get_current_time_us() { return g_get_real_time() + wall_offset_us.load(std::memory_order_relaxed); }

// Measured against the bare host clock, so repeated settings replace the offset and do not add up.
void set_wall_clock_us(int64_t time_us) { wall_offset_us.store(time_us - host_time_us(), std::memory_order_relaxed); }

int64_t wall_clock_offset_us() { return wall_offset_us.load(std::memory_order_relaxed); }

void clear_wall_clock_offset() { wall_offset_us.store(0, std::memory_order_relaxed); }

int64_t steady_time_us() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 1000;
}

int64_t system_time_us() { return host_time_us() + wall_offset_us.load(std::memory_order_relaxed); }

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
