// The rows of an active-rows list: one per ActiveRows value with its name.
// GTK thread only.
#pragma once

#include <cstdint>

namespace veltrin::config {
class EnumNameMap;
}  // namespace veltrin::config

namespace Gui {

class SelectionWindow;

// Appends one row per ActiveRows value (All to List) named from the table,
// each carrying its value, and selects the row of current.
void add_active_rows_options(SelectionWindow& editor, const veltrin::config::EnumNameMap& names, int32_t current);

}  // namespace Gui
