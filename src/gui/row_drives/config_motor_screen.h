// The drive motor setup screen (window 40), as far as it is built: the
// framed list of the drive motor and serial motor panels, each opening its
// edit screen; it pages by its arrows. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/screen_base/scrollable_screen.h"
#include "gui/sections/framed_section_screen.h"

namespace Gui {

class ConfigMotorScreen final : public FramedSectionScreen, public ScrollableScreen {
 public:
  explicit ConfigMotorScreen(int32_t window_id);

  bool can_scroll_up() const override { return sections().can_scroll_up(); }
  bool can_scroll_down() const override { return sections().is_overflowing(); }
  void scroll_up() override { up_release(nullptr, nullptr); }
  void scroll_down() override { down_release(nullptr, nullptr); }
};

}  // namespace Gui
