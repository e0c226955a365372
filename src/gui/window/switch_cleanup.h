// What a switch of windows does for the window being left, before the new
// one is made current. No operation of the screen being left is called.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// Leaving the kDose HD control posts the data-processing command {14, 23}
// it posts itself when left by Home; the live-seed view stops its stream;
// the dashboard's map tile stops its images; the hold and scroll timers
// kept on the main window stop.
void clean_up_after_window(int window_left, GtkWidget* base_screen);

}  // namespace Gui
