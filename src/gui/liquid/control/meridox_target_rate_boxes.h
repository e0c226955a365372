// The text-box table of the Meridox target rate screen (window 200): the
// title and the help text.
#pragma once

#include <array>

#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kMeridoxTargetRateBoxCount = 2;

extern const std::array<TextBoxDescriptor, kMeridoxTargetRateBoxCount> kMeridoxTargetRateBoxes;

}  // namespace Gui
