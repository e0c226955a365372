// The static tables of the downforce control center (window 76): its 27
// setting buttons and 5 text boxes (content coordinates), and the names of
// its control mode list.
#pragma once

#include <array>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kDownForceControlButtons = 27;
inline constexpr int kDownForceControlBoxes = 5;

// The control mode list: 0 "Light\nAutomatic" .. 4 "Manual".
extern const veltrin::config::EnumNameMap kControlModeListNames;

std::array<SettingButtonDescriptor, kDownForceControlButtons> down_force_control_buttons();
std::array<TextBoxDescriptor, kDownForceControlBoxes> down_force_control_boxes();

}  // namespace Gui
