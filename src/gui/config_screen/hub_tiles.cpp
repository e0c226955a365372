/*
 * Works out where each hub tile lies and builds the rows of its button, caption and description.
 * All three start from tile_rect, so moving the first tile or changing a step moves a button
 * together with its texts.
 */
#include "gui/config_screen/hub_tiles.h"

namespace Gui {

namespace {

constexpr int32_t kHubTileStyle = 11;
constexpr int kHubTilesPerRow = 3;
constexpr Rect kHubFirstTile{10, 20, 166, 190};
constexpr int32_t kHubTileColumnStep = 176;
constexpr int32_t kHubTileRowStep = 200;
constexpr int32_t kHubTextInset = 5;
// The description ends 84 + 102 = 186 below the tile's top, 4 short of the tile's height of 190.
constexpr int32_t kHubDescriptionTop = 84;
constexpr int32_t kHubDescriptionHeight = 102;
// Unframed boxes: only the text colour is drawn.
constexpr RgbColor kHubTileBlack{0, 0, 0};
constexpr RgbColor kHubTileWhite{1, 1, 1};

// Fills rows from left to right: tile 4 is in column 1 of row 1, at x = 10 + 176 = 186 and y = 20
// + 200 = 220.
Rect tile_rect(int tile) {
  return {kHubFirstTile.x + kHubTileColumnStep * (tile % kHubTilesPerRow),
          kHubFirstTile.y + kHubTileRowStep * (tile / kHubTilesPerRow), kHubFirstTile.w, kHubFirstTile.h};
}

TextBoxDescriptor tile_text(int id, const char* text, const Rect& rect, int32_t font_size, int32_t min_font_size) {
  return {
      id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font_size, min_font_size, 0, 0, kHubTileBlack, kHubTileWhite,
      {}};
}

}  // namespace

SettingButtonDescriptor hub_tile_button(int tile) {
  return {tile, kHubTileStyle, tile_rect(tile), TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
}

TextBoxDescriptor hub_tile_caption(int tile, const char* text, HubCaptionPlace place) {
  const Rect tile_box = tile_rect(tile);
  return tile_text(hub_caption_box(tile), text,
                   {tile_box.x + kHubTextInset, tile_box.y + place.top, tile_box.w - 2 * kHubTextInset, place.height},
                   28, 20);
}

// Inside the tile, shrinking far enough to show its longest line whole.
TextBoxDescriptor hub_tile_description(int tile, const char* text) {
  const Rect tile_box = tile_rect(tile);
  return tile_text(hub_description_box(tile), text,
                   {tile_box.x + kHubTextInset, tile_box.y + kHubDescriptionTop, tile_box.w - 2 * kHubTextInset,
                    kHubDescriptionHeight},
                   16, 10);
}

}  // namespace Gui
