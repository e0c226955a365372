// The health-check screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class KRotorInsecticideCalibrationScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
#include "gui/health_checks/krotor_health_check_screen.h"
#include "gui/health_checks/krotor_insecticide_health_check_screen.h"
#include "gui/health_checks/krotor_insecticide_vc_test_screen.h"
#include "gui/health_checks/krotor_vc_test_screen.h"
#include "gui/health_checks/system_health_checks_screen.h"
#include "gui/health_checks/vellox_health_checks_screen.h"
#include "gui/health_checks/system_vc_test_screen.h"
#include "gui/health_checks/vellox_vc_test_screen.h"
