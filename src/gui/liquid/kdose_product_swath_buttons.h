// The setting-button table of the kDose product swath setup screen
// (window 192): four summary cells, then five section rows of "<", ">"
// and a value cell. No button opens a window.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kKDoseProductSwathButtonCount = 19;

extern const std::array<SettingButtonDescriptor, kKDoseProductSwathButtonCount> kKDoseProductSwathButtons;

}  // namespace Gui
