// The timing of the data sets that keep each row's newest values as a
// table: a row falls silent 2 s after its last sample, and a table is
// refreshed when its last report is more than 0.9 s old. A time before the
// reference (a clock set back) counts as neither.
#pragma once

#include <algorithm>
#include <cstdint>

#include "comm/datasets/data_set.h"

namespace Comm {

inline constexpr int64_t kRowSilenceUsec = 2'000'000;
inline constexpr int64_t kTableRefreshUsec = 900'000;

inline bool row_fell_silent(int64_t now_usec, int64_t row_time_usec) {
  return now_usec >= row_time_usec && now_usec - row_time_usec >= kRowSilenceUsec;
}

inline bool table_refresh_due(int64_t now_usec, int64_t last_report_usec) {
  return now_usec >= last_report_usec && now_usec - last_report_usec > kTableRefreshUsec;
}

// The rows a table set looks at: those of the planter that were offered.
inline int table_rows_in_play(int row_count, int max_row) { return std::min({row_count, max_row + 1, kDataSetRows}); }

}  // namespace Comm
