// Counts events within a sliding time window: stamps are pushed as events
// happen and pruned once they are older than max_age.
#pragma once

#include <cstdint>
#include <deque>

class TimeWindowCounter {
 public:
  explicit TimeWindowCounter(int32_t max_age = 0) : max_age_(max_age) {}

  // Appends a stamp at the tail; stamps are pushed oldest first.
  void push(int32_t stamp);

  // Drops stamps from the head while now minus the oldest is more than
  // max_age, then returns (and keeps as count) the number left. Stamps may
  // wrap around: ages are taken modulo 2^32.
  int32_t prune(int32_t now);

  // Drops every stamp.
  void clear();

  int32_t count() const { return count_; }
  int32_t max_age() const { return max_age_; }
  void set_max_age(int32_t max_age) { max_age_ = max_age; }

 private:
  int32_t max_age_;
  int32_t count_ = 0;
  std::deque<int32_t> stamps_;
};
