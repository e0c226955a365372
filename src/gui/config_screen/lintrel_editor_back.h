// Back on the Lintrel setup screens that edit values in the selection
// window (alert limits, advanced setup): with an editor open, a running
// configuration wizard whose step is not this window moves on, else the
// editor closes unless the screen was opened to return after the edit;
// otherwise the previous window. GTK thread only.
#pragma once

#include "gui/config_screen/config_screen.h"

namespace Gui {

void lintrel_editor_back(ConfigScreen& screen);

}  // namespace Gui
