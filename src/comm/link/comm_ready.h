// What the data communication thread's readiness tracking tells the row
// data sets: where row status comes from and whether the ready packet has
// gone out. Plain state; the tracker writes it, the sets only read it.
#pragma once

namespace Comm {

inline constexpr int TC_ROW_STATUS_SOURCE_TK = 0;
inline constexpr int TC_ROW_STATUS_SOURCE_SRM = 1;
inline constexpr int TC_ROW_STATUS_SOURCE_MISSING = 2;

struct CommReady {
  int row_status_source = TC_ROW_STATUS_SOURCE_MISSING;
  bool ready = false;
};

}  // namespace Comm
