// The text-box tables of the seeding-figure tiles: for each tile one
// layout per box (its place, fonts and fixed text in each size class the
// tile supports) and one row per box (appearance and value formats).
#pragma once

#include <array>

#include "gui/dashboard_base/tiles/tile_text_box_tables.h"

namespace Gui {

// Seeds per hectare of one seed per acre.
inline constexpr double kSeedsPerHectare = 2.47105;

// Singulation and good spacing: 15 boxes in size classes 0, 5 and 6.
extern std::array<TileTextBoxLayout, 15> singulation_layouts;
extern std::array<TileTextBoxFormat, 15> singulation_rows;
extern std::array<TileTextBoxLayout, 15> spacing_layouts;
extern std::array<TileTextBoxFormat, 15> spacing_rows;

// Population: 22 boxes in size classes 0, 5 and 6; the hybrid columns
// (boxes 1 to 4 and 6 to 9) are placed by the tile, not by its layouts.
extern std::array<TileTextBoxLayout, 22> population_layouts;
extern std::array<TileTextBoxFormat, 22> population_rows;

// The small tiles in size classes 1 and 2.
extern std::array<TileTextBoxLayout, 4> skips_mults_layouts;
extern std::array<TileTextBoxFormat, 4> skips_mults_rows;
extern std::array<TileTextBoxLayout, 2> sri_layouts;
extern std::array<TileTextBoxFormat, 2> sri_rows;
extern std::array<TileTextBoxLayout, 2> ride_quality_layouts;
extern std::array<TileTextBoxFormat, 2> ride_quality_rows;
extern std::array<TileTextBoxLayout, 2> average_spacing_layouts;
extern std::array<TileTextBoxFormat, 2> average_spacing_rows;

}  // namespace Gui
