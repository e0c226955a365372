#include "gui/downforce/kalvorn/kalvorn_hub_tables.h"

namespace Gui {

namespace {

constexpr int32_t kKalvornTileStyle = 11;
constexpr RgbColor kKalvornTileWhite{1, 1, 1};
constexpr RgbColor kKalvornTileBlack{0, 0, 0};

SettingButtonDescriptor kalvorn_tile(int32_t index, int32_t x, int32_t y) {
  return {index, kKalvornTileStyle, {x, y, 166, 190}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr,
          0};
}

TextBoxDescriptor kalvorn_tile_title(int tile, const char* text, int32_t x, int32_t y) {
  return {kalvorn_hub_title_box(tile),
          TextSpec{0, text, nullptr},
          {x + 5, y + 10, 156, 94},
          kAlignCentre,
          28,
          20,
          0,
          0,
          kKalvornTileBlack,
          kKalvornTileWhite,
          {}};
}

TextBoxDescriptor kalvorn_tile_description(int tile, const char* text, int32_t x, int32_t y) {
  // Inside the tile, shrinking far enough to show its longest line whole.
  return {kalvorn_hub_description_box(tile),
          TextSpec{0, text, nullptr},
          {x + 5, y + 84, 156, 102},
          kAlignCentre,
          16,
          10,
          0,
          0,
          kKalvornTileBlack,
          kKalvornTileWhite,
          {}};
}

constexpr char kKalvornForceDescription[] = "All Kalvorn Systems\n\nTests for hydraulic\nand mechanical\nconnections";

}  // namespace

const std::array<SettingButtonDescriptor, kKalvornHubTiles> kKalvornHubButtons = {{
    kalvorn_tile(0, 10, 20),
    kalvorn_tile(1, 186, 20),
    kalvorn_tile(2, 362, 20),
    kalvorn_tile(3, 10, 220),
    kalvorn_tile(4, 186, 220),
    kalvorn_tile(5, 362, 220),
}};

const std::array<TextBoxDescriptor, 2 * kKalvornHubTiles> kKalvornHubBoxes = {{
    kalvorn_tile_title(0, "Voltage/\nCurrent", 10, 20),
    kalvorn_tile_description(0, "All Kalvorn Systems\n\nTests for Electrical\nShorts and High Currents", 10, 20),
    kalvorn_tile_title(1, "No Seed\nLogging", 186, 20),
    kalvorn_tile_description(1, "Allows downforce\nmapping without\nseeding", 186, 20),
    kalvorn_tile_title(2, "Applied\nForce", 362, 20),
    kalvorn_tile_description(2, kKalvornForceDescription, 362, 20),
    kalvorn_tile_title(3, "Air Purge\nTest", 10, 220),
    kalvorn_tile_description(3, "\nCycles Kalvorn\nvalves to purge air\nfrom the cylinders", 10, 220),
    kalvorn_tile_title(4, "Gyro\nAccelerometer", 186, 220),
    kalvorn_tile_description(4, "Tests functionality\nand verifies correct\noperation of the gyro\nand accelerometer",
                             186, 220),
    kalvorn_tile_title(5, "Advanced\nApplied\nForce", 362, 220),
    kalvorn_tile_description(5, kKalvornForceDescription, 362, 220),
}};

}  // namespace Gui
