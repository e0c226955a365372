// The tiles of the health-check hubs: big buttons three to a row, each with
// a caption box above a description box. Tile t is button t; its caption is
// text box 2t and its description text box 2t + 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

struct HubTileText {
  const char* caption;
  const char* description;
};

// Where a tile's caption box starts below the tile's top, and its height.
struct HubCaptionPlace {
  int32_t top;
  int32_t height;
};

// A caption of up to three lines, reaching into the description's top.
inline constexpr HubCaptionPlace kHubTallCaption{10, 94};

constexpr int hub_caption_box(int tile) { return 2 * tile; }
constexpr int hub_description_box(int tile) { return 2 * tile + 1; }

SettingButtonDescriptor hub_tile_button(int tile);
TextBoxDescriptor hub_tile_caption(int tile, const char* text, HubCaptionPlace place);
TextBoxDescriptor hub_tile_description(int tile, const char* text);

template <std::size_t N>
std::array<SettingButtonDescriptor, N> hub_tile_buttons() {
  std::array<SettingButtonDescriptor, N> buttons{};
  for (std::size_t t = 0; t < N; ++t) buttons[t] = hub_tile_button(static_cast<int>(t));
  return buttons;
}

template <std::size_t N>
std::array<TextBoxDescriptor, 2 * N> hub_tile_boxes(const std::array<HubTileText, N>& tiles,
                                                    HubCaptionPlace place = kHubTallCaption) {
  std::array<TextBoxDescriptor, 2 * N> boxes{};
  for (std::size_t t = 0; t < N; ++t) {
    const int tile = static_cast<int>(t);
    boxes[2 * t] = hub_tile_caption(tile, tiles[t].caption, place);
    boxes[2 * t + 1] = hub_tile_description(tile, tiles[t].description);
  }
  return boxes;
}

}  // namespace Gui
