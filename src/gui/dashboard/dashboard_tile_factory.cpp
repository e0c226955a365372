// The tiles the program builds: one entry per slot that holds a tile of
// its own (slots 76, 77 and 78 share the objects of 63, 73 and 74). A
// family adds its entries here; create_buttons builds them in the table's
// order.
#include "gui/dashboard/dashboard_button.h"
#include "gui/dashboard/dashboard_button_collection.h"
#include "gui/dashboard/dashboard_down_force.h"
#include "gui/dashboard/dashboard_map.h"
#include "gui/dashboard/dashboard_ride_quality.h"

namespace Gui {

namespace {

template <typename Tile>
DashboardButton* build() {
  return new Tile();
}

// An empty tile that only shows its status colour.
template <uint32_t kId>
DashboardButton* build_empty() {
  return new DashboardButton(kId);
}

constexpr DashboardTileBuilder kTileBuilders[] = {
    {0, &build_empty<0>},               // "Hidden"
    {1, &build_empty<1>},               // "Blank"
    {4, &build<DashboardDownForce>},    // down force
    {8, &build<DashboardRideQuality>},  // ride quality
    {43, &build_empty<0>},              // "TFCleanFurrow"
    {44, &build_empty<0>},              // "TFGoodMoisture"
    {45, &build_empty<0>},              // "TFOrganicMatter"
    {61, &build<DashboardMap>},         // the map
};

}  // namespace

std::span<const DashboardTileBuilder> dashboard_tile_builders() { return kTileBuilders; }

}  // namespace Gui
