// The popup manager on the GTK thread: every posted popup in one list, the
// choice of the one displayed (priority, repeat interval), its window over
// the main window, and the pressed button reported through the popup's
// callback. At most one popup window exists at a time.
#pragma once

namespace Gui {

// The handler of GUI data packet 71: applies the post or cancel it carries,
// releases the packet, then updates the display.
void update_popup_list(void* packet);

// Chooses the popup to display and shows, retexts or replaces its window.
// Called after every packet 71, after every answer and once a second.
void update_popups(bool force, bool text_changed);

// True while a popup is displayed: the window manager, the screen base and
// many screens refuse navigation and input then.
bool popup_shown();

}  // namespace Gui
