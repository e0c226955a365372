// The end of a test that built the program's windows.
#pragma once

#include "gui/navigation/current_window.h"
#include "gui/widgets/toolkit_settle.h"
#include "gui/window/window_manager.h"

namespace Gui::test {

// Takes the windows down, when built, with what the toolkit still holds
// for them.
inline void take_down_windows() {
  if (get_main_window() != nullptr) destroy_windows();
  settle_toolkit();
}

}  // namespace Gui::test
