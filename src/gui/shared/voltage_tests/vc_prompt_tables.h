// The prompt tables of the voltage/current test screens: each screen's
// text boxes in table order (headings, check list, explanation, warnings,
// Auto-Load instructions, status, results area and failure note), with
// rectangles relative to the content area.
#pragma once

#include <array>

#include "gui/widgets/text_box.h"

namespace Gui {

// The screens that wait for the Auto-Load switches share one layout.
inline constexpr int kVcWaitingBoxCount = 12;
inline constexpr int kKRotorVcBoxCount = kVcWaitingBoxCount;
inline constexpr int kSystemVcBoxCount = kVcWaitingBoxCount;
inline constexpr int kInsecticideVcBoxCount = kVcWaitingBoxCount;
inline constexpr int kVelloxVcBoxCount = 9;

// The boxes the screens fill or swap at run time.
inline constexpr int kVcConditionsBox = 3;
inline constexpr int kVcStatusBox = 9;
inline constexpr int kVelloxStatusBox = 6;

// The text boxes a GUI state shows; -1 ends a shorter list.
using VcBoxList = std::array<int, 4>;
struct VcStateBoxes {
  VcBoxList prepare;
  VcBoxList waiting;
  VcBoxList in_progress;
  VcBoxList complete;
  VcBoxList failed;
};

// The boxes of the screens that wait for the Auto-Load switches, and of
// the Vellox screen.
inline constexpr VcStateBoxes kVcWaitingStateBoxes{
    {0, kVcConditionsBox, 4, -1}, {1, 5, 6, 7}, {2, 6, 8, kVcStatusBox}, {10, -1, -1, -1}, {11, -1, -1, -1}};
inline constexpr VcStateBoxes kVelloxVcStateBoxes{
    {0, 2, 3, -1}, {-1, -1, -1, -1}, {1, 5, kVelloxStatusBox, -1}, {7, -1, -1, -1}, {8, -1, -1, -1}};

extern const std::array<TextBoxDescriptor, kKRotorVcBoxCount> kKRotorVcTextBoxes;
extern const std::array<TextBoxDescriptor, kSystemVcBoxCount> kSystemVcTextBoxes;
extern const std::array<TextBoxDescriptor, kInsecticideVcBoxCount> kInsecticideVcTextBoxes;
extern const std::array<TextBoxDescriptor, kVelloxVcBoxCount> kVelloxVcTextBoxes;

}  // namespace Gui
