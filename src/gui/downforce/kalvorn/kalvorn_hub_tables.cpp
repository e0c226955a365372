/*
 * Holds the constant button and text box tables of the hub, built by the shared tile templates
 * from one caption and description pair per tile.
 */
#include "gui/downforce/kalvorn/kalvorn_hub_tables.h"

namespace Gui {

namespace {

constexpr char kKalvornForceDescription[] = "All Kalvorn Systems\n\nTests for hydraulic\nand mechanical\nconnections";

}  // namespace

const std::array<SettingButtonDescriptor, kKalvornHubTiles> kKalvornHubButtons = hub_tile_buttons<kKalvornHubTiles>();

// The pairs must stay in KalvornHubTile order, because the hub finds a tile's boxes by its enum
// index; the third and sixth share one description.
const std::array<TextBoxDescriptor, 2 * kKalvornHubTiles> kKalvornHubBoxes = hub_tile_boxes<kKalvornHubTiles>({{
    {"Voltage/\nCurrent", "All Kalvorn Systems\n\nTests for Electrical\nShorts and High Currents"},
    {"No Seed\nLogging", "Allows downforce\nmapping without\nseeding"},
    {"Applied\nForce", kKalvornForceDescription},
    {"Air Purge\nTest", "\nCycles Kalvorn\nvalves to purge air\nfrom the cylinders"},
    {"Gyro\nAccelerometer", "Tests functionality\nand verifies correct\noperation of the gyro\nand accelerometer"},
    {"Advanced\nApplied\nForce", kKalvornForceDescription},
}});

}  // namespace Gui
