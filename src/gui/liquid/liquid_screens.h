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

class KDoseHealthChecksScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KDoseManualTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KDoseQuickTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KDoseQuickTestSettingsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KDosePumpCalibrationScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KDosePumpCalibrationSettingsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class ConfigLiquidProductMixScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};
class KDoseCalibrationsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
