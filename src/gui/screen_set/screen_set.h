// Every screen together, given at start-up to the parts below the screens:
// the window manager gets its screen objects and the dashboard's tiles, the
// GUI data model the screenshot tour, the tiles' text log and the ends of
// the swath transfers, the other screens the run screen's bottom strip, and
// the selection window's tile pickers the tile drawing.
#pragma once

namespace Gui {

// Before the GUI data model and the windows are made.
void install_screen_set();

}  // namespace Gui
