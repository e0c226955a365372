// The tiles the program builds: one entry per slot that holds a tile of
// its own (slots 76, 77 and 78 share the objects of 63, 73 and 74). A
// family adds its entries here; create_buttons builds them in the table's
// order.
#include "gui/dashboard/dashboard_button.h"
#include "gui/dashboard/dashboard_button_collection.h"
#include "gui/dashboard/dashboard_down_force.h"
#include "gui/dashboard/dashboard_ride_quality.h"
#include "gui/dashboard/kdose_meridox_chart.h"
#include "gui/dashboard/kdose_meridox_status.h"
#include "gui/dashboard/lintrel_liquid_tiles.h"

namespace Gui {

namespace {

template <typename Tile>
DashboardButton* build() {
  return new Tile();
}

// A tile of one liquid product (0 or 1).
template <typename Tile, int kProduct>
DashboardButton* build_for_product() {
  return new Tile(kProduct);
}

// An empty tile that only shows its status colour.
template <uint32_t kId>
DashboardButton* build_empty() {
  return new DashboardButton(kId);
}

constexpr DashboardTileBuilder kTileBuilders[] = {
    {0, &build_empty<0>},                                      // "Hidden"
    {1, &build_empty<1>},                                      // "Blank"
    {4, &build<DashboardDownForce>},                           // down force
    {8, &build<DashboardRideQuality>},                         // ride quality
    {26, &build<DashboardLNLiquid>},                           // Lintrel liquid
    {27, &build<DashboardLNLiquidStatus>},                     // Lintrel liquid status
    {28, &build_for_product<DashboardKDoseMeridoxStatus, 0>},  // kDose Meridox status, product 1
    {29, &build_for_product<DashboardKDoseMeridoxStatus, 1>},  // kDose Meridox status, product 2
    {43, &build_empty<0>},                                     // "TFCleanFurrow"
    {44, &build_empty<0>},                                     // "TFGoodMoisture"
    {45, &build_empty<0>},                                     // "TFOrganicMatter"
    {73, &build_for_product<DashboardKDoseMeridoxDUV, 0>},     // kDose Meridox chart, product 1
    {74, &build_for_product<DashboardKDoseMeridoxDUV, 1>},     // kDose Meridox chart, product 2
};

}  // namespace

std::span<const DashboardTileBuilder> dashboard_tile_builders() { return kTileBuilders; }

}  // namespace Gui
