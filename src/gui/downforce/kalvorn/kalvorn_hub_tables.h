// The tiles of the Kalvorn health-check hub (window 119): six buttons, each
// with a title box and a description box, in tile order.
#pragma once

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/text_box.h"

namespace Gui {

inline constexpr int kKalvornHubTiles = 6;

// The tiles by their button index.
enum KalvornHubTile : int {
  kKalvornVoltageCurrentTile = 0,
  kKalvornNoSeedLoggingTile = 1,
  kKalvornAppliedForceTile = 2,
  kKalvornAirPurgeTile = 3,
  kKalvornGyroTile = 4,
  kKalvornAdvancedAppliedForceTile = 5,
};

// The title box of tile t is box 2t, its description box 2t + 1.
constexpr int kalvorn_hub_title_box(int tile) { return 2 * tile; }
constexpr int kalvorn_hub_description_box(int tile) { return 2 * tile + 1; }

extern const std::array<SettingButtonDescriptor, kKalvornHubTiles> kKalvornHubButtons;
extern const std::array<TextBoxDescriptor, 2 * kKalvornHubTiles> kKalvornHubBoxes;

}  // namespace Gui
