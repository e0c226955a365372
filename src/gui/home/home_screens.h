// The home screens and level-2 detail screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/home/config_display_brightness_screen.h"
#include "gui/home/config_display_screen.h"
#include "gui/home/dashboard_screen.h"
#include "gui/home/level2_economic_loss_screen.h"
#include "gui/home/level2_population_screen.h"
#include "gui/home/level2_ride_quality_screen.h"
#include "gui/home/level2_singulation_screen.h"
#include "gui/home/level2_sri_screen.h"
#include "gui/home/level2_vacuum_screen.h"
#include "gui/home/notes_screen.h"
#include "gui/home/replay_status_screen.h"
#include "gui/home/row_details_screen.h"
#include "gui/home/touchscreen_cal_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class ConfigDashViewScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class ConfigDashboardButtonsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class ConfigDashboardLeftButtonsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class ConfigDashboardMapButtonsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class GlimoraScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class WeatherControlScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class DashboardDUVSummary final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
