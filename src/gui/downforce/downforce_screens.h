// The downforce screens: until each is built, it shows the standard frame
// with its title, window id and name (the weight management control and
// automatic setup screens have their own headers).
#pragma once

#include "gui/downforce/config_down_force_setup_screen.h"
#include "gui/downforce/down_force_cal_screen.h"
#include "gui/downforce/down_force_control_screen.h"
#include "gui/downforce/weight_mgmt_auto_setup_screen.h"
#include "gui/downforce/weight_mgmt_control_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class NimbrelDiagnosticsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KalvornAdvancedAppliedForceTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KalvornAirPurgeTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KalvornAppliedForceTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KalvornTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KalvornVoltageCurrentTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
