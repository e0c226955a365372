// Event counts over a window of whole seconds.
#include "profiling/event_window_counter.h"

#include "platform/clock.h"

namespace {

// Whole seconds of the time; the counter takes ages modulo 2^32.
int32_t second_of(int64_t time_us) { return static_cast<int32_t>(static_cast<uint32_t>(time_us / kMicrosecondsPerSecond)); }

}  // namespace

void EventWindowCounter::add(int64_t time_us) {
  const int32_t second = second_of(time_us);
  seconds_.push(second);
  seconds_.prune(second);
}

int32_t EventWindowCounter::count(int64_t time_us) { return seconds_.prune(second_of(time_us)); }
