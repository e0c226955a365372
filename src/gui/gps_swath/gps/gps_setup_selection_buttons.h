// The setting-button table of the GPS setup selection screen (window 22):
// the tractor, planter and GPS communications buttons.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kGpsSetupSelectionButtonCount = 3;

extern const std::array<SettingButtonDescriptor, kGpsSetupSelectionButtonCount> kGpsSetupSelectionButtons;

}  // namespace Gui
