// Sliding-window event counts.
#include "util/time_window_counter.h"

namespace {

// now - stamp, wrapping like the 32-bit stamps themselves.
int32_t age_of(int32_t stamp, int32_t now) {
  return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(stamp));
}

}  // namespace

void TimeWindowCounter::push(int32_t stamp) { stamps_.push_back(stamp); }

int32_t TimeWindowCounter::prune(int32_t now) {
  while (!stamps_.empty() && age_of(stamps_.front(), now) > max_age_) stamps_.pop_front();
  count_ = static_cast<int32_t>(stamps_.size());
  return count_;
}

void TimeWindowCounter::clear() {
  stamps_.clear();
  count_ = 0;
}
