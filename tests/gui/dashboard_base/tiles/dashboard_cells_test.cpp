// The 17 cells of each of the 11 dashboard layouts.
#include "gui/dashboard_base/tiles/dashboard_cells.h"

#include <gtest/gtest.h>

#include <array>

namespace Gui {
namespace {

using Cells = std::array<DashboardCell, kDashboardSlots>;

// A cell is a size class followed by a rectangle. This one ends at x = 640 and is the same in all
// the layouts.
constexpr DashboardCell kCorner{7, {558, 0, 82, 96}};
// Slot 15 keeps class 10 even where it has no area; only the last layout gives it a rectangle.
constexpr DashboardCell kNoStripCorner{10, {}};
constexpr DashboardCell kStrip{11, {0, 384, 558, 96}};

// Two columns of 196 end at x = 392, where the right-hand grid begins, and two rows of 192 end at
// 384, where the strip begins.
constexpr DashboardCell large(int x, int y) { return {0, {x, y, 196, 192}}; }
// Same width as a large cell, but three rows of 128 fill the 384 pixels.
constexpr DashboardCell six(int x, int y) { return {5, {x, y, 196, 128}}; }
// As wide as two small cells, 2 x 83 = 166, so it can stand in for a pair of them.
constexpr DashboardCell wide(int y) { return {1, {392, y, 166, 96}}; }
constexpr DashboardCell small(int x, int y) { return {2, {x, y, 83, 96}}; }
// An unused slot still has a size class, and the test compares that too.
constexpr DashboardCell none(int size_class) { return {size_class, {}}; }

// Slots 6..9 or 10..13 of the right-hand grid starting at y.
void right_half(Cells& cells, int first, int y, bool four) {
  // Four small cells form a 2 x 2 block. Otherwise two wide cells take the first and third slots,
  // and the second and fourth stay empty with class 2.
  if (four) {
    cells[first] = small(392, y);
    cells[first + 1] = small(475, y);
    cells[first + 2] = small(392, y + 96);
    cells[first + 3] = small(475, y + 96);
  } else {
    cells[first] = wide(y);
    cells[first + 1] = none(2);
    cells[first + 2] = wide(y + 96);
    cells[first + 3] = none(2);
  }
}

// Builds the layouts that differ only in three choices: four or six tiles on the left, and small
// or wide cells in each half on the right.
Cells tile_layout(bool six_tiles, bool upper_four, bool lower_four) {
  Cells cells{};
  if (six_tiles) {
    cells[0] = six(0, 0);
    cells[1] = six(196, 0);
    cells[2] = six(0, 128);
    cells[3] = six(196, 128);
    cells[4] = six(0, 256);
    cells[5] = six(196, 256);
  } else {
    cells[0] = large(0, 0);
    cells[1] = large(196, 0);
    cells[2] = large(0, 192);
    cells[3] = large(196, 192);
    cells[4] = none(0);
    cells[5] = none(0);
  }
  // Each half is two rows of 96, so the lower one starts at 192.
  right_half(cells, 6, 0, upper_four);
  right_half(cells, 10, 192, lower_four);
  cells[14] = kCorner;
  cells[15] = kNoStripCorner;
  cells[16] = kStrip;
  return cells;
}

TEST(DashboardCellsTest, EachLayoutHasItsSeventeenCells) {
  std::array<Cells, kDashboardLayouts> expected{};
  // The layout number holds the three choices as bits. Layout 5 is binary 101: six tiles, wide
  // cells above and small cells below. Layout 6 is 110, with small cells above and wide ones
  // below.
  for (int layout = 0; layout < 8; ++layout) {
    expected[layout] = tile_layout(layout >= 4, (layout & 2) != 0, (layout & 1) != 0);
  }
  Cells medium{};
  medium[0] = {9, {0, 0, 392, 384}};
  // All eight right-hand slots are emptied first, then 6, 8 and 10 are filled with three cells of
  // 128. Slots 1 to 5 keep the zero class and empty rectangle they start with.
  for (int slot = 6; slot < 14; ++slot) medium[slot] = none(2);
  medium[6] = {6, {392, 0, 166, 128}};
  medium[8] = {6, {392, 128, 166, 128}};
  medium[10] = {6, {392, 256, 166, 128}};
  medium[14] = kCorner;
  medium[15] = kNoStripCorner;
  medium[16] = kStrip;
  expected[8] = medium;
  Cells full{};
  // The height is 382 and not 384, so the cell ends two pixels above the strip.
  full[0] = {8, {0, 0, 558, 382}};
  for (int slot = 6; slot < 14; ++slot) full[slot] = none(2);
  full[14] = kCorner;
  full[15] = kNoStripCorner;
  full[16] = kStrip;
  expected[9] = full;
  Cells test_stand{};
  test_stand[0] = large(0, 0);
  test_stand[1] = large(196, 0);
  test_stand[2] = large(0, 192);
  // Slots 3 and 5 share the place of the fourth large tile, one half of 96 each, at y = 192 and
  // 288. Slot 4 between them stays empty.
  test_stand[3] = {4, {196, 192, 196, 96}};
  test_stand[4] = none(0);
  test_stand[5] = {4, {196, 288, 196, 96}};
  test_stand[6] = wide(0);
  test_stand[7] = none(2);
  test_stand[8] = wide(96);
  test_stand[9] = none(2);
  test_stand[10] = wide(192);
  test_stand[11] = none(2);
  test_stand[12] = small(392, 288);
  test_stand[13] = small(475, 288);
  test_stand[14] = kCorner;
  // The corner on the left takes 82 pixels from the strip, which starts at 82 and is 476 wide, so
  // both together still span 558.
  test_stand[15] = {10, {0, 384, 82, 96}};
  test_stand[16] = {11, {82, 384, 476, 96}};
  expected[10] = test_stand;

  for (int layout = 0; layout < kDashboardLayouts; ++layout) {
    for (int slot = 0; slot < kDashboardSlots; ++slot) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << " slot " << slot);
      const DashboardCell cell = dashboard_cell(layout, slot);
      EXPECT_EQ(cell.size_class, expected[layout][slot].size_class);
      EXPECT_EQ(cell.rect, expected[layout][slot].rect);
    }
  }
}

// The valid ranges are 0 to 10 for layouts and 0 to 16 for slots. Each pair steps just past one
// end and must give an empty cell of class 0.
TEST(DashboardCellsTest, OutsideTheTableTheCellIsEmpty) {
  for (const auto& [layout, slot] : {std::pair{-1, 0}, {11, 0}, {0, -1}, {0, 17}}) {
    EXPECT_TRUE(dashboard_cell(layout, slot).rect.empty()) << layout << " " << slot;
    EXPECT_EQ(dashboard_cell(layout, slot).size_class, 0);
  }
}

}  // namespace
}  // namespace Gui
