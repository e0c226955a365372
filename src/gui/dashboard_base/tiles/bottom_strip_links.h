// What the screens outside the run screen's folder ask of its bottom strip.
// Given at start-up by the GUI's set-up; until then nothing is asked. GTK
// thread only.
#pragma once

#include <cstdint>

namespace Gui {

class BottomStripLinks {
 public:
  virtual ~BottomStripLinks() = default;
  // Makes a tile the strip tile; with remember it becomes the operator's
  // choice too.
  virtual void select_strip_tile(int32_t tile, bool remember) = 0;
};

// Null while none is set.
BottomStripLinks* bottom_strip_links();
void set_bottom_strip_links(BottomStripLinks* links);

}  // namespace Gui
