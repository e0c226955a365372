// The tile pages of the Data tab and the data import screen: twelve tiles
// of 268 by 126 in two pages of six (two columns, three rows), each with a
// title and a description box.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kDataTilesPerPage = 6;
inline constexpr int kDataTileCount = 2 * kDataTilesPerPage;

struct DataTile {
  const char* title;        // null: a tile without text
  const char* description;  // null: none
  int32_t window;           // opened by the base on a press, -1: none
  int32_t item;             // the window's param2, or the item opened when window is -1
  int32_t param;            // the window's param1
};

struct DataTilePage {
  std::array<SettingButtonDescriptor, kDataTilesPerPage> buttons{};
  std::array<TextBoxDescriptor, 2 * kDataTilesPerPage> boxes{};
  int box_count = 0;
};

// A box of the data screens in the content area: white text, centred, no
// background; a null text leaves it empty.
TextBoxDescriptor data_tile_box(int32_t id, const char* text, Rect rect, int font);

// The descriptors of page 1 or 2 of the tiles.
DataTilePage data_tile_page(const std::array<DataTile, kDataTileCount>& tiles, int page);

}  // namespace Gui
