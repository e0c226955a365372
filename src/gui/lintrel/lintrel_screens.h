// The Lintrel liquid screens: until each is built, it shows
// the standard frame with its title, window id and name.
#pragma once

#include "gui/lintrel/config_alert_lintrel_liquid_screen.h"
#include "gui/lintrel/config_lintrel_liquid_calibration_screen.h"
#include "gui/lintrel/config_lintrel_liquid_motor_calibration_screen.h"
#include "gui/lintrel/config_lintrel_hidden_screen.h"
#include "gui/lintrel/config_lintrel_screen.h"
#include "gui/lintrel/config_lnm_orientation_screen.h"
#include "gui/lintrel/lintrel_adv_swath_screen.h"
#include "gui/lintrel/lintrel_diagnostics_screen.h"
#include "gui/lintrel/lintrel_hydraulic_motor_purge_screen.h"
#include "gui/lintrel/lintrel_krotor_control_screen.h"
#include "gui/lintrel/lintrel_liquid_control_screen.h"
#include "gui/lintrel/lintrel_manual_swath_test_screen.h"
#include "gui/lintrel/lintrel_orientation_results_screen.h"
#include "gui/lintrel/lintrel_orientation_test_screen.h"
#include "gui/lintrel/lintrel_stability_test_screen.h"
#include "gui/lintrel/lintrel_test_screen.h"
#include "gui/lintrel/lintrel_voltage_results_screen.h"
#include "gui/lintrel/lintrel_voltage_test_screen.h"
#include "gui/lintrel/lintrel_wiring_results_screen.h"
#include "gui/lintrel/lintrel_wiring_test_screen.h"
#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

// Gathers the Lintrel screen headers behind one include and defines a single class itself, the
// motor stability test results screen. That class inherits the constructors of PlaceholderScreen
// and overrides nothing, so its behaviour is entirely the base's. Being a separate final type, it
// can later gain a body without changing code that names it, provided the constructor arguments in
// use stay valid. Code that needs one screen can include that screen's own header instead.
class LintrelMotorStabilityTestResultsScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;
};

}  // namespace Gui
