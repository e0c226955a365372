/*
 * Makes one pass over the block and returns row indices rather than loads, so a caller reads the
 * loads from the same block.
 */
#include "gui/dashboard/system_tiles/down_force_rows.h"

#include <algorithm>

#include "packets/down_force_blocks.h"

namespace Gui {

namespace {

constexpr unsigned kExcludedRowFlags = kLoadSensorDisabled | kLoadSensorFaulted;

bool row_counts(const DownForceRowStatus& row) {
  return row.row_status != 0 && (row.sensor_flags & kExcludedRowFlags) == 0;
}

}  // namespace

DownForceRowScan scan_down_force_rows(const DownForceStatus& block) {
  DownForceRowScan scan;
  const int listed = std::min<int>(block.row_count, kDownForceBlockRows);
  for (int i = 0; i < listed; ++i) {
    const DownForceRowStatus& row = block.rows[static_cast<std::size_t>(i)];
    if (!row_counts(row)) continue;
    // Testing valid first keeps the starting index -1 from being used on the array; loads 5, 3, 3
    // end with lowest 1 and highest 0.
    if (scan.valid == 0 || row.average_load < block.rows[static_cast<std::size_t>(scan.lowest)].average_load) {
      scan.lowest = i;
    }
    if (scan.valid == 0 || row.average_load > block.rows[static_cast<std::size_t>(scan.highest)].average_load) {
      scan.highest = i;
    }
    ++scan.valid;
  }
  return scan;
}

}  // namespace Gui
