// The setting-button table of the kDose HD product setup screen (window
// 186): sixteen cells in four rows of four, with the editor item of each
// and the metric factor of the position, tank volume and rates. No button
// opens a window.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kKDoseHDProductSetupButtonCount = 16;

extern const std::array<SettingButtonDescriptor, kKDoseHDProductSetupButtonCount> kKDoseHDProductSetupButtons;

}  // namespace Gui
