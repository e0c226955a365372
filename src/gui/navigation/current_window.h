// Which window the main window shows, readable from any thread, and the
// main window itself. The window manager sets both.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// The current window id, -1 before the first switch. Any thread; another
// thread may read a value one switch old.
int get_current_window();
int current_window_id();
void set_current_window(int id);
// How many times the current window was set: tells a later visit of the
// same window from this one.
unsigned window_switch_count();

// The top-level main window, null before it is built.
GtkWidget* get_main_window();
void set_main_window(GtkWidget* window);

}  // namespace Gui
