// Fills an open selection window with the rows of a name table. GTK thread
// only.
#pragma once

#include <cstdint>

#include "config/text/enum_names/enum_name_map.h"

namespace Gui {

class SelectionWindow;

// One row per table entry (its value, its text translated), and the row
// of current selected when the table holds it.
void fill_selection_from_names(SelectionWindow& editor, const veltrin::config::EnumNameMap& names, int32_t current);

}  // namespace Gui
