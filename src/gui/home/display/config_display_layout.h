// The display settings screen's setting buttons (content coordinates) and
// text boxes (window coordinates), and the numbers of its editor items.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kDisplayButtonCount = 16;
inline constexpr int kDisplayTextBoxCount = 4;

// Buttons whose release the screen handles itself.
inline constexpr int kDisplayBrightnessButton = 4;
inline constexpr int kDisplayRowFailureButton = 5;
inline constexpr int kDisplayDownForceButton = 6;
inline constexpr int kDisplayUnitsButton = 7;
inline constexpr int kDisplaySummaryModeButton = 8;
inline constexpr int kDisplayPopulationButton = 9;
inline constexpr int kDisplayZoomButton = 10;
inline constexpr int kDisplaySummaryButton = 11;
inline constexpr int kDisplayRebootButton = 13;
inline constexpr int kDisplayCoverageButton = 14;

// Text boxes.
inline constexpr int kDisplayModeBox = 0;
inline constexpr int kDisplayPagesNoteBox = 1;
inline constexpr int kDisplayAutoscrollBox = 2;
inline constexpr int kDisplayDelayBox = 3;

// Editor items; 0 is none.
namespace display_item {
inline constexpr int kNone = 0;
inline constexpr int kMode = 1;
inline constexpr int kPopulationStep = 2;
inline constexpr int kPopulationStepCustom = 3;
inline constexpr int kZoom = 4;
inline constexpr int kAutoscrollPages = 5;
inline constexpr int kCropPopulationStep = 6;
inline constexpr int kCropPopulationStepCustom = 7;
inline constexpr int kAutoscrollMode = 8;
inline constexpr int kAutoscrollDelay = 9;
inline constexpr int kUnits = 10;
inline constexpr int kSummaryMode = 11;
inline constexpr int kRowFailure = 12;
inline constexpr int kDownForceMode = 13;
}  // namespace display_item

extern const std::array<SettingButtonDescriptor, kDisplayButtonCount> config_display_buttons;
extern const std::array<TextBoxDescriptor, kDisplayTextBoxCount> config_display_text_boxes;

}  // namespace Gui
