/*
 * Gathers seed news per row until the totals are taken and cleared, and holds the latest spacing
 * figures beside them. Counts and planting marks build up from call to call and go back to zero
 * together, while the spacing figures are replaced whole by set_spacing or reset_spacing and
 * outlive clear_new_seeds. The row count bounds the loops and the row getters, so set_row_count
 * has to come first: with the initial 0 rows nothing is counted.
 */
#include "dataproc/planter_location/row_new_seeds.h"

#include <algorithm>
#include <limits>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

bool seed_dump_on() { return opt::d_mapping != 0 && opt::d_dump != 0; }

}  // namespace

void RowNewSeeds::set_row_count(int row_count) {
  row_count_ = std::clamp(row_count, 0, kMaxPlanterRows);
  // Rows that leave the planter take nothing with them if it grows again.
  std::fill(counts_.begin() + row_count_, counts_.end(), 0);
  std::fill(marks_.begin() + row_count_, marks_.end(), 0);
}

void RowNewSeeds::add_new_seeds(std::span<const uint8_t, kMaxPlanterRows> counts, bool mark_planting) {
  for (int row = 0; row < row_count_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    // The total stops at the int32_t maximum instead of overflowing: at 2147483600 the room is 47,
    // so a count of 100 adds 47.
    const int32_t room = std::numeric_limits<int32_t>::max() - counts_[r];
    counts_[r] += std::min<int32_t>(counts[r], room);
    // The test is on the running total, so a row with no seeds in this call is still marked if
    // earlier calls left it above 0.
    if (mark_planting && counts_[r] > 0) marks_[r] = 1;
  }
  // Set even when the counts are all zero, so pending tells that news came, not that seeds did.
  pending_ = true;
  if (seed_dump_on()) {
    std::string pairs;
    for (int row = 0; row < row_count_; ++row) {
      const auto r = static_cast<std::size_t>(row);
      pairs += '(';
      pairs += std::to_string(counts_[r]);
      pairs += ", ";
      pairs += std::to_string(marks_[r]);
      pairs += ") ";
    }
    debug_printf(DLOG_TS "New Seeds (new_seeds,planting):  %s\n", get_current_time_us(), pairs.c_str());
  }
}

void RowNewSeeds::mark_rows_planting(std::span<const uint8_t, kMaxPlanterRows> flags) {
  for (int row = 0; row < row_count_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if ((flags[r] & 0x02) != 0) marks_[r] = 1;
  }
  if (seed_dump_on()) {
    std::string items;
    for (int row = 0; row < row_count_; ++row) items += std::to_string(marks_[static_cast<std::size_t>(row)]) + " ";
    debug_printf(DLOG_TS "Row Planting:  %s\n", get_current_time_us(), items.c_str());
  }
}

void RowNewSeeds::clear_new_seeds() {
  counts_.fill(0);
  marks_.fill(0);
  pending_ = false;
}

void RowNewSeeds::set_spacing(int32_t nominal, int32_t quality, int planting) {
  nominal_spacing_ = nominal;
  spacing_quality_ = quality;
  planting_ = planting == 1;
}

void RowNewSeeds::reset_spacing() {
  nominal_spacing_ = kDefaultNominalSpacing;
  spacing_quality_ = 0;
  planting_ = false;
}

int32_t RowNewSeeds::count(int row) const {
  if (row < 0 || row >= row_count_) return 0;
  return counts_[static_cast<std::size_t>(row)];
}

bool RowNewSeeds::marked(int row) const {
  if (row < 0 || row >= row_count_) return false;
  return marks_[static_cast<std::size_t>(row)] != 0;
}

std::string RowNewSeeds::seed_count_line() const {
  // Three rows give "1500,2,0,5"; with no rows the line is "1500," and keeps its comma.
  std::string line = std::to_string(nominal_spacing_) + ",";
  for (int row = 0; row < row_count_; ++row) {
    if (row > 0) line += ',';
    line += std::to_string(counts_[static_cast<std::size_t>(row)]);
  }
  return line;
}
