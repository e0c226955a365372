// The setting-button table of the planter control diagnostics screen
// (window 136): position (opening the lift switch calibration), state and
// latch.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kPlanterControlDiagButtonCount = 3;

extern const std::array<SettingButtonDescriptor, kPlanterControlDiagButtonCount> kPlanterControlDiagButtons;

}  // namespace Gui
