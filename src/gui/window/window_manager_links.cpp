#include "gui/window/window_manager_links.h"

#include "gui/window/window_manager.h"

namespace Gui {

namespace {

class WindowManagerLinks final : public GuiLinks {
 public:
  bool show_window(int32_t window, int32_t param1, int32_t param2, bool history, int32_t param3) override {
    return Gui::show_window(window, param1, param2, history ? 1 : 0, param3) == 1;
  }
  void show_system_status_window() override { Gui::show_system_status_window(); }
  int32_t current_window_id() const override { return Gui::current_window_id(); }
  void send_to_current_screen(int32_t tag, int32_t button) override { Gui::send_to_current_screen(tag, button); }
};

}  // namespace

GuiLinks& window_manager_links() {
  static WindowManagerLinks links;
  return links;
}

}  // namespace Gui
