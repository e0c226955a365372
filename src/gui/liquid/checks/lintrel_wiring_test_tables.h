// The tables of the Lintrel wiring test screen (window 123): the
// "Press to Continue" cell, the preparation and warning texts and the
// four-line legend of the result picture.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kLintrelWiringTestButtonCount = 1;
inline constexpr int kLintrelWiringTestBoxCount = 9;

extern const std::array<SettingButtonDescriptor, kLintrelWiringTestButtonCount> kLintrelWiringTestButtons;
extern const std::array<TextBoxDescriptor, kLintrelWiringTestBoxCount> kLintrelWiringTestBoxes;

}  // namespace Gui
