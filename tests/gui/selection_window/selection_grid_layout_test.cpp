// The grids of the button and tile modes: columns, rows and page for a
// number of rows in the list area, by mode.
#include "gui/selection_window/selection_grid_layout.h"

#include <gtest/gtest.h>

#include "gui/selection_window/selection_window.h"

namespace Gui {
namespace {

namespace mode = selection_mode;

// The content area less the title band, and the whole content area.
constexpr Rect kTitledList{1, 93, 538, 386};
// 42 pixels taller than the titled list and starting 42 higher; both end at y 479.
constexpr Rect kFullList{1, 51, 538, 428};

// The page is what the mode can hold in the area, not what the rows fill: one row in kGrid gives a
// 1 x 1 grid but still a page of 12. The tiny modes are the exception, with a page equal to the
// row count.
TEST(SelectionGridLayoutTest, ColumnsRowsAndPageByModeAndRowCount) {
  struct Case {
    int32_t mode;
    int32_t n;
    Rect list;
    int32_t columns;
    int32_t rows;
    int32_t page;
  };
  // For kGrid, 538 / 174 gives 3 columns and 386 / 88 gives 4 rows, hence 12. In the tiny modes 32
  // rows fit 8 x 4, 33 need a ninth column, and 54 need 10 columns and 6 rows. For kGridSized, 538
  // / 110 and 428 / 60 give 4 x 7, hence 28.
  const Case cases[] = {
      // As many 174 x 88 cells as fit, fewer rows and columns for few rows.
      {mode::kGrid, 5, kTitledList, 3, 2, 12},
      {mode::kGrid, 30, kTitledList, 3, 4, 12},
      {mode::kGrid, 12, kTitledList, 3, 4, 12},
      {mode::kGrid, 1, kTitledList, 1, 1, 12},
      {mode::kGrid, 4, kTitledList, 2, 2, 12},
      {mode::kGridMultiple, 7, kFullList, 3, 3, 12},
      // 4 x 5, page 20; fewer rows first, then fewer columns.
      {mode::kGridSmall, 6, kTitledList, 3, 2, 20},
      {mode::kGridSmall, 19, kTitledList, 4, 5, 20},
      {mode::kGridSmall, 45, kTitledList, 4, 5, 20},
      // All rows on one page, 8, 9 or 10 columns, at least 4 rows.
      {mode::kGridTiny, 20, kTitledList, 8, 4, 20},
      {mode::kGridTiny, 27, kTitledList, 9, 4, 27},
      {mode::kGridTiny, 33, kTitledList, 9, 4, 33},
      {mode::kGridTiny, 32, kTitledList, 8, 4, 32},
      {mode::kGridTinyMultiple, 36, kTitledList, 9, 4, 36},
      {mode::kGridTinyMultiple, 54, kTitledList, 10, 6, 54},
      // The tile pickers' fixed grids.
      {mode::kTilesSmall, 15, kFullList, 5, 3, 15},
      {mode::kTilesSmall, 7, kFullList, 4, 2, 15},
      {mode::kTilesLarge, 9, kFullList, 2, 2, 4},
      {mode::kTilesLarge, 3, kFullList, 2, 2, 4},
      {mode::kTilesWide, 8, kFullList, 2, 2, 6},
      {mode::kTilesMedium, 2, kFullList, 2, 1, 9},
      // Buttons of 100 x 50 in 110 x 60 cells.
      {mode::kGridSized, 40, kFullList, 4, 7, 28},
      {mode::kGridSized, 10, kFullList, 4, 3, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " rows " << c.n);
    // The 100 x 50 is the button size for kGridSized; the other modes keep their own sizes
    // whatever is passed.
    const GridLayout layout = grid_layout(c.mode, c.n, c.list, 100, 50);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.page_size, c.page);
  }
}

// The tiny cell narrows from 58 to 53 between 36 and 37 rows: 9 columns of 58 make 522 and hold 36
// rows in 4 lines, but a tenth would need 580 of the 538 pixels, while 10 columns of 53 take 530.
TEST(SelectionGridLayoutTest, ButtonAndCellSizesByMode) {
  struct Case {
    int32_t mode;
    int32_t n;
    int32_t button_w;
    int32_t button_h;
    int32_t cell_w;
    int32_t cell_h;
  };
  const Case cases[] = {
      {mode::kGrid, 3, 164, 78, 174, 88},        {mode::kGridSmall, 3, 120, 60, 131, 72},
      {mode::kGridTiny, 36, 50, 40, 58, 48},     {mode::kGridTiny, 37, 50, 40, 53, 48},
      {mode::kTilesSmall, 3, 81, 94, 97, 110},   {mode::kTilesLarge, 3, 194, 190, 210, 191},
      {mode::kTilesWide, 3, 194, 126, 210, 150}, {mode::kTilesMedium, 3, 164, 126, 172, 150},
      {mode::kGridSized, 3, 100, 50, 110, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " rows " << c.n);
    const GridLayout layout = grid_layout(c.mode, c.n, kFullList, 100, 50);
    EXPECT_EQ(layout.button_w, c.button_w);
    EXPECT_EQ(layout.button_h, c.button_h);
    EXPECT_EQ(layout.cell_w, c.cell_w);
    EXPECT_EQ(layout.cell_h, c.cell_h);
  }
}

// All zeros is the answer for nothing to lay out, so a caller has to check for it before dividing
// by columns or page size. The width of 0 or -1 matters in the two kGridSized cases; the others
// give zeros because of their row count or mode.
TEST(SelectionGridLayoutTest, NoRowsOtherModesAndUnsizedButtonsLayNothingOut) {
  struct Case {
    int32_t mode;
    int32_t n;
    int32_t button_w;
  };
  const Case cases[] = {{mode::kGrid, 0, 0},
                        {mode::kTilesLarge, 0, 0},
                        {mode::kList, 5, 0},
                        {mode::kKeyboard, 5, 0},
                        {mode::kClosed, 5, 0},
                        {0, 5, 0},
                        {18, 5, 0},
                        {mode::kGridSized, 5, -1},
                        {mode::kGridSized, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " rows " << c.n);
    const GridLayout layout = grid_layout(c.mode, c.n, kFullList, c.button_w, 50);
    EXPECT_EQ(layout.columns, 0);
    EXPECT_EQ(layout.rows, 0);
    EXPECT_EQ(layout.page_size, 0);
  }
}

// The class picks the tile's drawn size, and the layout's button is 2 pixels larger each way:
// class 2 is 79 x 92 in a button of 81 x 94. Other modes get -1, a class for which the tile
// drawing has no size.
TEST(SelectionGridLayoutTest, TilePickersHaveTheirSizeClasses) {
  EXPECT_EQ(tile_size_class(mode::kTilesSmall), 2);
  EXPECT_EQ(tile_size_class(mode::kTilesLarge), 0);
  EXPECT_EQ(tile_size_class(mode::kTilesWide), 5);
  EXPECT_EQ(tile_size_class(mode::kTilesMedium), 6);
  for (const int32_t other : {0, 1, 5, 10, 11, 16, 17}) EXPECT_EQ(tile_size_class(other), -1) << other;
}

}  // namespace
}  // namespace Gui
