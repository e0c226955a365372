// The static tables of the Terravo Express screen (window 83): its thirteen
// setting buttons (the parameter strip, the soil-map and abort buttons, the
// four editing buttons and six soil-type rows) and its text boxes (the
// header, the soil-type order, the map source and four boxes a row).
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kExpressButtonCount = 13;
inline constexpr int kExpressParameterButton = 0;
inline constexpr int kExpressSoilMapButton = 1;
inline constexpr int kExpressAbortButton = 2;
inline constexpr int kExpressStepDownButton = 3;
inline constexpr int kExpressStepUpButton = 4;
inline constexpr int kExpressPercentButton = 5;
inline constexpr int kExpressSelectAllButton = 6;
inline constexpr int kExpressFirstRowButton = 7;

inline constexpr int kExpressParameterLabelBox = 0;
inline constexpr int kExpressParameterBox = 1;
inline constexpr int kExpressAverageLabelBox = 2;
inline constexpr int kExpressAverageBox = 3;
inline constexpr int kExpressOrderLabelBox = 4;
inline constexpr int kExpressOrderBox = 5;
inline constexpr int kExpressSourceLabelBox = 6;
inline constexpr int kExpressSourceBox = 7;
inline constexpr int kExpressFirstRowBox = 8;
inline constexpr int kExpressBoxesPerRow = 4;  // rate, productivity, label, description
inline constexpr int kExpressBoxCount = kExpressFirstRowBox + 6 * kExpressBoxesPerRow;

extern const std::array<SettingButtonDescriptor, kExpressButtonCount> kExpressButtons;
extern const std::array<TextBoxDescriptor, kExpressBoxCount> kExpressBoxes;

}  // namespace Gui
