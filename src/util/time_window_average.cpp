// Sliding-window mean with a running sum.
#include "util/time_window_average.h"

#include <algorithm>
#include <limits>

namespace {

// now - window without overflow: a window reaching past the oldest
// representable time keeps everything.
int64_t window_start(int64_t now, int64_t window) {
  // On overflow this value is not used; the sign of window alone then decides which end of the
  // range stands in for the start.
  int64_t start = 0;
  // A negative window can only overflow upwards, so the start becomes the largest time and every
  // earlier stamp is dropped.
  if (__builtin_sub_overflow(now, window, &start)) {
    return window > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return start;
}

}  // namespace

void TimeWindowAverage::add(float value, int64_t time) {
  times_.push_back(time);
  values_.push_back(value);
  sum_ += value;
  trim(time);
}

void TimeWindowAverage::trim(int64_t now) {
  const int64_t start = window_start(now, window_);
  while (!times_.empty() && times_.front() < start) times_.pop_front();
  // The deques run in parallel, oldest first, so as many values leave as stamps did. With window
  // 10 and stamps 0, 5 and 12, trimming at 12 gives start 2 and drops only the first.
  while (values_.size() > times_.size()) {
    sum_ -= values_.front();
    values_.pop_front();
  }
}

float TimeWindowAverage::mean(int64_t now) {
  trim(now);
  // Also keeps the division below from dividing by zero.
  if (values_.empty()) return default_value_;
  return sum_ / static_cast<float>(values_.size());
}

void TimeWindowAverage::clear() {
  values_.clear();
  times_.clear();
  sum_ = 0.0f;
}

float spread(const std::deque<float>& values) {
  if (values.empty()) return 0.0f;
  float smallest = values.front();
  float largest = smallest;
  for (const float value : values) {
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  return largest - smallest;
}
