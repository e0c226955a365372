// The static tables of the Lintrel liquid control screen (window 108): the
// mode, prescription, adjust, spin, calibration and preset buttons with the
// eight preset rate cells, and the rate, header, value and frame boxes on
// yellow. The rate box 2 shows its metric rate with its own format.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kLintrelLiquidControlButtonCount = 16;
inline constexpr int kLintrelLiquidControlBoxCount = 13;
inline constexpr const char* kLintrelRateMetricFormat = "%.0f";

extern const std::array<SettingButtonDescriptor, kLintrelLiquidControlButtonCount> kLintrelLiquidControlButtons;
extern const std::array<TextBoxDescriptor, kLintrelLiquidControlBoxCount> kLintrelLiquidControlBoxes;

}  // namespace Gui
