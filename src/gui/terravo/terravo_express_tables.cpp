/*
 * Builds the button and text box descriptors of the screen as two constant arrays, in pixel
 * positions. Small helper functions fill in the fields that entries have in common, so a table
 * line gives only index, style or font, place and text. The soil-type rows are computed from a row
 * number, which keeps each row's button and its four boxes aligned. An entry's index must match
 * its array position, since the header's constants are used for both.
 */
#include "gui/terravo/terravo_express_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kExpressButtonStyle = 11;
constexpr int32_t kExpressFlatStyle = 12;
constexpr int32_t kExpressRowPitch = 70;

// A null label gives an empty TextArg, for buttons whose text lies in separate boxes.
SettingButtonDescriptor express_button(int32_t index, int32_t style, Rect rect, const char* label) {
  return {index,     style,
          rect,      label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg(),
          TextArg(), kLabelOnlyLayout,
          {},        -1,
          -1,        -1,
          nullptr,   0};
}

// Row k takes button 7 + k at y = 8 + 70k. Row 5 is button 12, from y 358 to 421. The height of 63
// leaves a gap of 7 between rows.
SettingButtonDescriptor express_row(int32_t k) {
  return express_button(kExpressFirstRowButton + k, kExpressButtonStyle, {390, 8 + kExpressRowPitch * k, 138, 63},
                        nullptr);
}

TextBoxDescriptor express_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t style, RgbColor bg,
                              RgbColor fg) {
  return {id,   text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg(),
          rect, kAlignCentre,
          font, font - 4,
          0,    style,
          bg,   fg,
          {}};
}

// The four boxes of soil-type row k over its button.
TextBoxDescriptor express_row_box(int32_t k, int32_t column) {
  // Ids run on from the header boxes: row 5, column 3 gives 8 + 20 + 3 = 31, the last of 32. The y
  // offset uses the same pitch as express_row(), so a change there moves both.
  const int32_t y = kExpressRowPitch * k;
  const int32_t id = kExpressFirstRowBox + kExpressBoxesPerRow * k + column;
  switch (column) {
    case 0:
      return express_box(id, nullptr, {397, 12 + y, 83, 23}, 18, 0, kBoxGrey, kBlack);
    case 1:
      return express_box(id, nullptr, {480, 15 + y, 42, 18}, 12, 0, kBoxGrey, kBlack);
    case 2:
      return express_box(id, nullptr, {397, 35 + y, 95, 15}, 10, 0, kBoxGrey, kBlack);
    default:
      return express_box(id, nullptr, {397, 50 + y, 125, 18}, 10, 0, kBoxGrey, kBlack);
  }
}

}  // namespace

// The soil-map and abort buttons lie in the same column as the row buttons and overlap rows 1 to
// 4, so the two groups cannot be shown together.
const std::array<SettingButtonDescriptor, kExpressButtonCount> kExpressButtons = {{
    express_button(0, kExpressFlatStyle, {5, 10, 200, 28}, nullptr),
    express_button(1, kExpressButtonStyle, {390, 82, 138, 100}, "Get USDA\nSoil Map\nfor Field"),
    express_button(2, kExpressButtonStyle, {390, 222, 138, 100}, "Abort\nTerravo"),
    express_button(3, kExpressButtonStyle, {8, 362, 90, 60}, "-500"),
    express_button(4, kExpressButtonStyle, {103, 362, 90, 60}, "+500"),
    express_button(5, kExpressButtonStyle, {198, 362, 90, 60}, "Change By\nPercent"),
    express_button(6, kExpressButtonStyle, {298, 362, 90, 60}, "Select All\nSoil Types"),
    express_row(0),
    express_row(1),
    express_row(2),
    express_row(3),
    express_row(4),
    express_row(5),
}};

// Boxes 6 and 7 overlap the editing buttons, and box 7 also reaches into row 5.
const std::array<TextBoxDescriptor, kExpressBoxCount> kExpressBoxes = {{
    express_box(0, "Parameter", {5, 10, 95, 28}, 16, 0, kBoxGrey, kBlack),
    express_box(1, nullptr, {105, 10, 105, 28}, 16, 1, kWhite, kBlack),
    express_box(2, "Avg Pop", {210, 10, 95, 28}, 16, 0, kBoxGrey, kBlack),
    express_box(3, nullptr, {300, 10, 80, 28}, 16, 1, kWhite, kBlack),
    // Over the foot of the map while editing.
    express_box(4, "Soil Type Order:", {8, 330, 130, 26}, 14, 0, kBoxGrey, kBlack),
    express_box(5, nullptr, {138, 330, 242, 26}, 14, 1, kWhite, kBlack),
    express_box(6, "Map is drawn from", {8, 380, 260, 28}, 16, 0, kBoxGrey, kBlack),
    express_box(7, nullptr, {270, 380, 240, 28}, 16, 1, kWhite, kBlack),
    express_row_box(0, 0),
    express_row_box(0, 1),
    express_row_box(0, 2),
    express_row_box(0, 3),
    express_row_box(1, 0),
    express_row_box(1, 1),
    express_row_box(1, 2),
    express_row_box(1, 3),
    express_row_box(2, 0),
    express_row_box(2, 1),
    express_row_box(2, 2),
    express_row_box(2, 3),
    express_row_box(3, 0),
    express_row_box(3, 1),
    express_row_box(3, 2),
    express_row_box(3, 3),
    express_row_box(4, 0),
    express_row_box(4, 1),
    express_row_box(4, 2),
    express_row_box(4, 3),
    express_row_box(5, 0),
    express_row_box(5, 1),
    express_row_box(5, 2),
    express_row_box(5, 3),
}};

}  // namespace Gui
