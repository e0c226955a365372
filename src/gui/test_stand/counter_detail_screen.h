// The counter details screen (window 10): the list of the area counters A
// and B, each with its reset, and the current field's counters; Enter and
// Back leave. GTK thread only.
#pragma once

#include <cstdint>

#include "gui/test_stand/section_list_config_screen.h"

namespace Gui {

class CounterDetailScreen final : public SectionListConfigScreen {
 public:
  explicit CounterDetailScreen(int32_t window_id);

  void browse_enter() override;
};

}  // namespace Gui
