// The tiles of the Lintrel health-check hub (window 121): six buttons, each
// with a label box and a description box, in tile order.
#pragma once

#include <array>

#include "gui/config_screen/hub_tiles.h"

namespace Gui {

inline constexpr int kLintrelHubTiles = 6;

enum LintrelHubTile : int {
  kLintrelWiringTile = 0,
  kLintrelManualSwathTile = 1,
  kLintrelOrientationTile = 2,
  kLintrelVoltageTile = 3,
  kLintrelStabilityTile = 4,
  kLintrelPurgeTile = 5,
};

extern const std::array<SettingButtonDescriptor, kLintrelHubTiles> kLintrelHealthHubButtons;
extern const std::array<TextBoxDescriptor, 2 * kLintrelHubTiles> kLintrelHubBoxes;

}  // namespace Gui
