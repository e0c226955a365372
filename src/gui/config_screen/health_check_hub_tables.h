// The buttons and text boxes of the health-check hubs.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

extern const std::array<SettingButtonDescriptor, 3> kKRotorHubButtons;
extern const std::array<TextBoxDescriptor, 6> kKRotorHubBoxes;
// The one-test hubs share the first button.
extern const std::array<SettingButtonDescriptor, 1> kSingleTestHubButtons;
extern const std::array<TextBoxDescriptor, 2> kVelloxHubBoxes;
extern const std::array<TextBoxDescriptor, 2> kSystemHubBoxes;
extern const std::array<TextBoxDescriptor, 2> kInsecticideHubBoxes;
extern const std::array<TextBoxDescriptor, 4> kKDoseHubBoxes;

}  // namespace Gui
