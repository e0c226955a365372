// The seed and meter test-stand screens: until each is built, it shows
// the standard frame with its title, window id and name (the counter
// details screen has its own header).
#pragma once

#include "gui/screen_base/placeholder_screen.h"
#include "gui/test_stand/calvex_ultra_print_screen.h"
#include "gui/test_stand/calvex_ultra_test_log_screen.h"
#include "gui/test_stand/config_calvex_ultra_screen.h"
#include "gui/test_stand/counter_detail_screen.h"
#include "gui/test_stand/seed_diagnostics_screen.h"

namespace Gui {

class ConfigCalvexUltraEditScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class ConfigCalvexUltraAdvScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
