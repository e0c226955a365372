/*
 * Keeps the one installed GuiDataLinks pointer for callers to fetch, without owning the object.
 */
#include "gui/gui_data/gui_data_links.h"

namespace Gui {

namespace {
GuiDataLinks* installed_gui_data_links = nullptr;
}  // namespace

GuiDataLinks* gui_data_links() { return installed_gui_data_links; }
void set_gui_data_links(GuiDataLinks* links) { installed_gui_data_links = links; }

}  // namespace Gui
