// The row unit modules' communication over the last two minutes: a window
// of at most 240 samples, each with a valid flag and a packet error
// percentage per row, the per-row running sums over the window, and the
// per-row reset counts, which only grow.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

inline constexpr int kRumStatsRows = 54;
inline constexpr std::size_t kRumStatsMaxSamples = 240;
inline constexpr int64_t kRumStatsMaxAgeUs = 120'000'000;

struct RumStatsSample {
  int64_t time_us = 0;
  std::array<uint8_t, kRumStatsRows> valid{};
  std::array<uint8_t, kRumStatsRows> error_percent{};
};

class RumStatsWindow {
 public:
  // Appends the sample, then drops samples from the front while there are
  // more than 240 or the oldest is more than 120 s older than now.
  void add(const RumStatsSample& sample, int64_t now_us);
  // Empties the window and its sums; the reset counts stay.
  void clear();
  // Adds resets to the row's count and returns the count before.
  int64_t add_resets(int row, int64_t resets);

  std::size_t size() const { return samples_.size(); }
  int32_t valid_samples(int row) const { return valid_counts_[row]; }
  // Mean error percentage of the row's valid samples, 0..100; 0 without any.
  float error_percent(int row) const;
  int64_t resets(int row) const { return resets_[row]; }

 private:
  void drop_front();

  std::deque<RumStatsSample> samples_;
  std::array<int32_t, kRumStatsRows> valid_counts_{};
  std::array<int64_t, kRumStatsRows> error_sums_{};
  std::array<int64_t, kRumStatsRows> resets_{};
};
