/*
 * Holds the geometry of the dashboard layouts as a table computed at compile time, which
 * dashboard_cell reads by layout and slot. Each layout function starts from empty cells, fills the
 * left side and the right grid, and then adds the corner and strip cells shared by the layouts.
 * Later writes replace earlier ones, so the order inside these functions matters. The cells tile
 * the 640 x 480 window: left side up to x 392, grid up to 558, corner column beyond it, and the
 * strip from y 384 down.
 */
#include "gui/dashboard_base/tiles/dashboard_cells.h"

#include <array>

#include "gui/dashboard_base/tiles/dashboard_button.h"

namespace Gui {

namespace {

using LayoutCells = std::array<DashboardCell, kDashboardSlots>;

// The rect stays empty, which makes the collection's draw and slot_at pass over the slot.
constexpr DashboardCell none(int size_class) { return {size_class, {}}; }

// The right-hand grid of the tile layouts: two wide or four small cells
// in each half.
constexpr void put_right_half(LayoutCells& cells, int first_slot, int y, bool four) {
  if (four) {
    cells[first_slot] = {kSmallTileClass, {392, y, 83, 96}};
    cells[first_slot + 1] = {kSmallTileClass, {475, y, 83, 96}};
    cells[first_slot + 2] = {kSmallTileClass, {392, y + 96, 83, 96}};
    cells[first_slot + 3] = {kSmallTileClass, {475, y + 96, 83, 96}};
  } else {
    cells[first_slot] = {kWideTileClass, {392, y, 166, 96}};
    cells[first_slot + 1] = none(kSmallTileClass);
    cells[first_slot + 2] = {kWideTileClass, {392, y + 96, 166, 96}};
    cells[first_slot + 3] = none(kSmallTileClass);
  }
}

constexpr void put_common(LayoutCells& cells) {
  cells[kCornerSlot] = {kCornerTileClass, {558, 0, 82, 96}};
  cells[15] = none(kStripCornerClass);
  cells[kBottomStripSlot] = {kBottomStripClass, {0, 384, 558, 96}};
}

// Layouts 0..7: four large or six cells on the left, the right grid by the
// name's second and third number.
constexpr LayoutCells tile_layout(bool six, bool upper_four, bool lower_four) {
  // Both forms fill a height of 384: three rows of 128 or two of 192. Slot 3 is column 1, row 1,
  // so it starts at (196, 128) with six cells and at (196, 192) with four, where slots 4 and 5
  // stay empty.
  LayoutCells cells{};
  for (int slot = 0; slot < 6; ++slot) {
    const int column = slot % 2;
    const int row = slot / 2;
    if (six) {
      cells[static_cast<std::size_t>(slot)] = {kSixTileClass, {196 * column, 128 * row, 196, 128}};
    } else {
      cells[static_cast<std::size_t>(slot)] =
          row < 2 ? DashboardCell{kLargeTileClass, {196 * column, 192 * row, 196, 192}} : none(kLargeTileClass);
    }
  }
  put_right_half(cells, 6, 0, upper_four);
  put_right_half(cells, 10, 192, lower_four);
  put_common(cells);
  return cells;
}

constexpr LayoutCells medium_map_layout() {
  LayoutCells cells{};
  cells[0] = {kMapTileClass, {0, 0, 392, 384}};
  // Gives all grid slots an empty cell first; the next loop then overwrites 6, 8 and 10 with cells
  // at y 0, 128 and 256. Slots 1..5 keep class 0 and an empty rect.
  for (int slot = 6; slot < 14; ++slot) cells[static_cast<std::size_t>(slot)] = none(kSmallTileClass);
  for (int i = 0; i < 3; ++i) cells[static_cast<std::size_t>(6 + 2 * i)] = {kTallTileClass, {392, 128 * i, 166, 128}};
  put_common(cells);
  return cells;
}

constexpr LayoutCells large_map_layout() {
  LayoutCells cells{};
  // The map takes the width of left side and grid together, 392 + 166 = 558, and ends 2 pixels
  // above the strip.
  cells[0] = {kFullMapClass, {0, 0, 558, 382}};
  for (int slot = 6; slot < 14; ++slot) cells[static_cast<std::size_t>(slot)] = none(kSmallTileClass);
  put_common(cells);
  return cells;
}

constexpr LayoutCells test_stand_layout() {
  LayoutCells cells{};
  cells[0] = {kLargeTileClass, {0, 0, 196, 192}};
  cells[1] = {kLargeTileClass, {196, 0, 196, 192}};
  cells[2] = {kLargeTileClass, {0, 192, 196, 192}};
  // Slots 3 and 5 share one large cell's area, split at y 288; slot 4 is left unused.
  cells[3] = {kHalfLargeTileClass, {196, 192, 196, 96}};
  cells[5] = {kHalfLargeTileClass, {196, 288, 196, 96}};
  for (int i = 0; i < 3; ++i) {
    cells[static_cast<std::size_t>(6 + 2 * i)] = {kWideTileClass, {392, 96 * i, 166, 96}};
    cells[static_cast<std::size_t>(7 + 2 * i)] = none(kSmallTileClass);
  }
  cells[12] = {kSmallTileClass, {392, 288, 83, 96}};
  cells[13] = {kSmallTileClass, {475, 288, 83, 96}};
  put_common(cells);
  // Must follow put_common, which empties slot 15 and gives the strip its full width. The strip
  // gives up 82 pixels on the left to slot 15 and still ends at 82 + 476 = 558.
  cells[15] = {kStripCornerClass, {0, 384, 82, 96}};
  cells[kBottomStripSlot] = {kBottomStripClass, {82, 384, 476, 96}};
  return cells;
}

// The position is the layout index, so the order must match the names in the header. In the first
// eight, six adds 4, upper_four 2 and lower_four 1: index 5 is "6x2x4".
constexpr std::array<LayoutCells, kDashboardLayouts> kLayoutCells = {{
    tile_layout(false, false, false),
    tile_layout(false, false, true),
    tile_layout(false, true, false),
    tile_layout(false, true, true),
    tile_layout(true, false, false),
    tile_layout(true, false, true),
    tile_layout(true, true, false),
    tile_layout(true, true, true),
    medium_map_layout(),
    large_map_layout(),
    test_stand_layout(),
}};

}  // namespace

DashboardCell dashboard_cell(int layout, int slot) {
  if (layout < 0 || layout >= kDashboardLayouts || slot < 0 || slot >= kDashboardSlots) return {};
  return kLayoutCells[static_cast<std::size_t>(layout)][static_cast<std::size_t>(slot)];
}

}  // namespace Gui
