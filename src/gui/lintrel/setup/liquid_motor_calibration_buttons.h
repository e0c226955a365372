// The setting-button table of the liquid motor calibration screen (window
// 44): its one button, which steps the calibration on and shows no picture.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kLiquidMotorCalibrationButtonCount = 1;

extern const std::array<SettingButtonDescriptor, kLiquidMotorCalibrationButtonCount> kLiquidMotorCalibrationButtons;

}  // namespace Gui
