// The planter control's new-seeds hold: per-row seed counters summed from
// the data processing thread's new-seeds reports between two fixes, and the
// spacing figures and planting flag of the latest report, which fall back
// to 1500, 0 and not planting when no report arrived for over a second.
#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr int kMaxPlanterRows = 54;

class RowNewSeeds {
 public:
  static constexpr int64_t kReportTimeoutUsec = 1'000'000;
  static constexpr uint32_t kFallbackNominalSpacing = 1500;

  // One report: a count per planter row (rows past 54 are ignored, missing
  // rows count 0), the planting flag and the two spacing figures.
  void add_report(int64_t time_usec, std::span<const uint8_t> row_counts, bool planting, uint32_t nominal_spacing,
                  uint32_t spacing_quality);

  // True when a report arrived since the last clear.
  bool pending() const { return pending_; }
  uint32_t count(int row) const;

  // The held figures at the fix time now_usec.
  uint32_t nominal_spacing(int64_t now_usec) const;
  uint32_t spacing_quality(int64_t now_usec) const;
  bool planting(int64_t now_usec) const;

  // After each fix: counters and the pending mark start afresh.
  void clear_after_fix();

 private:
  bool fresh(int64_t now_usec) const;

  std::array<uint32_t, kMaxPlanterRows> counts_{};
  bool pending_ = false;
  bool any_report_ = false;
  int64_t last_report_usec_ = 0;
  bool planting_ = false;
  uint32_t nominal_spacing_ = 0;
  uint32_t spacing_quality_ = 0;
};
