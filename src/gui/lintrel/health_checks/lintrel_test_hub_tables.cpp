/*
 * Supplies the fixed texts and tap areas from which the hub screen builds its tiles. Row position
 * is the sole link between a text and its check: the same index selects the window numbers in the
 * screen's own tables.
 */
#include "gui/lintrel/health_checks/lintrel_test_hub_tables.h"

namespace Gui {

namespace {

// Two-line names, above the description.
constexpr HubCaptionPlace kLintrelHubLabel{30, 44};

}  // namespace

const std::array<SettingButtonDescriptor, kLintrelHubTiles> kLintrelHealthHubButtons =
    hub_tile_buttons<kLintrelHubTiles>();

// Twelve boxes for six tiles; a reordered row would label a tile with another check's name.
const std::array<TextBoxDescriptor, 2 * kLintrelHubTiles> kLintrelHubBoxes = hub_tile_boxes<kLintrelHubTiles>(
    {{
        {"Setup /\nWiring", "Hydraulic Drives ONLY\n\nMatches Seed Data to\nClutches and Motors"},
        {"Manual\nSwath", "No Seed Required\n\nAudible Checks\nUser Confirms Pass / Fail"},
        {"LNM\nOrientation", "Hydraulic Drives ONLY\n\nConfirms the set up\nLNM Orientation"},
        {"Voltage /\nCurrent", "All Lintrel Systems\n\nTests for Electrical\nShorts and High Currents"},
        {"Motor\nStability", "Hydraulic Drives ONLY\n\nMotor Speed\nControl Tracking"},
        {"Hydraulic\nMotor Purge", "Hydraulic Drives ONLY\n\nCycles Lintrel motors\nto purge the valves"},
    }},
    kLintrelHubLabel);

}  // namespace Gui
