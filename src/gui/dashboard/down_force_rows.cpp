/*
 * Finds the lowest and highest counting rows in one pass, keeping indices so the result names the
 * row.
 */
#include "gui/dashboard/down_force_rows.h"

#include <algorithm>

#include "packets/gui_live_records.h"

namespace Gui {

namespace {

constexpr unsigned kExcludedRowFlags = 0x2 | 0x4;

bool row_counts(const GuiDownForceRow& row) { return row.status != 0 && (row.flags & kExcludedRowFlags) == 0; }

}  // namespace

DownForceRowScan scan_down_force_rows(const GuiDownForceRecord& block) {
  DownForceRowScan scan;
  // A row count below zero or beyond the array is cut, so every index stays inside rows.
  const int listed = std::clamp<int>(block.row_count, 0, kGuiRecordRows);
  for (int i = 0; i < listed; ++i) {
    const GuiDownForceRow& row = block.rows[static_cast<std::size_t>(i)];
    if (!row_counts(row)) continue;
    // The first valid row sets both indices, which avoids reading index -1. Loads 120, 90, 90
    // leave lowest at the second row.
    if (scan.valid == 0 || row.down_force < block.rows[static_cast<std::size_t>(scan.lowest)].down_force) {
      scan.lowest = i;
    }
    if (scan.valid == 0 || row.down_force > block.rows[static_cast<std::size_t>(scan.highest)].down_force) {
      scan.highest = i;
    }
    ++scan.valid;
  }
  return scan;
}

}  // namespace Gui
