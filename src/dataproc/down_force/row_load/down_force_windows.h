// The moving windows of one row's load samples: FIFO rings that keep the
// running sums of their samples, so averages cost no rescan.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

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
    if (count_ == ring_.size()) grow();
    ring_[(head_ + count_) & mask_] = sample;
    ++count_;
    add(sample, 1.0);
  }
  // Drops the oldest samples until at most `length` remain.
  void trim(std::size_t length) {
    while (count_ > length) {
      add(ring_[head_], -1.0);
      head_ = (head_ + 1) & mask_;
      --count_;
    }
  }
  void clear() {
    head_ = count_ = 0;
    sums_ = {};
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Sample i, the oldest first.
  const DownForceSample& at(std::size_t i) const { return ring_[(head_ + i) & mask_]; }

  double load_sum() const { return sums_[0]; }
  double margin_sum() const { return sums_[1]; }
  double variation_sum() const { return sums_[2]; }
  double ground_contact_sum() const { return sums_[3]; }
  // Averages; 0 for an empty window.
  float average_load() const { return average(0); }
  float average_margin() const { return average(1); }
  float average_variation() const { return average(2); }
  float average_ground_contact() const { return average(3); }

 private:
  // Doubles the ring (its size stays a power of two), the samples kept in
  // order from its start.
  void grow() {
    std::vector<DownForceSample> larger(ring_.empty() ? 16 : 2 * ring_.size());
    for (std::size_t i = 0; i < count_; ++i) larger[i] = at(i);
    ring_ = std::move(larger);
    mask_ = ring_.size() - 1;
    head_ = 0;
  }
  void add(const DownForceSample& sample, double sign) {
    sums_[0] += sign * sample.load;
    sums_[1] += sign * sample.margin;
    sums_[2] += sign * sample.variation;
    sums_[3] += sign * sample.ground_contact;
  }
  float average(std::size_t field) const {
    return count_ == 0 ? 0.0f : static_cast<float>(sums_[field] / static_cast<double>(count_));
  }

  std::vector<DownForceSample> ring_;
  std::size_t mask_ = 0;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::array<double, 4> sums_{};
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
