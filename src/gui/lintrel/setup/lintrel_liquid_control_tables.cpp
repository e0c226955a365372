/*
 * Supplies the fixed layout of the liquid control screen as two constant tables, one of buttons
 * and one of text boxes. Small builder functions fill in the parts that rows have in common, so a
 * row states only its place, label and number format. The screen addresses its widgets by position
 * in these tables, so the order of the rows has to agree with the index constants in its header.
 */
#include "gui/lintrel/setup/lintrel_liquid_control_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kLintrelDeepStyle = 11;
constexpr int32_t kLintrelPanelStyle = 12;
// Two columns and four rows give the eight preset cells, each 94 by 50, from (174, 92) to (272,
// 272).
constexpr int32_t kLintrelPresetX[] = {174, 272};
constexpr int32_t kLintrelPresetY[] = {92, 152, 212, 272};
constexpr RgbColor kLintrelYellow{1, 1, 0};
// Percentages from this on show "100".
constexpr float kLintrelFullPercent = 99.95f;
// Turns a figure per acre into one per hectare: 32.0 thousand per acre becomes about 79.1.
constexpr float kLintrelPerHectare = 2.47105f;
// Populations from this many thousands on show no decimals.
constexpr float kLintrelWholeThousands = 100.0f;
// Turns gallons per acre into litres per hectare: 15 becomes about 140.3.
constexpr float kLintrelLitresPerHectare = 9.35396f;
// Turns PSI into kilopascals: 40 becomes about 275.8, shown without decimals.
constexpr float kLintrelKilopascals = 6.89476f;

// Gives both unit slots the same text, for values whose suffix does not depend on the display
// units. A null format2 goes with a threshold of 0 in these tables, and a scale of 1 leaves the
// value as it is.
TextBoxFormat lintrel_format(const char* format, const char* format2, float threshold, float scale, const char* units,
                             const char* placeholder) {
  return {TextArg(format), TextArg(format2), threshold, scale, TextArg(units), TextArg(units), TextArg(placeholder)};
}

// A null label: none.
SettingButtonDescriptor lintrel_button(int32_t index, const char* label, Rect rect, int32_t style, int32_t layout,
                                       const TextBoxFormat& format) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, style, rect, text, TextArg(), layout, format, -1, -1, -1, nullptr, 0};
}

// A plain push button has no value part, so its format is empty.
SettingButtonDescriptor lintrel_press(int32_t index, const char* label, Rect rect) {
  return lintrel_button(index, label, rect, kLintrelDeepStyle, kLabelOnlyLayout,
                        lintrel_format(nullptr, nullptr, 0, 1, nullptr, nullptr));
}

// Preset cell i of 8: two to a row.
SettingButtonDescriptor lintrel_preset(int32_t index) {
  // The index must lie between 8 and 15, or the lookups run outside the two arrays. Index 13 is
  // cell 5, which gives column 1 and row 2, so (272, 212).
  const int32_t cell = index - 8;
  return lintrel_press(index, nullptr, {kLintrelPresetX[cell % 2], kLintrelPresetY[cell / 2], 94, 50});
}

TextBoxDescriptor lintrel_box(int32_t id, Rect rect, int32_t font, int32_t min_font, const TextBoxFormat& format) {
  return {id, TextArg(), rect, kAlignCentre, font, min_font, 0, 0, kLintrelYellow, kBlack, format};
}

TextBoxDescriptor lintrel_plain_box(int32_t id, Rect rect, int32_t font, int32_t min_font) {
  return lintrel_box(id, rect, font, min_font, lintrel_format(nullptr, nullptr, 0, 1, nullptr, nullptr));
}

}  // namespace

// Rows that share a place are alternatives: buttons 3 and 4 lie over 1 and 2, and the screen shows
// one pair at a time. The adjust and spin labels are only starting texts, replaced at the first
// update. Presets start without a label because their text is the stored rate.
const std::array<SettingButtonDescriptor, kLintrelLiquidControlButtonCount> kLintrelLiquidControlButtons = {{
    lintrel_button(0, "Variable\nRate", {25, 10, 111, 85}, kLintrelDeepStyle, 1,
                   lintrel_format(nullptr, nullptr, 0, 1, nullptr, nullptr)),
    lintrel_button(1, "Current Rx", {20, 98, 126, 67}, kLintrelPanelStyle, 4,
                   lintrel_format("%.1f", nullptr, 0, 1, nullptr, nullptr)),
    lintrel_button(2, "Next Rx", {20, 160, 126, 67}, kLintrelPanelStyle, 4,
                   lintrel_format("%.1f", nullptr, 0, 1, nullptr, nullptr)),
    lintrel_press(3, "+0.5\nAdjust", {30, 100, 106, 50}),
    lintrel_press(4, "-0.5\nAdjust", {30, 174, 106, 50}),
    lintrel_press(5, "Spin Liquid\nMotor", {15, 248, 140, 62}),
    lintrel_press(6, "Sensor\nCalibration", {385, 248, 140, 62}),
    lintrel_press(7, "Preset\nApplication Rates", {174, 10, 192, 72}),
    lintrel_preset(8),
    lintrel_preset(9),
    lintrel_preset(10),
    lintrel_preset(11),
    lintrel_preset(12),
    lintrel_preset(13),
    lintrel_preset(14),
    lintrel_preset(15),
}};

// Odd boxes up to 5 are headings for the figure in the next row. Percentages switch to the literal
// "100" at the threshold, so 99.97 does not read "100.0". Boxes 9 and 12 cover the areas of 7 with
// 8 and of 10 with 11. Positions lie 1 to the left of and 51 above the matching panels drawn by
// the screen: box 9 at (397, 10) belongs to the panel at (398, 61).
const std::array<TextBoxDescriptor, kLintrelLiquidControlBoxCount> kLintrelLiquidControlBoxes = {{
    {0,
     TextArg(),
     {30, 150, 106, 26},
     kAlignCentre,
     16,
     14,
     0,
     0,
     kBoxGrey,
     kBlack,
     lintrel_format("%.1f", nullptr, 0, 1, nullptr, nullptr)},
    lintrel_plain_box(1, {176, 250, 58, 18}, 10, 14),
    lintrel_box(2, {174, 268, 62, 54}, 16, 12,
                lintrel_format("%.1f", "%.0f", kLintrelWholeThousands, kLintrelPerHectare, nullptr, "--")),
    lintrel_plain_box(3, {242, 250, 58, 18}, 10, 14),
    lintrel_box(4, {240, 268, 62, 54}, 16, 12, lintrel_format("%.1f", "100", kLintrelFullPercent, 1, "%", "--")),
    lintrel_plain_box(5, {308, 250, 58, 18}, 10, 14),
    lintrel_box(6, {306, 268, 62, 54}, 16, 12, lintrel_format("%.1f", "100", kLintrelFullPercent, 1, "%", "--")),
    lintrel_plain_box(7, {399, 12, 107, 36}, 18, 16),
    lintrel_box(8, {399, 52, 107, 56}, 16, 14,
                lintrel_format("%.1f", nullptr, 0, kLintrelLitresPerHectare, nullptr, "--")),
    lintrel_plain_box(9, {397, 10, 111, 100}, 16, 14),
    lintrel_plain_box(10, {399, 122, 107, 36}, 18, 16),
    lintrel_box(11, {399, 162, 107, 56}, 16, 14,
                lintrel_format("%.0f", nullptr, 0, kLintrelKilopascals, nullptr, "--")),
    lintrel_plain_box(12, {397, 120, 111, 100}, 16, 14),
}};

}  // namespace Gui
