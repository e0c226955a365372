// The setting-button table of the swath control setup screen (window 36):
// four summary cells with their values, then five section rows of "<" and ">" buttons with
// a value cell (buttons 6, 9, ..., 18) and a value button (19..23).
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kSwathControlButtonCount = 24;
inline constexpr int kSwathControlSectionRows = 5;

extern const std::array<SettingButtonDescriptor, kSwathControlButtonCount> kSwathControlButtons;

}  // namespace Gui
