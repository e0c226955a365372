// The setting buttons and text boxes of the swath timing calibration screen
// (window 38), in content coordinates.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kSwathCalButtonCount = 13;
inline constexpr int kSwathCalBoxCount = 19;

extern const std::array<SettingButtonDescriptor, kSwathCalButtonCount> kSwathCalButtons;
extern const std::array<TextBoxDescriptor, kSwathCalBoxCount> kSwathCalBoxes;

}  // namespace Gui
