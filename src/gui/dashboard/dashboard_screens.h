// The level-2 screens behind the dashboard tiles: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/dashboard/level2_down_force_screens.h"
#include "gui/dashboard/level2_placement_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class Level2KDoseMeridoxProductOneScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class Level2KDoseMeridoxProductTwoScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
