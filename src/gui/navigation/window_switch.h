// What the folders below the window manager ask of it: switches, Back, the
// jumps the system asks for and the widgets a screen draws in. The window
// manager installs its own when it first builds the windows; before that no
// window exists to switch to.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace Gui {

class WindowSwitch {
 public:
  virtual ~WindowSwitch() = default;
  // As the window manager's show_window, show_previous_window,
  // do_jump_to_window and get_screen_widgets.
  virtual int show_window(int id, int param1, int param2, int push, int param3) = 0;
  virtual int show_previous_window(int n) = 0;
  virtual void do_jump_to_window(int id, int param1, int param2) = 0;
  virtual GtkWidget* get_screen_widgets(GtkWidget** event_box, GtkWidget** drawing_area) = 0;
};

// The installed switch; until one is installed, one that refuses every
// switch (0) and has no widgets (null, no out-values).
WindowSwitch& window_switch();
void set_window_switch(WindowSwitch* window_switch);

}  // namespace Gui
