// The setting-button table of the GPS offset check screen (window 112):
// the seed exit, pivot, forward, second seed exit and centre offsets, each
// with its value and unit text. Buttons 0 and 1 share one place; the
// screen shows one of them. No button opens a window.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"

namespace Gui {

inline constexpr int kGpsOffsetCheckButtonCount = 5;
// The layout that shows the label over a framed value with its units.
inline constexpr int32_t kGpsOffsetCheckLayout = 1;

extern const std::array<SettingButtonDescriptor, kGpsOffsetCheckButtonCount> kGpsOffsetCheckButtons;

}  // namespace Gui
