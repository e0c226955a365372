/*
 * Builds the shared strip state on first use; a reset keeps earlier references valid.
 */
#include "gui/dashboard_base/tiles/bottom_strip_state.h"

namespace Gui {

BottomStripState& bottom_strip_state() {
  static BottomStripState state;
  return state;
}

void reset_bottom_strip_state() { bottom_strip_state() = BottomStripState(); }

}  // namespace Gui
