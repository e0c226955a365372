// The tiles the program builds: one entry per slot that holds a tile of
// its own (slots 76, 77 and 78 share the objects of 63, 73 and 74). A
// family adds its entries here; create_buttons builds them in the table's
// order.
#include "gui/dashboard/dashboard_button.h"
#include "gui/dashboard/dashboard_button_collection.h"
#include "gui/dashboard/dashboard_down_force.h"
#include "gui/dashboard/dashboard_live_seed_tiles.h"
#include "gui/dashboard/dashboard_population_chart.h"
#include "gui/dashboard/dashboard_ride_quality.h"
#include "gui/dashboard/dashboard_summary_tiles.h"

namespace Gui {

namespace {

template <typename Tile>
DashboardButton* build() {
  return new Tile();
}

// A tile class that shows what its tile id says.
template <typename Tile, uint32_t kId>
DashboardButton* build_as() {
  return new Tile(kId);
}

// An empty tile that only shows its status colour.
template <uint32_t kId>
DashboardButton* build_empty() {
  return new DashboardButton(kId);
}

constexpr DashboardTileBuilder kTileBuilders[] = {
    {0, &build_empty<0>},
    {1, &build_empty<1>},
    {4, &build<DashboardDownForce>},
    {8, &build<DashboardRideQuality>},
    {25, &build<DashboardSystemInfo>},
    {43, &build_empty<0>},
    {44, &build_empty<0>},
    {45, &build_empty<0>},
    {63, &build<DashboardPopulationChart>},
    {64, &build_as<DashboardDrawing, 64>},
    {65, &build_as<DashboardDrawing, 65>},
    {66, &build_as<DashboardDrawing, 66>},
    {67, &build_as<DashboardDrawing, 67>},
    {68, &build_as<DashboardDrawing, 68>},
    {69, &build_as<DashboardDrawing, 69>},
    {70, &build_as<DashboardDrawing, 70>},
    {71, &build_as<DashboardDrawing, 71>},
    {72, &build<DashboardLiveSeed>},
    {75, &build_as<DashboardDrawing, 75>},
    {79, &build_as<DashboardLastPassDUV, 79>},
    {80, &build_as<DashboardLastPassDUV, 80>},
    {81, &build<DashboardCalvexUltraLiveSeed>},
    {82, &build_as<DashboardDrawing, 82>},
};

}  // namespace

std::span<const DashboardTileBuilder> dashboard_tile_builders() { return kTileBuilders; }

}  // namespace Gui
