// The static tables of the Terravo Express parameter screen (window 84):
// fifteen panels in three columns of five (the parameter, its choice, and
// its average population) and the title box.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kTerravoParameterPanelCount = 15;

extern const std::array<SettingButtonDescriptor, kTerravoParameterPanelCount> kTerravoParameterPanels;
extern const TextBoxDescriptor kTerravoParameterTitle;

}  // namespace Gui
