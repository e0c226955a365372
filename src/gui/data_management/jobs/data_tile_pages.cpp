#include "gui/data_management/jobs/data_tile_pages.h"

namespace Gui {

namespace {

constexpr int kDataTileStyle10 = 10;
constexpr RgbColor kDataTileText{1, 1, 1};
constexpr RgbColor kDataTileBack{0, 0, 0};

// Buttons are placed on the screen, boxes in the content area at (1, 51).
Rect data_tile_rect(int position) { return {position % 2 == 0 ? 0 : 270, 46 + 128 * (position / 2), 268, 126}; }

Rect on_screen(Rect rect) { return {rect.x + 1, rect.y + 51, rect.w, rect.h}; }

}  // namespace

TextBoxDescriptor data_tile_box(int32_t id, const char* text, Rect rect, int font) {
  return {id, text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg(), rect, kAlignCentre, font, 10, 0, 0,
          kDataTileBack, kDataTileText, {}};
}

DataTilePage data_tile_page(const std::array<DataTile, kDataTileCount>& tiles, int page) {
  DataTilePage out;
  const int first = page == 2 ? kDataTilesPerPage : 0;
  for (int i = 0; i < kDataTilesPerPage; ++i) {
    const DataTile& tile = tiles[static_cast<std::size_t>(first + i)];
    const Rect rect = data_tile_rect(i);
    out.buttons[static_cast<std::size_t>(i)] = {
        i, kDataTileStyle10, on_screen(rect), TextArg(), TextArg(), kLabelOnlyLayout, {}, tile.window, tile.item, tile.param,
        nullptr, 0};
    if (tile.title == nullptr) continue;
    // The title box ends 76 below the tile's top, the description 112.
    out.boxes[static_cast<std::size_t>(out.box_count)] =
        data_tile_box(out.box_count, tile.title, {rect.x, rect.y + 50, 268, 26}, 18);
    ++out.box_count;
    out.boxes[static_cast<std::size_t>(out.box_count)] =
        data_tile_box(out.box_count, tile.description, {rect.x, rect.y + 76, 268, 36}, 14);
    ++out.box_count;
  }
  return out;
}

}  // namespace Gui
