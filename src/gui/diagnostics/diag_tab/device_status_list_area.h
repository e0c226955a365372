// Where the device status screen (window 15) lays out its list of device
// sections, in screen coordinates.
#pragma once

#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr Rect kDeviceStatusListArea{4, 54, 532, 422};

}  // namespace Gui
