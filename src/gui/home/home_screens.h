// The home screens and level-2 detail screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/home/config_dash_view_screen.h"
#include "gui/home/config_dashboard_buttons_screen.h"
#include "gui/home/config_dashboard_left_buttons_screen.h"
#include "gui/home/config_dashboard_map_buttons_screen.h"
#include "gui/home/dashboard_duv_summary.h"
#include "gui/home/dashboard_screen.h"
#include "gui/home/glimora_screen.h"
#include "gui/home/level2_economic_loss_screen.h"
#include "gui/home/level2_population_screen.h"
#include "gui/home/level2_ride_quality_screen.h"
#include "gui/home/level2_singulation_screen.h"
#include "gui/home/level2_sri_screen.h"
#include "gui/home/level2_vacuum_screen.h"
#include "gui/home/replay_status_screen.h"
#include "gui/home/row_details_screen.h"
#include "gui/home/weather_control_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class NotesScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class TouchscreenCalScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class ConfigDisplayScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class ConfigDisplayBrightnessScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
