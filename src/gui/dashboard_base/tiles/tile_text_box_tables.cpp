// The layout helpers and the text-box tables of the down force tile.
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"

#include "gui/dashboard_base/tiles/dashboard_button.h"

namespace Gui {

namespace {

TileLayoutEntry place_entry(int32_t size_class, const TileBoxPlace& place) {
  return {size_class, place.text, place.rect, place.halign, place.font_size, place.min_font_size, place.suffix_shrink};
}

}  // namespace

TileTextBoxLayout wide_and_small_layout(int32_t index, const TileBoxPlace& wide, const TileBoxPlace& small) {
  return {index, {{place_entry(kWideTileClass, wide), place_entry(kSmallTileClass, small)}}};
}

// Entries 0, 1 and 2 hold size classes 0, 5 and 6. In classes 5 and 6 the
// boxes 2 to 6 get zero rectangles and the lower boxes move up; class 6
// narrows the boxes 0, 9, 10 and 11.
std::array<TileTextBoxLayout, 12> down_force_layouts = {{
    {0,
     {{{0, tile_text("Down Force"), {0, 0, 184, 28}, kTileBoxCentred, 21, 13, 6},
       {5, tile_text("Down Force"), {0, 0, 184, 28}, kTileBoxCentred, 21, 13, 6},
       {6, tile_text("Down Force"), {0, 0, 154, 28}, kTileBoxCentred, 21, 13, 6}}}},
    {1,
     {{{0, tile_text("Average"), {3, 30, 72, 47}, kTileBoxCentred, 14, 13, 3},
       {5, tile_text("Average"), {3, 30, 72, 47}, kTileBoxCentred, 14, 13, 3},
       {6, tile_text("Average"), {3, 30, 72, 47}, kTileBoxCentred, 14, 13, 3}}}},
    {2,
     {{{0, {}, {75, 30, 105, 47}, kTileBoxCentred, 25, 16, 5},
       {5, {}, {0, 0, 0, 0}, kTileBoxCentred, 25, 16, 5},
       {6, {}, {0, 0, 0, 0}, kTileBoxCentred, 25, 16, 5}}}},
    {3,
     {{{0, {}, {1, 30, 87, 22}, kTileBoxCentred, 18, 15, 3},
       {5, {}, {0, 0, 0, 0}, kTileBoxCentred, 18, 15, 3},
       {6, {}, {0, 0, 0, 0}, kTileBoxCentred, 18, 15, 3}}}},
    {4,
     {{{0, {}, {1, 52, 87, 26}, kTileBoxCentred, 23, 15, 5},
       {5, {}, {0, 0, 0, 0}, kTileBoxCentred, 23, 15, 5},
       {6, {}, {0, 0, 0, 0}, kTileBoxCentred, 23, 15, 5}}}},
    {5,
     {{{0, {}, {94, 30, 87, 22}, kTileBoxCentred, 18, 15, 3},
       {5, {}, {0, 0, 0, 0}, kTileBoxCentred, 18, 15, 3},
       {6, {}, {0, 0, 0, 0}, kTileBoxCentred, 18, 15, 3}}}},
    {6,
     {{{0, {}, {94, 52, 87, 26}, kTileBoxCentred, 23, 15, 5},
       {5, {}, {0, 0, 0, 0}, kTileBoxCentred, 23, 15, 5},
       {6, {}, {0, 0, 0, 0}, kTileBoxCentred, 23, 15, 5}}}},
    {7,
     {{{0, tile_text("Margin"), {3, 81, 72, 46}, kTileBoxLeft, 14, 13, 3},
       {5, tile_text("Margin"), {3, 29, 72, 40}, kTileBoxLeft, 14, 13, 3},
       {6, tile_text("Margin"), {3, 29, 72, 40}, kTileBoxLeft, 14, 13, 3}}}},
    {8,
     {{{0, {}, {75, 81, 105, 46}, kTileBoxCentred, 25, 16, 5},
       {5, {}, {75, 29, 105, 40}, kTileBoxCentred, 23, 15, 5},
       {6, {}, {75, 29, 105, 40}, kTileBoxCentred, 23, 15, 5}}}},
    {9,
     {{{0, tile_text("Ground"), {3, 135, 72, 23}, kTileBoxLeft, 14, 13, 3},
       {5, tile_text("Ground"), {3, 76, 72, 20}, kTileBoxLeft, 14, 13, 3},
       {6, tile_text("Ground"), {3, 76, 62, 20}, kTileBoxLeft, 14, 13, 3}}}},
    {10,
     {{{0, tile_text("Contact"), {3, 154, 72, 23}, kTileBoxLeft, 14, 13, 3},
       {5, tile_text("Contact"), {3, 93, 72, 20}, kTileBoxLeft, 14, 13, 3},
       {6, tile_text("Contact"), {3, 93, 62, 20}, kTileBoxLeft, 14, 13, 3}}}},
    {11,
     {{{0, {}, {75, 132, 105, 46}, kTileBoxCentred, 25, 16, 5},
       {5, {}, {75, 74, 105, 40}, kTileBoxCentred, 23, 15, 5},
       {6, {}, {65, 74, 85, 40}, kTileBoxCentred, 23, 15, 5}}}},
}};

}  // namespace Gui
