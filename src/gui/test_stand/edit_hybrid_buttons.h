// The setting-button table of the edit hybrid screen (window 19): the
// hybrid's name, lot, shape, seed counts and seed company, each a label
// over its value, opening the editor item of its field (none for the name
// and the company).
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kEditHybridButtonCount = 7;

extern const std::array<SettingButtonDescriptor, kEditHybridButtonCount> kEditHybridButtons;

}  // namespace Gui
