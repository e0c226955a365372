// Whether a popup is shown, for the folders below the popup manager, which
// refuse input then. The popup manager installs its answer when it is
// created; before that no popup exists.
#pragma once

namespace Gui {

// The installed answer; false while none is installed.
bool popup_on_screen();
void set_popup_on_screen_query(bool (*query)());

}  // namespace Gui
