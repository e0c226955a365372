/*
 * Fixed texts of the health-check hubs, turned into button and text box rows by the hub_tiles
 * templates. The template argument is the number of tiles: N entries give N buttons and 2N boxes,
 * so a text added to a table means changing both counts. The rows come from functions that are not
 * constexpr, so static initialisers elsewhere must not count on them being filled.
 */
#include "gui/config_screen/health_check_hub_tables.h"

#include "gui/config_screen/hub_tiles.h"

namespace Gui {

const std::array<SettingButtonDescriptor, 3> kKRotorHubButtons = hub_tile_buttons<3>();

const std::array<TextBoxDescriptor, 6> kKRotorHubBoxes = hub_tile_boxes<3>({{
    {"Voltage\nCurrent\nNo Load",
     "All kRotor Systems\nTests for Electrical\nShorts and High\nCurrents Under\nNo Load Conditions"},
    {"Voltage\nCurrent\nFull Load",
     "All kRotor Systems\nTests for Electrical\nShorts and High\nCurrents Under\nFull Load Conditions"},
    {"Gyro\nAccelerometer", "Tests functionality\nand verifies correct\noperation of the gyro\nand accelerometer"},
}});

// Holds only tile 0, so it fits each of the two-box tables below.
const std::array<SettingButtonDescriptor, 1> kSingleTestHubButtons = hub_tile_buttons<1>();

const std::array<TextBoxDescriptor, 2> kVelloxHubBoxes = hub_tile_boxes<1>({{
    {"Voltage\nCurrent", "All Vellox Systems\n\nTests for Stability\nand Electrical Shorts\nand High Currents"},
}});

const std::array<TextBoxDescriptor, 2> kSystemHubBoxes = hub_tile_boxes<1>({{
    {"Voltage/\nCurrent", "All Systems\n\nTests for Electrical\nShorts and High Currents"},
}});

const std::array<TextBoxDescriptor, 2> kInsecticideHubBoxes = hub_tile_boxes<1>({{
    {"Voltage\nCurrent", "All kRotor Insecticide\nSystems Tests for\nElectrical Shorts and\nHigh Currents"},
}});

const std::array<TextBoxDescriptor, 4> kKDoseHubBoxes = hub_tile_boxes<2>({{
    {"Manual Test", "kDose HD Systems\n\nAllows manually\nsetting rate/speed\nto find Flow Limits"},
    {"Quick Test", "kDose HD Systems\n\nTests for Control\nCapabilities and\nFinds Flow Limits"},
}});

}  // namespace Gui
