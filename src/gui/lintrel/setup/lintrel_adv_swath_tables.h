// The static tables of the Lintrel advanced swath tools (window 78): the
// boundary and headlands areas with their buttons, the advice panel, the
// four shortcuts to setup screens, and the captions with the coverage state
// box on the right-hand frame column.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kLintrelAdvSwathButtonCount = 9;
inline constexpr int kLintrelAdvSwathBoxCount = 6;

extern const std::array<SettingButtonDescriptor, kLintrelAdvSwathButtonCount> kLintrelAdvSwathButtons;
extern const std::array<TextBoxDescriptor, kLintrelAdvSwathBoxCount> kLintrelAdvSwathBoxes;

}  // namespace Gui
