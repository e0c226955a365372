// The prompt tables of the voltage/current test screens: each screen's
// text boxes in table order (headings, check list, explanation, warnings,
// Auto-Load instructions, status, results area and failure note), with
// rectangles relative to the content area.
#pragma once

#include <array>

#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kKRotorVcBoxCount = 12;
inline constexpr int kSystemVcBoxCount = 12;
inline constexpr int kInsecticideVcBoxCount = 12;
inline constexpr int kVelloxVcBoxCount = 9;

// The boxes the screens fill or swap at run time.
inline constexpr int kVcConditionsBox = 3;
inline constexpr int kVcStatusBox = 9;
inline constexpr int kVelloxStatusBox = 6;

extern const std::array<TextBoxDescriptor, kKRotorVcBoxCount> kKRotorVcTextBoxes;
extern const std::array<TextBoxDescriptor, kSystemVcBoxCount> kSystemVcTextBoxes;
extern const std::array<TextBoxDescriptor, kInsecticideVcBoxCount> kInsecticideVcTextBoxes;
extern const std::array<TextBoxDescriptor, kVelloxVcBoxCount> kVelloxVcTextBoxes;

}  // namespace Gui
