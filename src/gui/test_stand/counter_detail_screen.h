// The counter details screen (window 10), as far as it is built: the
// framed list of the area counters A and B and the current field's
// counters. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/sections/framed_section_screen.h"

namespace Gui {

class CounterDetailScreen final : public FramedSectionScreen {
 public:
  explicit CounterDetailScreen(int32_t window_id);
};

}  // namespace Gui
