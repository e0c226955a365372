/*
 * Lays out one set of cells that the vacuum and CCS screens share. The table holds the cells of
 * both, some of them in the same place, and relies on the screen to hide those that do not apply.
 * Cells without a label here get their text from the screen at run time.
 */
#include "gui/health_checks/planter_control/vac_ccs_diag_control_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kVacCellStyle = 10;
constexpr int32_t kVacPressStyle = 11;
constexpr int32_t kVacLabelAndValueLayout = 1;

// A null label or format: none. A cell with a value shows it below the label.
SettingButtonDescriptor vac_button(int32_t index, int32_t style, Rect rect, const char* label, const char* format,
                                   const char* units, int32_t item, bool value) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  const TextArg units_text = units != nullptr ? TextArg(TextSpec{0, units, nullptr}) : TextArg();
  // The same unit text goes into both unit slots, so the unit shown does not depend on which one
  // is used.
  const TextBoxFormat value_format{TextArg(format), {}, 0.0f, 1.0f, units_text, units_text, {}};
  const int32_t layout = value ? kVacLabelAndValueLayout : kLabelOnlyLayout;
  // The item is the number entry that a cell opens: 1 to 3 for the three editable values and -1
  // for the others. No cell opens a window.
  return {index, style, rect, text, TextArg(), layout, value_format, -1, item, -1, nullptr, 0};
}

}  // namespace

// Entries are found by index, so their order is fixed. Cells 6 and 7 have the same rectangle, for
// the automatic and the manual value, and must not be visible together. Step buttons stand above
// and below the value: in the first column 157 to 207, then the cell from 209 to 301, then 303 to
// 353.
const std::array<SettingButtonDescriptor, kVacCcsDiagControlButtonCount> kVacCcsDiagControlButtons = {{
    vac_button(0, kVacCellStyle, {0, 46, 133, 94}, "Vacuum\nControl", nullptr, nullptr, -1, true),
    vac_button(1, kVacCellStyle, {135, 46, 133, 94}, "Vacuum\nMode", nullptr, nullptr, -1, true),
    vac_button(2, kVacCellStyle, {270, 46, 133, 94}, "Vacuum\nTarget", nullptr, nullptr, -1, true),
    vac_button(3, kVacCellStyle, {405, 46, 133, 94}, "Actual\nVacuum", "%.1f", "in", -1, true),
    vac_button(4, kVacCellStyle, {270, 143, 133, 94}, "CCS Left\nFill Status", nullptr, nullptr, -1, true),
    vac_button(5, kVacCellStyle, {405, 143, 133, 94}, "CCS Right\nFill Status", nullptr, nullptr, -1, true),
    vac_button(6, kVacCellStyle, {0, 209, 133, 92}, "Auto Target\nPressure", "%.1f", "in", 1, true),
    vac_button(7, kVacCellStyle, {0, 209, 133, 92}, nullptr, "%.1f", "%", 2, true),
    vac_button(8, kVacPressStyle, {0, 157, 133, 50}, nullptr, nullptr, nullptr, -1, false),
    vac_button(9, kVacPressStyle, {0, 303, 133, 50}, nullptr, nullptr, nullptr, -1, false),
    vac_button(10, kVacCellStyle, {135, 209, 133, 92}, nullptr, "%.1f", "%", 3, true),
    vac_button(11, kVacPressStyle, {135, 157, 133, 50}, nullptr, nullptr, nullptr, -1, false),
    vac_button(12, kVacPressStyle, {135, 303, 133, 50}, nullptr, nullptr, nullptr, -1, false),
    vac_button(13, kVacCellStyle, {405, 334, 133, 94}, "Calibrate\nSensor", nullptr, nullptr, -1, false),
}};

}  // namespace Gui
