/*
 * Keeps a pass's smallest margins in a sorted multiset, so low_margin can read a percentile by
 * position.
 */
#include "dataproc/down_force/row_load/down_force_pass.h"

#include <algorithm>
#include <iterator>

void DownForcePass::add_margin(float margin) {
  if (pass_rows <= 0) return;
  if (margins_.size() >= capacity()) {
    if (margin >= largest_kept_) return;
    // At capacity the largest margin makes room for the smaller new one.
    margins_.erase(std::prev(margins_.end()));
  }
  margins_.insert(margin);
  largest_kept_ = *margins_.rbegin();
}

float DownForcePass::low_margin() const {
  if (margins_.empty() || planting_updates <= 0 || pass_rows <= 0) return 0.0f;
  const auto last = static_cast<int64_t>(margins_.size()) - 1;
  // A twentieth of updates times rows: 100 updates on 16 rows give index 80.
  const int64_t wanted = int64_t{planting_updates} * pass_rows / 20;
  // A single margin is its own percentile.
  const int64_t index = last == 0 ? 0 : std::clamp<int64_t>(wanted, 1, last);
  return std::clamp(*std::next(margins_.begin(), index), 0.0f, 999.0f);
}

float DownForcePass::average_ground_contact() const {
  return speed_sum > 0.0 ? static_cast<float>(ground_contact_speed_sum / speed_sum) : 0.0f;
}

void DownForcePass::clear() {
  margins_.clear();
  largest_kept_ = kPassLargestKeptStart;
  planting_updates = 0;
  pass_rows = 0;
  ground_contact_speed_sum = 0.0;
  speed_sum = 0.0;
}
