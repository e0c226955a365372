// The liquid application screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/liquid/kdose_control_screens.h"
#include "gui/liquid/kdose_setup_screen.h"
#include "gui/liquid/kdose_hd_product_setup_screen.h"
#include "gui/liquid/kdose_hd_control_screen.h"
#include "gui/liquid/kdose_rate_setup_screen.h"
#include "gui/liquid/kdose_meridox_product_setup_screen.h"
#include "gui/liquid/meridox_target_rate_screen.h"
#include "gui/liquid/kdose_setup_alerts_screen.h"
#include "gui/liquid/kdose_health_checks_screen.h"
#include "gui/liquid/kdose_manual_test_screen.h"
#include "gui/liquid/kdose_quick_test_screen.h"
#include "gui/liquid/kdose_test_settings_screen.h"
#include "gui/liquid/kdose_calibrations_screen.h"
#include "gui/liquid/kdose_pump_calibration_screen.h"
#include "gui/liquid/kdose_swath_calibration_screen.h"
#include "gui/liquid/kdose_flow_rate_adjustment_screen.h"
#include "gui/liquid/kdose_swath_coverage_screen.h"
#include "gui/liquid/kdose_product_swath_screen.h"
#include "gui/liquid/kdose_position_screen.h"
#include "gui/liquid/kdose_advanced_setup_screen.h"
#include "gui/liquid/kdose_hd_advanced_setup_screen.h"
#include "gui/liquid/kdose_pressure_sensor_screen.h"
#include "gui/liquid/kdose_meridox_advanced_setup_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

// Adds no behaviour of its own to PlaceholderScreen. The inherited constructors mean it is created
// with the same arguments as the base, and drawing, updating and navigation are the base's too.
// What it contributes is a distinct type, so code can name this screen while its content is still
// the placeholder frame. An override added here would affect this screen alone, since the class is
// final and nothing can derive from it.
class ConfigLiquidProductMixScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
