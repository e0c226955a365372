#include "gui/navigation/window_switch.h"

namespace Gui {

namespace {

class NoWindowSwitch final : public WindowSwitch {
 public:
  int show_window(int, int, int, int, int) override { return 0; }
  int show_previous_window(int) override { return 0; }
  void do_jump_to_window(int, int, int) override {}
  // Leaves both out-pointers untouched, so a caller must check the result before using them.
  GtkWidget* get_screen_widgets(GtkWidget**, GtkWidget**) override { return nullptr; }
};

WindowSwitch* installed_window_switch = nullptr;

}  // namespace

WindowSwitch& window_switch() {
  static NoWindowSwitch no_windows;
  return installed_window_switch != nullptr ? *installed_window_switch : no_windows;
}

void set_window_switch(WindowSwitch* window_switch) { installed_window_switch = window_switch; }

}  // namespace Gui
