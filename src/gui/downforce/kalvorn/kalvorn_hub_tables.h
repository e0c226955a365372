// The tiles of the Kalvorn health-check hub (window 119): six buttons, each
// with a title box and a description box, in tile order.
#pragma once

#include <array>

#include "gui/config_screen/hub_tiles.h"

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

extern const std::array<SettingButtonDescriptor, kKalvornHubTiles> kKalvornHubButtons;
extern const std::array<TextBoxDescriptor, 2 * kKalvornHubTiles> kKalvornHubBoxes;

}  // namespace Gui
