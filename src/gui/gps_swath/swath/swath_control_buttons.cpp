/*
 * Lays out the swath control buttons: four summary cells across the top and five rows below them.
 * Each row exists in two forms, a "<" and ">" pair or one wide button, which overlap by 10 pixels
 * at either end and so are alternatives to each other.
 */
#include "gui/gps_swath/swath/swath_control_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kSwathCellStyle = 10;
constexpr int32_t kSwathPressStyle = 11;
constexpr int32_t kSwathControlStyleWindow = 37;

constexpr int32_t kSwathLabelOverValue = 1;

// A null label: none. The summary cells show their value under the label.
SettingButtonDescriptor swath_button(int32_t index, int32_t style, Rect rect, const char* label, int32_t window) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  // Indexes 0 to 3 are the summary cells. Another cell in front of the rows would need this limit
  // moved too, or it would show no value.
  const int32_t layout = index < 4 ? kSwathLabelOverValue : kLabelOnlyLayout;
  return {index,  style, rect, text, TextArg(), layout, TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}},
          window, -1,    -1,   nullptr, 0};
}

}  // namespace

// Rows are 55 pixels apart. Counting them from 0, row r has its arrows at 4 + 3r and 5 + 3r, its
// cell at 6 + 3r and its wide button at 19 + r: row 2 uses 10, 11, 12 and 21, all at y 265.
const std::array<SettingButtonDescriptor, kSwathControlButtonCount> kSwathControlButtons = {{
    swath_button(0, kSwathCellStyle, {0, 0, 135, 94}, "Control Style", kSwathControlStyleWindow),
    swath_button(1, kSwathCellStyle, {135, 0, 134, 94}, "Number of\nSections", -1),
    swath_button(2, kSwathCellStyle, {269, 0, 134, 94}, "Calibration\nState", -1),
    swath_button(3, kSwathCellStyle, {403, 0, 135, 94}, "Coverage\nPattern", -1),
    swath_button(4, kSwathPressStyle, {150, 155, 40, 40}, "<", -1),
    swath_button(5, kSwathPressStyle, {310, 155, 40, 40}, ">", -1),
    swath_button(6, kSwathCellStyle, {380, 155, 140, 40}, nullptr, -1),
    swath_button(7, kSwathPressStyle, {150, 210, 40, 40}, "<", -1),
    swath_button(8, kSwathPressStyle, {310, 210, 40, 40}, ">", -1),
    swath_button(9, kSwathCellStyle, {380, 210, 140, 40}, nullptr, -1),
    swath_button(10, kSwathPressStyle, {150, 265, 40, 40}, "<", -1),
    swath_button(11, kSwathPressStyle, {310, 265, 40, 40}, ">", -1),
    swath_button(12, kSwathCellStyle, {380, 265, 140, 40}, nullptr, -1),
    swath_button(13, kSwathPressStyle, {150, 320, 40, 40}, "<", -1),
    swath_button(14, kSwathPressStyle, {310, 320, 40, 40}, ">", -1),
    swath_button(15, kSwathCellStyle, {380, 320, 140, 40}, nullptr, -1),
    swath_button(16, kSwathPressStyle, {150, 375, 40, 40}, "<", -1),
    swath_button(17, kSwathPressStyle, {310, 375, 40, 40}, ">", -1),
    swath_button(18, kSwathCellStyle, {380, 375, 140, 40}, nullptr, -1),
    swath_button(19, kSwathPressStyle, {180, 155, 140, 40}, nullptr, -1),
    swath_button(20, kSwathPressStyle, {180, 210, 140, 40}, nullptr, -1),
    swath_button(21, kSwathPressStyle, {180, 265, 140, 40}, nullptr, -1),
    swath_button(22, kSwathPressStyle, {180, 320, 140, 40}, nullptr, -1),
    swath_button(23, kSwathPressStyle, {180, 375, 140, 40}, nullptr, -1),
}};

}  // namespace Gui
