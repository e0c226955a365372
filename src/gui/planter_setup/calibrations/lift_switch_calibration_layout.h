// The lift switch calibration screen's setting buttons and text boxes:
// the capture button, the three value buttons, the clear button, and the
// current state and percent lines with the "Calibration Complete" overlay.
// Rectangles are relative to the content area.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kLiftCalButtonCount = 5;
inline constexpr int kLiftCalTextBoxCount = 5;

// Button indices.
inline constexpr int kLiftCalCaptureButton = 0;
inline constexpr int kLiftCalFirstValueButton = 1;  // values 1..3 are buttons 1..3
inline constexpr int kLiftCalClearButton = 4;

// Text box indices.
inline constexpr int kLiftCalStateLabel = 0;
inline constexpr int kLiftCalStateBox = 1;
inline constexpr int kLiftCalPercentLabel = 2;
inline constexpr int kLiftCalPercentBox = 3;
inline constexpr int kLiftCalCompleteBox = 4;

extern const std::array<SettingButtonDescriptor, kLiftCalButtonCount> lift_switch_calibration_buttons;
extern const std::array<TextBoxDescriptor, kLiftCalTextBoxCount> lift_switch_calibration_text_boxes;

}  // namespace Gui
