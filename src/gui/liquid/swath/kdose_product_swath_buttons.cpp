/*
 * Supplies the two constant tables behind window 192, one of buttons and one of text boxes, and
 * holds no logic beyond building them. Small helpers turn a section row number into an index and a
 * rectangle, and the tables list the results in index order. The screen class reaches a row's
 * controls through the same arithmetic, so a change to the numbering here has to be made there as
 * well. Buttons and boxes of one section row share the same y formula, which keeps them on one
 * line.
 */
#include "gui/liquid/swath/kdose_product_swath_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kKdSwathCellStyle = 10;
constexpr int32_t kKdSwathPressStyle = 11;
// Same number as kStyleList in the screen class; the other cells carry -1 as their item.
constexpr int32_t kKdSwathControlStyleItem = 1;

// A null label: none. The summary cells show their value under the label.
SettingButtonDescriptor kd_swath_button(int32_t index, int32_t style, Rect rect, const char* label, int32_t item,
                                        int32_t layout = kLabelOnlyLayout) {
  // A null label becomes an empty TextArg, so the section value cells carry no caption of their
  // own.
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, style, rect, text, TextArg(), layout, TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}},
          -1,    item,  -1,   nullptr, 0};
}

constexpr int32_t kKdSwathValueLayout = 1;

// Section row r (0..4): its "<", ">" and value cell.
SettingButtonDescriptor kd_swath_less(int32_t r) {
  // Three buttons per row follow the four summary cells: row 4 has "<" at index 16, ">" at 17 and
  // its value cell at 18, the last of the 19, all at y 155 + 220 = 375.
  return kd_swath_button(4 + 3 * r, kKdSwathPressStyle, {150, 155 + 55 * r, 40, 40}, "<", -1);
}
SettingButtonDescriptor kd_swath_more(int32_t r) {
  return kd_swath_button(5 + 3 * r, kKdSwathPressStyle, {310, 155 + 55 * r, 40, 40}, ">", -1);
}
SettingButtonDescriptor kd_swath_value(int32_t r) {
  return kd_swath_button(6 + 3 * r, kKdSwathCellStyle, {380, 155 + 55 * r, 140, 40}, nullptr, -1);
}

}  // namespace

// Position in the array must equal the index given to the helper, since less_button, more_button
// and rows_button in the screen class find a button by position.
const std::array<SettingButtonDescriptor, kKDoseProductSwathButtonCount> kKDoseProductSwathButtons = {{
    kd_swath_button(0, kKdSwathCellStyle, {0, 0, 135, 94}, "Control Style", kKdSwathControlStyleItem,
                    kKdSwathValueLayout),
    kd_swath_button(1, kKdSwathCellStyle, {135, 0, 134, 94}, "Number of\nSections", -1, kKdSwathValueLayout),
    kd_swath_button(2, kKdSwathCellStyle, {269, 0, 134, 94}, "Application\nOffsets", -1, kKdSwathValueLayout),
    kd_swath_button(3, kKdSwathCellStyle, {403, 0, 135, 94}, "Coverage\nPattern", -1, kKdSwathValueLayout),
    kd_swath_less(0), kd_swath_more(0), kd_swath_value(0),
    kd_swath_less(1), kd_swath_more(1), kd_swath_value(1),
    kd_swath_less(2), kd_swath_more(2), kd_swath_value(2),
    kd_swath_less(3), kd_swath_more(3), kd_swath_value(3),
    kd_swath_less(4), kd_swath_more(4), kd_swath_value(4),
}};

}  // namespace Gui

namespace Gui {

namespace {

constexpr RgbColor kKdSwathWhite{1, 1, 1};
constexpr RgbColor kKdSwathBlack{0, 0, 0};
constexpr RgbColor kKdSwathGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};
constexpr int32_t kKdSwathPlainBox = 0;
constexpr int32_t kKdSwathFramedBox = 1;

TextBoxDescriptor kd_swath_heading(int32_t id, const char* text, Rect rect) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, 16, 14, 0, kKdSwathPlainBox, kKdSwathBlack,
          kKdSwathWhite, {}};
}
// Section line k (0..4): its name and its number of rows.
TextBoxDescriptor kd_swath_name(int32_t k) {
  return {3 + 2 * k, TextArg(), {0, 155 + 55 * k, 150, 40}, kAlignCentre, 16, 14, 0, kKdSwathPlainBox, kKdSwathBlack,
          kKdSwathWhite, {}};
}
TextBoxDescriptor kd_swath_rows(int32_t k) {
  // The frame spans x 210 to 290, which leaves 20 pixels to the "<" button ending at 190 and to
  // the ">" button starting at 310.
  return {4 + 2 * k, TextArg(), {210, 155 + 55 * k, 80, 40}, kAlignCentre, 16, 14, 0, kKdSwathFramedBox, kKdSwathGrey,
          kKdSwathBlack, {}};
}

}  // namespace

const std::array<TextBoxDescriptor, kKDoseProductSwathBoxCount> kKDoseProductSwathBoxes = {{
    kd_swath_heading(0, "Section", {0, 100, 150, 40}),
    kd_swath_heading(1, "Number of Rows", {150, 100, 200, 40}),
    kd_swath_heading(2, "Rows in Section", {350, 100, 190, 40}),
    kd_swath_name(0), kd_swath_rows(0),
    kd_swath_name(1), kd_swath_rows(1),
    kd_swath_name(2), kd_swath_rows(2),
    kd_swath_name(3), kd_swath_rows(3),
    kd_swath_name(4), kd_swath_rows(4),
}};

}  // namespace Gui
