// The window manager as the lower areas reach it through GuiLinks.
#pragma once

#include "packets/gui_links.h"

namespace Gui {

// Installed at start-up by the program.
GuiLinks& window_manager_links();

}  // namespace Gui
