/*
 * Builds a constant table of 19 setting buttons from small helpers that share one descriptor
 * shape. Four cells run across the top, and five rows of three buttons follow, their indexes and
 * positions computed from the row number. Only the control style cell carries an item number; the
 * others have -1.
 */
#include "gui/liquid/kdose_product_swath_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kKdSwathCellStyle = 10;
constexpr int32_t kKdSwathPressStyle = 11;
constexpr int32_t kKdSwathControlStyleItem = 1;

// A null label: none.
SettingButtonDescriptor kd_swath_button(int32_t index, int32_t style, Rect rect, const char* label, int32_t item) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, style, rect, text, TextArg(), kLabelOnlyLayout, TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}},
          -1,    item,  -1,   nullptr, 0};
}

// Section row r (0..4): its "<", ">" and value cell.
SettingButtonDescriptor kd_swath_less(int32_t r) {
  // Three buttons a row follow the four top cells, and rows are 55 apart. Row 2 gets indexes 10,
  // 11 and 12 at y 265.
  return kd_swath_button(4 + 3 * r, kKdSwathPressStyle, {150, 155 + 55 * r, 40, 40}, "<", -1);
}
SettingButtonDescriptor kd_swath_more(int32_t r) {
  return kd_swath_button(5 + 3 * r, kKdSwathPressStyle, {310, 155 + 55 * r, 40, 40}, ">", -1);
}
SettingButtonDescriptor kd_swath_value(int32_t r) {
  return kd_swath_button(6 + 3 * r, kKdSwathCellStyle, {380, 155 + 55 * r, 140, 40}, nullptr, -1);
}

}  // namespace

// Entries stand in index order, 0 to 18. The last, the value cell of row 4, is 6 + 3 * 4 = 18, so
// adding a row also means raising the count.
const std::array<SettingButtonDescriptor, kKDoseProductSwathButtonCount> kKDoseProductSwathButtons = {{
    kd_swath_button(0, kKdSwathCellStyle, {0, 0, 135, 94}, "Control Style", kKdSwathControlStyleItem),
    kd_swath_button(1, kKdSwathCellStyle, {135, 0, 134, 94}, "Number of\nSections", -1),
    kd_swath_button(2, kKdSwathCellStyle, {269, 0, 134, 94}, "Application\nOffsets", -1),
    kd_swath_button(3, kKdSwathCellStyle, {403, 0, 135, 94}, "Coverage\nPattern", -1),
    kd_swath_less(0), kd_swath_more(0), kd_swath_value(0),
    kd_swath_less(1), kd_swath_more(1), kd_swath_value(1),
    kd_swath_less(2), kd_swath_more(2), kd_swath_value(2),
    kd_swath_less(3), kd_swath_more(3), kd_swath_value(3),
    kd_swath_less(4), kd_swath_more(4), kd_swath_value(4),
}};

}  // namespace Gui
