// The static tables of the GPS configuration screen's communication page
// (window 23): ten value panels in two columns, and thirty text boxes in
// two blocks below them (the receiver figures on the left, the speed
// sources on the right, their values black on green).
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kGpsCommunicationPanelCount = 10;
inline constexpr int kGpsCommunicationBoxCount = 30;

extern const std::array<SettingButtonDescriptor, kGpsCommunicationPanelCount> kGpsCommunicationPanels;
extern const std::array<TextBoxDescriptor, kGpsCommunicationBoxCount> kGpsCommunicationBoxes;

}  // namespace Gui
