// The timing of the data sets that keep each row's newest values as a
// table: a row falls silent 2 s after its last sample, and a table is
// refreshed when its last report is more than 0.9 s old. A time before the
// reference (a clock set back) counts as neither.
#pragma once

#include <cstdint>

#include "util/elapsed_time.h"

namespace Comm {

inline constexpr int64_t kRowSilenceUsec = 2'000'000;
inline constexpr int64_t kTableRefreshUsec = 900'000;

inline bool row_fell_silent(int64_t now_usec, int64_t row_time_usec) {
  return elapsed_usec(now_usec, row_time_usec) >= kRowSilenceUsec;
}

inline bool table_refresh_due(int64_t now_usec, int64_t last_report_usec) {
  return elapsed_usec(now_usec, last_report_usec) > kTableRefreshUsec;
}

}  // namespace Comm
