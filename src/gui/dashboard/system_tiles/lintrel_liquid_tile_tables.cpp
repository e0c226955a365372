/*
 * Describes the boxes of both tiles as data: for each tile one array gives position and font by
 * size class, and a second array of equal length gives colours, number format, metric factor and
 * placeholder. Entry n of both arrays belongs to box n, and the tiles address their boxes by that
 * number, so entries must not be reordered in one place alone.
 */
#include "gui/dashboard/system_tiles/lintrel_liquid_tile_tables.h"

#include "gui/dashboard_base/tiles/dashboard_button.h"

namespace Gui {

namespace {

constexpr RgbColor kLintrelTableBlack{0, 0, 0};
constexpr RgbColor kLintrelTableWhite{1, 1, 1};
// 30 psi becomes 206.8 kPa, shown as 207 by the pressure box's format.
constexpr float kLintrelKilopascalsPerPsi = 6.894763f;
constexpr float kLintrelLitresPerHectarePerGallonPerAcre = 9.353957f;

}  // namespace

std::array<TileTextBoxLayout, kLNLiquidBoxCount> ln_liquid_layouts = {{
    {0,
     {{{kWideTileClass, {}, {1, 2, 152, 34}, kTileBoxCentred, 21, 13, 6},
       {kSmallTileClass, {}, {0, 2, 70, 34}, kTileBoxCentred, 15, 10, 3}}}},
    {1,
     {{{kWideTileClass, {}, {19, 36, 114, 48}, kTileBoxCentred, 21, 12, 6},
       {kSmallTileClass, {}, {0, 36, 71, 48}, kTileBoxCentred, 21, 12, 6}}}},
}};

// The rate box keeps a factor of 1 because the tile converts the rate before setting it; a metric
// factor here would convert twice.
std::array<TileTextBoxFormat, kLNLiquidBoxCount> ln_liquid_rows = {{
    {0, 0, kTileBoxGrey, kLintrelTableWhite, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 1, kTileBoxGrey, kLintrelTableBlack, "%.1f", {}, 0.0f, 1.0f, {}, {}, "--"},
}};

// Boxes 0 and 1 hold the pressure, 2 and 3 the rate. Their places must match the halves painted by
// the status tile's draw(): rate left or on top, pressure right or below.
std::array<TileTextBoxLayout, kLNLiquidStatusBoxCount> ln_liquid_status_layouts = {{
    {0,
     {{{kWideTileClass, {}, {77, 0, 76, 42}, kTileBoxCentred, 21, 13, 6},
       {kSmallTileClass, {}, {0, 42, 70, 18}, kTileBoxCentred, 14, 11, 3}}}},
    {1,
     {{{kWideTileClass, {}, {77, 38, 76, 42}, kTileBoxCentred, 28, 16, 6},
       {kSmallTileClass, {}, {0, 59, 70, 23}, kTileBoxCentred, 21, 12, 6}}}},
    {2,
     {{{kWideTileClass, {}, {0, 0, 76, 42}, kTileBoxCentred, 21, 13, 6},
       {kSmallTileClass, {}, {0, 0, 70, 17}, kTileBoxCentred, 14, 11, 3}}}},
    {3,
     {{{kWideTileClass, {}, {0, 38, 76, 42}, kTileBoxCentred, 28, 16, 6},
       {kSmallTileClass, {}, {0, 17, 70, 23}, kTileBoxCentred, 21, 12, 6}}}},
    {4,
     {{{kWideTileClass, tile_text("No Sensors\nSupported"), {0, 0, 164, 94}, kTileBoxCentred, 28, 16, 6},
       {kSmallTileClass, tile_text("No\nSensors\nSupported"), {0, 0, 81, 94}, kTileBoxCentred, 21, 12, 6}}}},
}};

std::array<TileTextBoxFormat, kLNLiquidStatusBoxCount> ln_liquid_status_rows = {{
    {0, 0, kTileBoxGrey, kLintrelTableBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 0, kTileBoxGrey, kLintrelTableBlack, "%.0f", {}, 0.0f, kLintrelKilopascalsPerPsi, {}, {}, "--"},
    {2, 0, kTileBoxGrey, kLintrelTableBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {3, 0, kTileBoxGrey, kLintrelTableBlack, "%.1f", {}, 0.0f, kLintrelLitresPerHectarePerGallonPerAcre, {}, {}, "--"},
    {4, 0, kTileBoxGrey, kLintrelTableBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
}};

}  // namespace Gui
