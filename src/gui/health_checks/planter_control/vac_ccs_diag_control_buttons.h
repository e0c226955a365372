// The setting-button table of the vacuum diagnostics and control screens
// (windows 137 and 138): the control, mode, target and reading cells, the
// two fill states, the auto-target pressure and percentage cells with
// their step buttons, and the sensor calibration. No button opens a
// window. The mode and target names are the configuration's own
// (kVacuumControlModeNames, kPressureControlModeNames,
// kVacuumControlTargetNames).
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kVacCcsDiagControlButtonCount = 14;

extern const std::array<SettingButtonDescriptor, kVacCcsDiagControlButtonCount> kVacCcsDiagControlButtons;

}  // namespace Gui
