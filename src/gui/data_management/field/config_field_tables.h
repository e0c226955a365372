// The static tables of the field setup screen: its 21 setting buttons and
// its 29 text boxes, in content coordinates.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kFieldSetupButtons = 21;
inline constexpr int kFieldSetupBoxes = 29;

std::array<SettingButtonDescriptor, kFieldSetupButtons> field_setup_buttons();
std::array<TextBoxDescriptor, kFieldSetupBoxes> field_setup_boxes();

}  // namespace Gui
