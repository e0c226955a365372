// The text-box tables of the Lintrel liquid tiles: the rate tile's title
// and value, and the status tile's pressure and rate labels and values
// with the notice shown when no sensor is supported. The labels and the
// title are set by the tiles, as units and product kind change.
#pragma once

#include <array>

#include "gui/dashboard_base/tiles/tile_text_box_tables.h"

namespace Gui {

inline constexpr int kLNLiquidBoxCount = 2;
inline constexpr int kLNLiquidStatusBoxCount = 5;

extern std::array<TileTextBoxLayout, kLNLiquidBoxCount> ln_liquid_layouts;
extern std::array<TileTextBoxFormat, kLNLiquidBoxCount> ln_liquid_rows;
extern std::array<TileTextBoxLayout, kLNLiquidStatusBoxCount> ln_liquid_status_layouts;
extern std::array<TileTextBoxFormat, kLNLiquidStatusBoxCount> ln_liquid_status_rows;

}  // namespace Gui
