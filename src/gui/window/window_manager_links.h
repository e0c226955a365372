// The window manager as the lower areas reach it through GuiLinks and the
// GUI's lower folders through WindowSwitch.
#pragma once

#include "gui/navigation/window_switch.h"
#include "packets/gui_links.h"

namespace Gui {

// Installed at start-up by the program.
GuiLinks& window_manager_links();
// Installed by initialize_windows.
WindowSwitch& window_manager_switch();

}  // namespace Gui
