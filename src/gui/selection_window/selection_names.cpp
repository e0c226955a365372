/*
 * Appends a translated row for each table entry to a window that must already be open, since
 * open() empties the columns and the selection.
 */
#include "gui/selection_window/selection_names.h"

#include <string>

#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "i18n/text_spec.h"

namespace Gui {

void fill_selection_from_names(SelectionWindow& editor, const veltrin::config::EnumNameMap& names, int32_t current) {
  for (const veltrin::config::EnumName& entry : names.entries()) {
    const std::string text = TextSpec{0, entry.text, nullptr}.translated();
    editor.add_item(entry.value, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    // Must directly follow the add, while the entry's row is the last one. If current occurs twice
    // the later row stays selected; if it is absent the selection is untouched.
    if (entry.value == current) editor.select_row(editor.row_count() - 1);
  }
}

}  // namespace Gui
