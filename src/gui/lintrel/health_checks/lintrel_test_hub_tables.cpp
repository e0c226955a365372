#include "gui/lintrel/health_checks/lintrel_test_hub_tables.h"

namespace Gui {

namespace {

constexpr int32_t kLintrelTileStyle = 11;
constexpr RgbColor kLintrelTileWhite{1, 1, 1};
constexpr RgbColor kLintrelTileBlack{0, 0, 0};

SettingButtonDescriptor lintrel_tile(int32_t index, int32_t x, int32_t y) {
  return {index, kLintrelTileStyle, {x, y, 166, 190}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr,
          0};
}

TextBoxDescriptor lintrel_tile_label(int tile, const char* text, int32_t x, int32_t y) {
  return {lintrel_hub_label_box(tile),
          TextSpec{0, text, nullptr},
          {x + 5, y + 30, 156, 44},
          kAlignCentre,
          28,
          20,
          0,
          0,
          kLintrelTileBlack,
          kLintrelTileWhite,
          {}};
}

TextBoxDescriptor lintrel_tile_description(int tile, const char* text, int32_t x, int32_t y) {
  // Inside the tile, shrinking far enough to show its longest line whole.
  return {lintrel_hub_description_box(tile),
          TextSpec{0, text, nullptr},
          {x + 5, y + 84, 156, 102},
          kAlignCentre,
          16,
          10,
          0,
          0,
          kLintrelTileBlack,
          kLintrelTileWhite,
          {}};
}

}  // namespace

const std::array<SettingButtonDescriptor, kLintrelHubTiles> kLintrelHealthHubButtons = {{
    lintrel_tile(0, 10, 20),
    lintrel_tile(1, 186, 20),
    lintrel_tile(2, 362, 20),
    lintrel_tile(3, 10, 220),
    lintrel_tile(4, 186, 220),
    lintrel_tile(5, 362, 220),
}};

const std::array<TextBoxDescriptor, 2 * kLintrelHubTiles> kLintrelHubBoxes = {{
    lintrel_tile_label(0, "Setup /\nWiring", 10, 20),
    lintrel_tile_description(0, "Hydraulic Drives ONLY\n\nMatches Seed Data to\nClutches and Motors", 10, 20),
    lintrel_tile_label(1, "Manual\nSwath", 186, 20),
    lintrel_tile_description(1, "No Seed Required\n\nAudible Checks\nUser Confirms Pass / Fail", 186, 20),
    lintrel_tile_label(2, "LNM\nOrientation", 362, 20),
    lintrel_tile_description(2, "Hydraulic Drives ONLY\n\nConfirms the set up\nLNM Orientation", 362, 20),
    lintrel_tile_label(3, "Voltage /\nCurrent", 10, 220),
    lintrel_tile_description(3, "All Lintrel Systems\n\nTests for Electrical\nShorts and High Currents", 10, 220),
    lintrel_tile_label(4, "Motor\nStability", 186, 220),
    lintrel_tile_description(4, "Hydraulic Drives ONLY\n\nMotor Speed\nControl Tracking", 186, 220),
    lintrel_tile_label(5, "Hydraulic\nMotor Purge", 362, 220),
    lintrel_tile_description(5, "Hydraulic Drives ONLY\n\nCycles Lintrel motors\nto purge the valves", 362, 220),
}};

}  // namespace Gui
