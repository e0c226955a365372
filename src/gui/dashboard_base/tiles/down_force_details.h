// The level-2 page of the down force: the Kalvorn page (window 158) when
// the configured down-force system is Kalvorn, else the Nimbrel page (159).
#pragma once

#include <cstdint>

#include "gui/gui_data/gui_data.h"

namespace Gui {

int32_t down_force_details_window(GuiData data);
// Opens that page, recorded on the history.
void show_down_force_details();

}  // namespace Gui
