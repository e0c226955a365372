// The tables of the kDose product swath setup screen (window 192): four
// summary cells, then five section rows of "<", ">" and a value cell (no
// button opens a window); the three column headings, then each section
// line's name and framed row count.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kKDoseProductSwathButtonCount = 19;

extern const std::array<SettingButtonDescriptor, kKDoseProductSwathButtonCount> kKDoseProductSwathButtons;

inline constexpr int kKDoseProductSwathBoxCount = 13;

extern const std::array<TextBoxDescriptor, kKDoseProductSwathBoxCount> kKDoseProductSwathBoxes;

}  // namespace Gui
