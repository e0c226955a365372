/*
 * Serves cells from the window's own columns without checking an index; column 0 alone sets the
 * row count, so the other columns need at least as many rows.
 */
#include "gui/selection_window/selection_window_source.h"

namespace Gui {

int32_t InternalSelectionWindowSource::row_count() {
  return columns_.empty() ? 0 : static_cast<int32_t>(columns_.front().rows.size());
}

SelectionCell& InternalSelectionWindowSource::stored_cell(int32_t row, int32_t column) {
  return columns_[static_cast<std::size_t>(column)].rows[static_cast<std::size_t>(row)];
}

void InternalSelectionWindowSource::cell(SelectionCell& out, int32_t row, int32_t column) {
  out = stored_cell(row, column);
}

}  // namespace Gui
