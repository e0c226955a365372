/*
 * Works out how many buttons of which size a selection page holds. grid_layout starts from the
 * mode's entry in kGridModes, fills in what depends on the list area, the given button size or the
 * row count, and then drops grid rows and columns that a short list would leave empty. The mode
 * tests rest on the numbering in selection_mode.
 */
#include "gui/selection_window/selection_grid_layout.h"

#include <algorithm>
#include <array>

#include "gui/selection_window/selection_window.h"

namespace Gui {

namespace {

struct GridMode {
  int32_t button_w;
  int32_t button_h;
  int32_t cell_w;
  int32_t cell_h;
  int32_t columns;  // fixed grids only
  int32_t rows;
  int32_t page_size;
  int size_class;  // tile modes only, else -1
};

// Modes 1 to 10; mode 10 takes its sizes from open, modes 4 and 5 their
// columns and cell width from the row count.
constexpr std::array<GridMode, 10> kGridModes = {{
    {164, 78, 174, 88, 0, 0, 0, -1},
    {164, 78, 174, 88, 0, 0, 0, -1},
    {120, 60, 131, 72, 4, 5, 20, -1},
    {50, 40, 58, 48, 0, 0, 0, -1},
    {50, 40, 58, 48, 0, 0, 0, -1},
    {81, 94, 97, 110, 5, 3, 15, 2},
    {194, 190, 210, 191, 2, 2, 4, 0},
    {194, 126, 210, 150, 2, 2, 6, 5},
    {164, 126, 172, 150, 3, 2, 9, 6},
    {0, 0, 0, 0, 0, 0, 0, -1},
}};

// Valid for modes 1 to 10 only; callers check is_grid_mode() first or pass a fixed mode within it.
const GridMode& grid_mode(int32_t mode) { return kGridModes[static_cast<std::size_t>(mode - 1)]; }

// Rounds up, for a not negative and b positive: 9 by 4 gives 3.
int32_t ceil_div(int32_t a, int32_t b) { return (a + b - 1) / b; }

// Fewer rows than a page: as few grid rows as hold them, then as few
// columns as those rows need.
void shrink_to(GridLayout& layout, int32_t n) {
  // n must be positive, or the second division below would be by 0. With 3 columns and 4 rows a
  // page, 4 buttons give 2 rows, then 2 columns, a square instead of 3 + 1. page_size stays that
  // of the full page.
  if (n >= layout.page_size || layout.columns <= 0) return;
  layout.rows = ceil_div(n, layout.columns);
  layout.columns = ceil_div(n, layout.rows);
}

}  // namespace

bool is_grid_mode(int32_t mode) { return mode >= selection_mode::kGrid && mode <= selection_mode::kGridSized; }

bool is_table_mode(int32_t mode) { return mode == selection_mode::kList || mode == selection_mode::kTable; }

bool is_keyboard_mode(int32_t mode) {
  // Listed one by one because kClosed, 16, lies between the two keypads.
  return mode == selection_mode::kKeyboard || mode == selection_mode::kKeyboardTall ||
         mode == selection_mode::kNumberPad || mode == selection_mode::kDigitPad;
}

int tile_size_class(int32_t mode) { return is_grid_mode(mode) ? grid_mode(mode).size_class : -1; }

int32_t fixed_page_size(int32_t mode) {
  return mode == selection_mode::kGridSmall || tile_size_class(mode) >= 0 ? grid_mode(mode).page_size : 0;
}

GridLayout grid_layout(int32_t mode, int32_t n, const Rect& list, int32_t button_w, int32_t button_h) {
  GridLayout layout;
  if (!is_grid_mode(mode) || n <= 0) return layout;
  const GridMode& m = grid_mode(mode);
  layout = {m.button_w, m.button_h, m.cell_w, m.cell_h, m.columns, m.rows, m.page_size};
  switch (mode) {
    case selection_mode::kGridSized:
      if (button_w <= 0 || button_h <= 0) return {};
      // Leaves 10 pixels between buttons. The sizes must be set before falling through, since the
      // next case divides by the cell size.
      layout = {button_w, button_h, button_w + 10, button_h + 10, 0, 0, 0};
      [[fallthrough]];
    case selection_mode::kGrid:
    case selection_mode::kGridMultiple:
      layout.columns = list.w / layout.cell_w;
      layout.rows = list.h / layout.cell_h;
      layout.page_size = layout.columns * layout.rows;
      shrink_to(layout, n);
      break;
    case selection_mode::kGridSmall:
      if (n < layout.page_size) {
        // The same shrinking from 4 columns: 9 buttons become 3 rows of 3.
        layout.rows = ceil_div(n, 4);
        layout.columns = ceil_div(n, layout.rows);
      }
      break;
    case selection_mode::kGridTiny:
    case selection_mode::kGridTinyMultiple:
      if (n < 37) {
        // Up to 36 buttons fit in four rows: 8 columns hold 32 and 9 hold 36. Multiples of 9 also
        // take 9 columns, so 27 buttons make three full rows.
        layout.columns = n <= 32 && n % 9 != 0 ? 8 : 9;
      } else {
        // Ten columns need narrower cells: 530 pixels in all at 53, where 58 would take 580.
        layout.cell_w = 53;
        layout.columns = 10;
      }
      // At least four rows are reported even for a few buttons, while page_size = n puts all of
      // them on one page.
      layout.rows = std::max(4, ceil_div(n, layout.columns));
      layout.page_size = n;
      break;
    default:  // the tile pickers
      shrink_to(layout, n);
      break;
  }
  return layout;
}

}  // namespace Gui
