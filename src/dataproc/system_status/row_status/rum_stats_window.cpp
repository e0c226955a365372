/*
 * Keeps running sums beside the queue of samples, so that a row's mean needs no walk through the
 * window. Whatever add() puts into the sums, drop_front() must take out again in the same way.
 */
#include "dataproc/system_status/row_status/rum_stats_window.h"

#include <algorithm>

void RumStatsWindow::add(const RumStatsSample& sample, int64_t now_us) {
  samples_.push_back(sample);
  for (int r = 0; r < kRumStatsRows; ++r) {
    if (sample.valid[r] == 0) continue;
    ++valid_counts_[r];
    error_sums_[r] += sample.error_percent[r];
  }
  // A sample exactly 120 s old stays. The new sample is already counted, so a 241st pushes out the
  // oldest.
  while (samples_.size() > kRumStatsMaxSamples ||
         (!samples_.empty() && now_us - samples_.front().time_us > kRumStatsMaxAgeUs)) {
    drop_front();
  }
}

void RumStatsWindow::drop_front() {
  const RumStatsSample& oldest = samples_.front();
  for (int r = 0; r < kRumStatsRows; ++r) {
    if (oldest.valid[r] == 0) continue;
    --valid_counts_[r];
    error_sums_[r] -= oldest.error_percent[r];
  }
  samples_.pop_front();
}

void RumStatsWindow::clear() {
  samples_.clear();
  valid_counts_.fill(0);
  error_sums_.fill(0);
}

// Resets are kept apart from the samples and do not expire with them.
int64_t RumStatsWindow::add_resets(int row, int64_t resets) {
  const int64_t before = resets_[row];
  resets_[row] += resets;
  return before;
}

float RumStatsWindow::error_percent(int row) const {
  // Avoids a division by zero for a row without valid samples.
  if (valid_counts_[row] < 1) return 0.0f;
  const float mean = static_cast<float>(error_sums_[row]) / static_cast<float>(valid_counts_[row]);
  return std::clamp(mean, 0.0f, 100.0f);
}
