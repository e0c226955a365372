// The crop limits screen's 16 setting buttons (eight limits, eight blank)
// and its three text boxes: the crop heading, and the display mode and
// population auto-target boxes inside the down and up cells. Rectangles
// are relative to the content area.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kLimitsButtonCount = 16;
inline constexpr int kLimitsTextBoxCount = 3;

// Buttons.
inline constexpr int kPopulationLimitButton = 0;
inline constexpr int kPopulationAlarmButton = 1;
inline constexpr int kSingulationButton = 2;
inline constexpr int kSmoothRideButton = 3;
inline constexpr int kSpacingLimitButton = 4;
inline constexpr int kGroundContactButton = 5;
inline constexpr int kMisplacementButton = 6;
inline constexpr int kSriButton = 7;
inline constexpr int kLimitButtonCount = 8;

// Text boxes.
inline constexpr int kCropHeadingBox = 0;
inline constexpr int kSeedDisplayModeBox = 1;
inline constexpr int kAutoTargetBox = 2;

// The metric factors come from the fields' limits.
std::array<SettingButtonDescriptor, kLimitsButtonCount> config_limits_buttons();
std::array<TextBoxDescriptor, kLimitsTextBoxCount> config_limits_text_boxes();

}  // namespace Gui
