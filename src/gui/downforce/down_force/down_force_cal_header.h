// The static layout of the down force calibration screen (window 7): the
// white-on-grey header boxes over the load-pin rows, and the area the rows
// fill below them.
#pragma once

#include <array>

#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kDownForceCalHeaderBoxCount = 4;
// The reading column's header, naming the display units' weight.
inline constexpr int kDownForceCalReadingHeader = 1;
inline constexpr Rect kDownForceCalRowArea{4, 96, 532, 383};

extern const std::array<TextBoxDescriptor, kDownForceCalHeaderBoxCount> kDownForceCalHeaderBoxes;

}  // namespace Gui
