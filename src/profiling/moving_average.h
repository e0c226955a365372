// MovingAverage: the mean of the last N samples, oldest dropped first.
#pragma once

#include <cstdint>
#include <deque>

class MovingAverage {
 public:
  explicit MovingAverage(int32_t size) { set_size(size); }

  // Keeps at most n samples (none when n is 0 or less), dropping the oldest.
  void set_size(int32_t n);

  // Appends a sample and drops the oldest beyond the size.
  void add(float sample);

  // The mean of the kept samples; 0 when there are none.
  float average() const;

  int32_t size() const { return size_; }
  int32_t count() const { return static_cast<int32_t>(values_.size()); }

 private:
  void trim();

  int32_t size_ = 0;
  std::deque<float> values_;
  double sum_ = 0.0;
};
