// The drive motor setup screen (window 40), as far as it is built: the
// framed list of the drive motor and serial motor panels, each opening its
// edit screen. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/sections/framed_section_screen.h"

namespace Gui {

class ConfigMotorScreen final : public FramedSectionScreen {
 public:
  explicit ConfigMotorScreen(int32_t window_id);
};

}  // namespace Gui
