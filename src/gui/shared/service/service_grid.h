// The 4 x 4 grid of setting buttons that the hub and hidden service pages
// share: columns at x 0, 135, 270, 405 and rows at y 46, 142, 238, 334 of
// the content area, each cell 133 by 94.
#pragma once

#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kServiceGridCells = 16;

// The cell of button index, left to right and top to bottom.
inline constexpr Rect service_grid_cell(int index) { return {(index % 4) * 135, 46 + (index / 4) * 96, 133, 94}; }

}  // namespace Gui
