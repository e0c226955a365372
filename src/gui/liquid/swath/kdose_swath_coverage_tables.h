// The tables of the kDose product swath coverage screen (window 193): seven
// picture cells (four row offsets, three coverage modes) with their
// pictures, the heading, the seven captions and the section drawing's
// label, and the twelve section drawings, offset choice × 3 + coverage mode.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kKDoseSwathCoverageButtonCount = 7;
inline constexpr int kKDoseSwathCoverageBoxCount = 9;
inline constexpr int kKDoseSwathCoverageViewCount = 12;

extern const std::array<SettingButtonDescriptor, kKDoseSwathCoverageButtonCount> kKDoseSwathCoverageButtons;
// The picture of each cell, in cell order.
extern const std::array<const char*, kKDoseSwathCoverageButtonCount> kKDoseSwathCoveragePictures;
extern const std::array<TextBoxDescriptor, kKDoseSwathCoverageBoxCount> kKDoseSwathCoverageBoxes;
extern const std::array<const char*, kKDoseSwathCoverageViewCount> kKDoseSwathCoverageViews;

}  // namespace Gui
