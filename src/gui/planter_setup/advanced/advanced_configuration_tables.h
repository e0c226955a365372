// The static tables of the advanced configuration screen (window 70):
// sixteen buttons in four columns of four, the value and caution boxes
// (with the password page's title), and four option lists in the order
// the screen sets them up: pass closure, correction packet, primary
// packet and bad-correction speed.
#pragma once

#include <array>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kAdvancedConfigurationButtonCount = 16;
inline constexpr int kAdvancedConfigurationBoxCount = 7;
inline constexpr int kAdvancedConfigurationOptionListCount = 4;

extern const std::array<SettingButtonDescriptor, kAdvancedConfigurationButtonCount> kAdvancedConfigurationButtons;
extern const std::array<TextBoxDescriptor, kAdvancedConfigurationBoxCount> kAdvancedConfigurationBoxes;

extern const veltrin::config::EnumNameMap kForceRmcNames;
extern const veltrin::config::EnumNameMap kBadCorrectionSpeedNames;
extern const std::array<const veltrin::config::EnumNameMap*, kAdvancedConfigurationOptionListCount>
    kAdvancedConfigurationOptionLists;

}  // namespace Gui
