// The planter setup screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/planter_setup/config_advanced_adjust_screen.h"
#include "gui/planter_setup/config_advanced_screen.h"
#include "gui/planter_setup/config_custom_outputs_screen.h"
#include "gui/planter_setup/config_calibration_screen.h"
#include "gui/planter_setup/config_date_time_screen.h"
#include "gui/planter_setup/config_health_checks_screen.h"
#include "gui/planter_setup/config_hidden_logging_screen.h"
#include "gui/planter_setup/config_hidden_system_screen.h"
#include "gui/planter_setup/config_kalvorn_health_checks_screen.h"
#include "gui/planter_setup/config_kalvorn_hidden_screen.h"
#include "gui/planter_setup/config_kalvorn_speed_override_screen.h"
#include "gui/planter_setup/config_lift_switch_calibration_screen.h"
#include "gui/planter_setup/config_limits_screen.h"
#include "gui/planter_setup/config_lnm_bump_hold_wizard.h"
#include "gui/planter_setup/config_plant_tab_screen.h"
#include "gui/planter_setup/config_planter_custom_table_screen.h"
#include "gui/planter_setup/config_planter_model_screen.h"
#include "gui/planter_setup/config_planter_screen.h"
#include "gui/planter_setup/config_population_screen.h"
#include "gui/planter_setup/config_sidedress_model_screen.h"
#include "gui/planter_setup/config_radar_calibration_screen.h"
#include "gui/planter_setup/config_ravelt_row_override_screen.h"
#include "gui/planter_setup/config_sound_screen.h"
#include "gui/planter_setup/config_systems_screen.h"
#include "gui/planter_setup/firmer_cal_screen.h"
#include "gui/planter_setup/row_selection_screen.h"
#include "gui/planter_setup/switch_toggle_test_screen.h"
#include "gui/planter_setup/weight_mgmt_manual_setup_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

// Adds nothing to PlaceholderScreen but a type of its own. The using-declaration takes over the
// base's constructors, so it is built from the same arguments, and its behaviour is entirely the
// base's.
class ConfigMFIScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
// Built like the class above, yet a separate type: a member or override added here changes this
// screen alone, while a change in PlaceholderScreen reaches all three classes.
class ConfigSerialNumberScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
// If this screen gets a header of its own, like those included above, this definition must go when
// that header is added. Two classes of one name in the same namespace do not compile together.
class ConfigHiddenFakeBCMScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
