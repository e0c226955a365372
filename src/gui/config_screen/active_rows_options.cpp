/*
 * Fills a selection list from the range of the ActiveRows enum, so each row is known by its enum
 * value.
 */
#include "gui/config_screen/active_rows_options.h"

#include <string>

#include "PlanterConfig.pb.h"
#include "config/text/enum_names/enum_name_map.h"
#include "gui/selection_window/selection_window.h"

namespace Gui {

void add_active_rows_options(SelectionWindow& editor, const veltrin::config::EnumNameMap& names, int32_t current) {
  for (int32_t v = veltrin::config::PlanterConfig_ActiveRows_ActiveRows_MIN;
       v <= veltrin::config::PlanterConfig_ActiveRows_ActiveRows_MAX; ++v) {
    const std::string name = names.name(v).translated();
    editor.add_item(v, name.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    // The new row is the last one, so its index is right even if the list already had rows.
    if (v == current) editor.select_row(editor.row_count() - 1);
  }
}

}  // namespace Gui
