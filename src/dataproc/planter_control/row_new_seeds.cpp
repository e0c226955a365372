/*
 * Sums seed counts per row between fixes and holds the figures of the latest report. Reports add
 * to the counters but replace the planting flag and spacing figures, which are given out only
 * while that report is recent enough. Clearing after a fix restarts the counters alone, so the
 * held figures carry over to the next fix.
 */
#include "dataproc/planter_control/row_new_seeds.h"

#include <algorithm>
#include <limits>

void RowNewSeeds::add_report(int64_t time_usec, std::span<const uint8_t> row_counts, bool planting,
                             uint32_t nominal_spacing, uint32_t spacing_quality) {
  const std::size_t rows = std::min<std::size_t>(row_counts.size(), counts_.size());
  for (std::size_t row = 0; row < rows; ++row) {
    // Counters stop at the maximum instead of wrapping: at 4294967290 there is room for 5, so a
    // report of 10 adds only 5.
    const uint32_t room = std::numeric_limits<uint32_t>::max() - counts_[row];
    counts_[row] += std::min<uint32_t>(row_counts[row], room);
  }
  pending_ = true;
  any_report_ = true;
  last_report_usec_ = time_usec;
  planting_ = planting;
  nominal_spacing_ = nominal_spacing;
  spacing_quality_ = spacing_quality;
}

uint32_t RowNewSeeds::count(int row) const {
  if (row < 0 || row >= kMaxPlanterRows) return 0;
  return counts_[static_cast<std::size_t>(row)];
}

bool RowNewSeeds::fresh(int64_t now_usec) const {
  if (!any_report_) return false;
  // A report stamped at or after now counts as fresh, which also keeps the unsigned subtraction
  // below from wrapping. An age of exactly 1000000 microseconds is still fresh, 1000001 is not.
  if (now_usec <= last_report_usec_) return true;
  // now is later, so the unsigned difference is exact even for far-apart times.
  return static_cast<uint64_t>(now_usec) - static_cast<uint64_t>(last_report_usec_) <= uint64_t{kReportTimeoutUsec};
}

uint32_t RowNewSeeds::nominal_spacing(int64_t now_usec) const {
  return fresh(now_usec) ? nominal_spacing_ : kFallbackNominalSpacing;
}

uint32_t RowNewSeeds::spacing_quality(int64_t now_usec) const { return fresh(now_usec) ? spacing_quality_ : 0; }

bool RowNewSeeds::planting(int64_t now_usec) const { return fresh(now_usec) && planting_; }

void RowNewSeeds::clear_after_fix() {
  // The report time is left alone, so freshness depends on the report's age and not on the
  // clearing.
  counts_.fill(0);
  pending_ = false;
}
