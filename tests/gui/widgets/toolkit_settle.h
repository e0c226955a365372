// The end of a test that showed windows: what the toolkit still holds for
// them runs before the next test starts.
#pragma once

#include <gtk/gtk.h>

namespace Gui::test {

// Runs the redraws the windows queued, takes the X server's events about
// them and dispatches what the main loop has ready (GDK's follow-ups of a
// window shown or hidden), until nothing is left.
inline void settle_toolkit() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return;
  do {
    gdk_window_process_all_updates();
    gdk_display_sync(display);
  } while (g_main_context_iteration(nullptr, FALSE));
}

}  // namespace Gui::test
