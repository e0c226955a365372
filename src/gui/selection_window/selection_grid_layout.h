// The grid of the selection window's button and tile modes (1 to 10): the
// button and cell sizes of each mode, and how many buttons a page shows in
// how many columns and rows for a given number of rows; the band of a row
// of its table modes (11 and 12).
#pragma once

#include <cstdint>

#include "gui/widgets/rect.h"

namespace Gui {

struct GridLayout {
  int32_t button_w = 0;
  int32_t button_h = 0;
  int32_t cell_w = 0;
  int32_t cell_h = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t page_size = 0;
};

// The height of a table row's band, and of the header band above them.
inline constexpr int32_t kSelectionBandHeight = 32;

bool is_grid_mode(int32_t mode);
bool is_table_mode(int32_t mode);
// The modes that edit a text: the keyboards and the keypads.
bool is_keyboard_mode(int32_t mode);
// The dashboard tile size class of a tile mode (6 to 9), else -1.
int tile_size_class(int32_t mode);
// The layout of grid mode `mode` for n rows in `list` (mode 10 with the
// button size given); all zero for another mode, or for no rows.
GridLayout grid_layout(int32_t mode, int32_t n, const Rect& list, int32_t button_w, int32_t button_h);
// The fixed page of modes 3 and 6 to 9 (whose scrolling does not depend on
// the drawing), else 0.
int32_t fixed_page_size(int32_t mode);

}  // namespace Gui
