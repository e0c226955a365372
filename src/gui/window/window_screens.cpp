/*
 * Holds the installed set of screens and substitutes an empty one while none is installed, so
 * callers need no null check on the set itself.
 */
#include "gui/window/window_screens.h"

namespace Gui {

namespace {

class NoWindowScreens final : public WindowScreens {
 public:
  void create_tiles() override {}
  void destroy_tiles() override {}
  void build_first() override {}
  void build_rest() override {}
  void clear() override {}
  BaseScreen* at(int) const override { return nullptr; }
  void clean_up_after_switch() override {}
};

WindowScreens* installed_window_screens = nullptr;

}  // namespace

WindowScreens& window_screens() {
  static NoWindowScreens none;
  return installed_window_screens != nullptr ? *installed_window_screens : none;
}

// Only the pointer is kept: the caller still owns the object and must set null or another set
// before deleting it.
void set_window_screens(WindowScreens* screens) { installed_window_screens = screens; }

}  // namespace Gui
