// The first window the operator sees: it hands over to the dashboard at the
// first tick after the GUI has received the planter configuration.
#pragma once

#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class SplashScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;

  // Registers for every tick of its own window.
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
};

}  // namespace Gui
