// The moving windows of one row's load samples: FIFO queues that keep the
// running sums of their samples, so averages cost no rescan.
#pragma once

#include <array>
#include <cstddef>
#include <deque>

// One row's figures of one row-unit update.
struct DownForceSample {
  float load = 0.0f;       // lb
  float margin = 0.0f;     // lb
  float variation = 0.0f;  // lb
  float unused = 0.0f;
  float ground_contact = 0.0f;  // %
};

class SampleWindow {
 public:
  void push(const DownForceSample& sample) {
    samples_.push_back(sample);
    add(sample, 1.0);
  }
  // Drops the oldest samples until at most `length` remain.
  void trim(std::size_t length) {
    while (samples_.size() > length) {
      add(samples_.front(), -1.0);
      samples_.pop_front();
    }
  }
  void clear() {
    samples_.clear();
    sums_ = {};
  }
  std::size_t size() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  const std::deque<DownForceSample>& samples() const { return samples_; }

  double load_sum() const { return sums_[0]; }
  double margin_sum() const { return sums_[1]; }
  double variation_sum() const { return sums_[2]; }
  double ground_contact_sum() const { return sums_[4]; }
  // Averages; 0 for an empty window.
  float average_load() const { return average(0); }
  float average_margin() const { return average(1); }
  float average_variation() const { return average(2); }
  float average_ground_contact() const { return average(4); }

 private:
  void add(const DownForceSample& sample, double sign) {
    sums_[0] += sign * sample.load;
    sums_[1] += sign * sample.margin;
    sums_[2] += sign * sample.variation;
    sums_[3] += sign * sample.unused;
    sums_[4] += sign * sample.ground_contact;
  }
  float average(std::size_t field) const {
    return samples_.empty() ? 0.0f : static_cast<float>(sums_[field] / static_cast<double>(samples_.size()));
  }

  std::deque<DownForceSample> samples_;
  std::array<double, 5> sums_{};
};

// The four windows of a row.
struct RowWindows {
  SampleWindow recent;
  SampleWindow short_term;
  SampleWindow medium;
  SampleWindow long_term;
};

inline constexpr std::size_t kRecentWindow = 10;
inline constexpr std::size_t kRecentWindowNimbrel = 6;
inline constexpr std::size_t kShortWindow = 10;
inline constexpr std::size_t kMediumWindow = 62;
inline constexpr std::size_t kLongWindow = 312;
