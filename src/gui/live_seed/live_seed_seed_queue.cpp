/*
 * Keeps the running distance sum and the first-undrawn index in step with the deque as records are
 * added, dropped and taken.
 */
#include "gui/live_seed/live_seed_seed_queue.h"

#include <cmath>

void LiveSeedSeedQueue::append(const LiveSeedSeed& seed) {
  LiveSeedSeed kept = seed;
  if (!std::isfinite(kept.distance_ft) || kept.distance_ft < 0.0f) kept.distance_ft = 0.0f;
  seeds_.push_back(kept);
  distance_ft_ += kept.distance_ft;
}

void LiveSeedSeedQueue::clear() {
  seeds_.clear();
  distance_ft_ = 0.0;
  drawn_ = 0;
}

// With 1, 38 and 3 ft held, 41 ft follow the oldest, so it goes; then only 3 ft follow the 38 ft
// record, which stays although the sum is 41.
void LiveSeedSeedQueue::trim() {
  while (!seeds_.empty() &&
         (seeds_.size() > kLiveSeedQueueRecords || distance_ft_ - seeds_.front().distance_ft > kLiveSeedQueueFeet)) {
    distance_ft_ -= seeds_.front().distance_ft;
    seeds_.pop_front();
    // An undrawn head leaves the index at 0.
    if (drawn_ > 0) --drawn_;
  }
  // Rounding never leaves a negative sum.
  if (seeds_.empty() || distance_ft_ < 0.0) distance_ft_ = 0.0;
}

LiveSeedConsumed LiveSeedSeedQueue::consume(int64_t cutoff_us) {
  LiveSeedConsumed consumed;
  consumed.first = drawn_;
  // Stops at the first record later than the cutoff, even if one behind it is due.
  while (drawn_ < seeds_.size() && seeds_[drawn_].time_us <= cutoff_us) {
    consumed.distance_ft += seeds_[drawn_].distance_ft;
    ++drawn_;
  }
  consumed.end = drawn_;
  return consumed;
}
