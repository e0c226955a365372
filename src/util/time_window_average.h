// The mean of the readings of one quantity that arrived within a sliding
// time window, and the spread of a sequence of readings.
#pragma once

#include <cstdint>
#include <deque>

class TimeWindowAverage {
 public:
  TimeWindowAverage(int64_t window, float default_value) : window_(window), default_value_(default_value) {}

  // Keeps value stamped with time (stamps arrive in order), then drops what
  // has left the window ending at time.
  void add(float value, int64_t time);
  // Drops the values stamped before now - window; a stamp equal to it stays.
  void trim(int64_t now);
  // The mean of the values within the window ending at now, or the default
  // value when there are none.
  float mean(int64_t now);
  void clear();
  // The values kept, oldest first, as the last add, trim or mean left them.
  const std::deque<float>& values() const { return values_; }

 private:
  int64_t window_;
  float default_value_;
  float sum_ = 0.0f;
  std::deque<float> values_;
  std::deque<int64_t> times_;
};

// Largest minus smallest value; 0 when there are none.
float spread(const std::deque<float>& values);
