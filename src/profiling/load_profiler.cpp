// Thread load over a sliding window.
#include "profiling/load_profiler.h"

#include <cmath>
#include <utility>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

// Longer windows are cut to this many seconds (about 68 years).
constexpr float kLongestWindowSeconds = 2147483648.0f;

int64_t whole_seconds_us(float seconds) {
  // Written as a negated comparison so that NaN also gives 0. A window of 2.9 seconds becomes
  // 2000000 microseconds.
  if (!(seconds > 0.0f)) return 0;
  // Capping before the cast keeps huge or infinite values within int64_t.
  return static_cast<int64_t>(std::trunc(std::fmin(seconds, kLongestWindowSeconds))) * kMicrosecondsPerSecond;
}

}  // namespace

LoadProfiler::LoadProfiler(std::string name, float window_seconds, ClockSource& clock)
    : name_(std::move(name)), clock_(&clock), window_us_(whole_seconds_us(window_seconds)) {}

int64_t LoadProfiler::begin() {
  begin_time_ = clock_->monotonic_us();
  return begin_time_;
}

void LoadProfiler::end() {
  // Zero marks that no period is open, which is why it is restored once the period is recorded.
  if (begin_time_ == 0) return;
  const int64_t now = clock_->monotonic_us();
  samples_.push_back(Period{begin_time_, now - begin_time_});
  begin_time_ = 0;
  prune(now);
  if (now - last_report_ > window_us_) {
    debug_printf(DLOG_TS "PROFILE: %s: %0.02f%%\n", get_current_time_us(), name_.c_str(),
                 static_cast<double>(load_percent()));
    last_report_ = now;
  }
}

int64_t LoadProfiler::busy_us() {
  prune(clock_->monotonic_us());
  int64_t busy = 0;
  for (const Period& period : samples_) busy += period.duration;
  return busy;
}

float LoadProfiler::load_percent() {
  // Guards the division below. With a 10-second window, 1.5 busy seconds give 15 percent.
  if (window_us_ == 0) return 0.0f;
  const auto busy = static_cast<float>(busy_us());
  return busy / static_cast<float>(window_us_) * 100.0f;
}

// Periods are appended in order of start, so checking the front is enough. Age is taken from the
// start: a period exactly one window old stays, and an older one is dropped whole even if it ended
// recently.
void LoadProfiler::prune(int64_t now) {
  while (!samples_.empty() && now - samples_.front().start > window_us_) samples_.pop_front();
}
