/*
 * Two stateless adapters let other code reach the window manager through abstract interfaces
 * instead of depending on it directly. Each call is forwarded to the free function of the same
 * name, except for the restart, which goes to the GUI toolkit.
 */
#include "gui/window/window_manager_links.h"

#include "gui/window/gui_toolkit.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

class WindowManagerLinks final : public GuiLinks {
 public:
  bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) override {
    // The Gui:: prefix is needed in these methods: without it the name would find the member
    // itself and recurse. Only a result of 1 becomes true.
    return Gui::show_window(window, param1, param2, history ? 1 : 0, param3) == 1;
  }
  void show_system_status_window() override { Gui::show_system_status_window(); }
  int32_t current_window_id() const override { return Gui::current_window_id(); }
  void send_to_current_screen(int32_t tag, int32_t button) override { Gui::send_to_current_screen(tag, button); }
  void restart_application() override { gui_quit_for_restart(); }
};

class WindowManagerSwitch final : public WindowSwitch {
 public:
  int show_window(int id, int param1, int param2, int push, int param3) override {
    return Gui::show_window(id, param1, param2, push, param3);
  }
  int show_previous_window(int n) override { return Gui::show_previous_window(n); }
  void do_jump_to_window(int id, int param1, int param2) override { Gui::do_jump_to_window(id, param1, param2); }
  GtkWidget* get_screen_widgets(GtkWidget** event_box, GtkWidget** drawing_area) override {
    return Gui::get_screen_widgets(event_box, drawing_area);
  }
};

}  // namespace

GuiLinks& window_manager_links() {
  static WindowManagerLinks links;
  return links;
}

// Built on the first call and kept until the program exits, so the address initialize_windows
// registers stays valid.
WindowSwitch& window_manager_switch() {
  static WindowManagerSwitch window_switch;
  return window_switch;
}

}  // namespace Gui
