// The timing of the data sets that keep each row's newest values as a
// table: a row falls silent 2 s after its last sample, and a table is
// refreshed when its last report is more than 0.9 s old. A time before the
// reference (a clock set back) counts as neither.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "comm/datasets/data_set.h"

namespace Comm {

inline constexpr int64_t kRowSilenceUsec = 2'000'000;
inline constexpr int64_t kTableRefreshUsec = 900'000;

// now_usec - then_usec, held at the limits of int64_t rather than wrapped:
// receive times come from the modules' traffic and may lie anywhere.
inline int64_t elapsed_usec(int64_t now_usec, int64_t then_usec) {
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now_usec, then_usec, &elapsed)) {
    return now_usec < then_usec ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return elapsed;
}

inline bool row_fell_silent(int64_t now_usec, int64_t row_time_usec) {
  return elapsed_usec(now_usec, row_time_usec) >= kRowSilenceUsec;
}

inline bool table_refresh_due(int64_t now_usec, int64_t last_report_usec) {
  return elapsed_usec(now_usec, last_report_usec) > kTableRefreshUsec;
}

// The rows a table set looks at: those of the planter that were offered.
inline int table_rows_in_play(int row_count, int max_row) { return std::min({row_count, max_row + 1, kDataSetRows}); }

}  // namespace Comm
