// The planter model's new seeds per row since the last fix, the rows marked
// planting, and the spacing figures with the planting flag of the latest
// spacing news. Planter control thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

inline constexpr int kMaxPlanterRows = 54;

class RowNewSeeds {
 public:
  static constexpr int32_t kDefaultNominalSpacing = 1500;

  // Rows below row_count take part; others are ignored by every loop.
  void set_row_count(int row_count);
  // Adds each row's count; with mark_planting a row whose total is above 0
  // is marked planting. Sets pending.
  void add_new_seeds(std::span<const uint8_t, kMaxPlanterRows> counts, bool mark_planting);
  // Marks a row planting when bit 1 of its byte is set; never clears.
  void mark_rows_planting(std::span<const uint8_t, kMaxPlanterRows> flags);
  // Zeroes the counts, the marks and pending.
  void clear_new_seeds();
  // planting() becomes (planting == 1).
  void set_spacing(int32_t nominal, int32_t quality, int planting);
  // Not planting, nominal 1500, quality 0.
  void reset_spacing();

  bool pending() const { return pending_; }
  int32_t count(int row) const;  // 0 outside the rows
  bool marked(int row) const;
  int32_t nominal_spacing() const { return nominal_spacing_; }
  int32_t spacing_quality() const { return spacing_quality_; }
  bool planting() const { return planting_; }
  int row_count() const { return row_count_; }
  // The nominal spacing, then each row's count: "%d," then "c0,c1,...".
  std::string seed_count_line() const;

 private:
  std::array<int32_t, kMaxPlanterRows> counts_{};
  std::array<uint8_t, kMaxPlanterRows> marks_{};
  int row_count_ = 0;
  bool pending_ = false;
  int32_t nominal_spacing_ = kDefaultNominalSpacing;
  int32_t spacing_quality_ = 0;
  bool planting_ = false;
};
