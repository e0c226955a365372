// Means over a window of samples.
#include "profiling/moving_average.h"

void MovingAverage::set_size(int32_t n) {
  size_ = n;
  trim();
}

void MovingAverage::add(float sample) {
  values_.push_back(sample);
  sum_ += sample;
  trim();
}

float MovingAverage::average() const {
  if (values_.empty()) return 0.0f;
  return static_cast<float>(sum_ / static_cast<double>(values_.size()));
}

void MovingAverage::trim() {
  // A size of 0 or less drops every sample, and the empty check ends the loop.
  while (!values_.empty() && count() > size_) {
    sum_ -= values_.front();
    values_.pop_front();
  }
  // Clears the rounding error that repeated adding and subtracting can leave in the sum.
  if (values_.empty()) sum_ = 0.0;
}
