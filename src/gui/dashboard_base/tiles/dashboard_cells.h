// The cells of the 11 dashboard layouts: for each of the 17 slots a size
// class and a rect in the 640 x 480 window. Layouts, in index order:
// "4x2x2", "4x2x4", "4x4x2", "4x4x4", "6x2x2", "6x2x4", "6x4x2", "6x4x4",
// "MediumMap", "LargeMap", "CalvexUltra". A slot the layout does not use
// has an empty rect (its size class is still given).
#pragma once

#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kDashboardLayouts = 11;
inline constexpr int kDashboardSlots = 17;
inline constexpr int kCornerSlot = 14;       // the top-right tile
inline constexpr int kBottomStripSlot = 16;  // the strip; its tile is the strip tile

struct DashboardCell {
  int size_class = 0;
  Rect rect;
};

// The cell of slot 0..16 of layout 0..10; an empty cell of class 0 outside.
DashboardCell dashboard_cell(int layout, int slot);

}  // namespace Gui
