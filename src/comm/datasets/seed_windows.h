// The sliding windows of the seed figures. A window keeps the most recent
// samples whose count total (intervals, or spacings) comes nearest to its
// size W; on a tie the oldest sample goes. With W <= 0 it keeps no samples
// and its sums grow without limit (cumulative mode).
#pragma once

#include <cstdint>
#include <deque>

namespace Comm {

inline constexpr int kDefaultSeedWindow = 300;

template <typename Value>
class CountWindow {
 public:
  // Sets W; W > 0 trims at once, W <= 0 forgets the samples but keeps the sums.
  void set_window(int window) {
    window_ = window;
    if (window_ > 0) {
      trim();
    } else {
      samples_.clear();
    }
  }
  void add(const Value& value, int count) {
    sum_ += value;
    total_ += count;
    if (window_ <= 0) return;
    samples_.push_back({value, count});
    trim();
  }
  // Zero sums, no samples; W stays.
  void clear() {
    sum_ = Value{};
    total_ = 0;
    samples_.clear();
  }

  int window() const { return window_; }
  const Value& sum() const { return sum_; }
  int64_t total() const { return total_; }
  std::size_t sample_count() const { return samples_.size(); }

 private:
  struct Sample {
    Value value;
    int count;
  };

  void trim() {
    while (!samples_.empty()) {
      const Sample& front = samples_.front();
      const int64_t kept = total_ - window_;
      const int64_t without = total_ - front.count - window_;
      if ((kept < 0 ? -kept : kept) < (without < 0 ? -without : without)) return;
      sum_ -= front.value;
      total_ -= front.count;
      samples_.pop_front();
    }
  }

  int window_ = kDefaultSeedWindow;
  Value sum_{};
  int64_t total_ = 0;
  std::deque<Sample> samples_;
};

// Skips, doubles or misplaced seeds over the intervals they came in.
class RatioWindow : public CountWindow<float> {
 public:
  // Numerator sum / interval total, 0 when empty.
  float ratio() const { return total() > 0 ? sum() / static_cast<float>(total()) : 0.0f; }
};

struct SpacingSums {
  float sum = 0.0f;
  float sum_sq = 0.0f;

  SpacingSums& operator+=(const SpacingSums& other) {
    sum += other.sum;
    sum_sq += other.sum_sq;
    return *this;
  }
  SpacingSums& operator-=(const SpacingSums& other) {
    sum -= other.sum;
    sum_sq -= other.sum_sq;
    return *this;
  }
};

// The seed spacings: their sum and sum of squares over their count.
using SpacingWindow = CountWindow<SpacingSums>;

}  // namespace Comm
