/*
 * Fixed layout and wording for the wiring test page, where each text row goes through one helper
 * so that it lists only what differs: id, text, place, alignment, fonts and sometimes colour.
 */
#include "gui/liquid/checks/lintrel_wiring_test_tables.h"

namespace Gui {

namespace {

constexpr RgbColor kWiringWhite{1, 1, 1};
constexpr RgbColor kWiringYellow{1, 1, 0};
constexpr RgbColor kWiringBlack{0, 0, 0};

// The colour comes last and defaults to white, so only the motor warning has to name one.
TextBoxDescriptor wiring_text(int32_t id, const char* text, Rect rect, int32_t halign, int32_t font, int32_t min_font,
                              RgbColor colour = kWiringWhite) {
  return {id, TextSpec{0, text, nullptr}, rect, halign, font, min_font, 0, 0, kWiringBlack, colour, {}};
}

}  // namespace

const std::array<SettingButtonDescriptor, kLintrelWiringTestButtonCount> kLintrelWiringTestButtons = {{
    {0, 11, {50, 200, 440, 92}, TextSpec{0, "Press to Continue", nullptr}, TextArg(), kLabelOnlyLayout, {}, -1, -1, -1,
     nullptr, 0},
}};

// Each id equals the row's index. Boxes 3 and 4 cover the same area as 0 to 2, so the two groups
// belong to different steps and would overprint if shown together. The legend rows 5 to 8 are 52
// apart: y is 11, 63, 115, 167.
const std::array<TextBoxDescriptor, kLintrelWiringTestBoxCount> kLintrelWiringTestBoxes = {{
    wiring_text(0, "Prepare to Plant", {0, 8, 540, 42}, kAlignCentre, 48, 28),
    wiring_text(1, "- Hydraulic Pressure to Motor\n- Seeds (200 seeds) in All Hoppers\n- Vacuum On (If applicable)",
                {40, 52, 460, 140}, kAlignLeft, 18, 16),
    wiring_text(2,
                "During this test, Trelix will drive the Motors\nand cycle Swath Sections to assess the\nsetup and "
                "wiring of the system.",
                {0, 300, 540, 120}, kAlignCentre, 18, 16),
    wiring_text(3, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, kAlignCentre,
                48, 28, kWiringYellow),
    wiring_text(4, "Lift and Hold\nAuto-Load Switches\nto Start Process", {220, 230, 320, 130}, kAlignCentre, 28, 20),
    wiring_text(5, "Seeds Present, but\nnot Expected", {380, 11, 154, 42}, kAlignLeft, 14, 14),
    wiring_text(6, "No Seeds Present,\nbut Expected", {380, 63, 154, 42}, kAlignLeft, 14, 14),
    wiring_text(7, "No Seeds Present,\nand Not Expected", {380, 115, 154, 42}, kAlignLeft, 14, 14),
    wiring_text(8, "Seeds Present,\nand Expected", {380, 167, 154, 42}, kAlignLeft, 14, 14),
}};

}  // namespace Gui
