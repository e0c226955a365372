/*
 * Builds the constant tables behind the diagnostics screen and answers two lookups: a page's title
 * and the first row a log page shows. The area table must stay above the button table, because the
 * button table's initialiser copies rectangles out of it and objects in one source file are
 * initialised in order. Button indexes 7..22 become area indexes 0..15 by subtracting
 * kNimbrelDiagFirstArea, so adding or moving an area shifts the button it belongs to.
 */
#include "gui/downforce/nimbrel/nimbrel_diag_tables.h"

#include <cstddef>

#include "packets/down_force_blocks.h"

namespace Gui {

namespace {

constexpr int32_t kNimbrelPageButtonStyle = 10;
constexpr int32_t kNimbrelAreaStyle = 13;
constexpr int kNimbrelSystem = 5;
constexpr int kLiftSystem = 4;

SettingButtonDescriptor nimbrel_diag_button(int32_t index, int32_t style, Rect rect, TextArg label, int32_t item) {
  return {index, style, rect, label,   TextArg(), 0, TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}},
          -1,    item,  -1,   nullptr, 0};
}

// The item is the number of the page to open, which open_editor hands to set_page: button 0, "Tank
// Log", carries item 1 because page 0 is the diagram.
SettingButtonDescriptor nimbrel_page_button(int32_t index, int x, const char* label) {
  return nimbrel_diag_button(index, kNimbrelPageButtonStyle, {x, 380, 88, 50}, TextSpec{0, label, nullptr}, index + 1);
}

SettingButtonDescriptor nimbrel_area_button(int32_t index, Rect rect) {
  return nimbrel_diag_button(index, kNimbrelAreaStyle, rect, TextArg(), -1);
}

// Group and log component are separate arguments because they can differ: the 12V area reads group
// 14 but its events are filed under component 2.
constexpr NimbrelDiagArea group_area(Rect rect, const char* label, int group, int component,
                                     NimbrelAreaShape shape = NimbrelAreaShape::kBox) {
  return {rect, label, NimbrelStatusSource::kGroup, group, shape, kNimbrelSystem, component};
}

}  // namespace

// Entry 0 belongs to button 7 and entry 15 to button 22. The last two entries reuse log components
// 2 and 11, so touching them opens the same filtered log as the compressor and the tank.
const std::array<NimbrelDiagArea, kNimbrelDiagLastArea - kNimbrelDiagFirstArea + 1> nimbrel_diag_areas = {{
    group_area({415, 53, 105, 75}, "Nimbrel\nCtl Module", 1, 1),
    group_area({30, 206, 130, 75}, "Compressor", 2, 2),
    group_area({100, 146, 60, 50}, "Temp", 3, 3),
    group_area({135, 53, 70, 65}, "Tank\nPres", 4, 4),
    {{225, 53, 70, 65}, "Lift\nSwitch", NimbrelStatusSource::kLiftSwitch, 0, NimbrelAreaShape::kBox, kLiftSystem, 1},
    group_area({315, 53, 70, 65}, "Down\nPres", 5, 5),
    group_area({415, 304, 70, 65}, "Lift\nPres", 6, 6),
    group_area({225, 161, 70, 75}, "Down\nIncr", 7, 7, NimbrelAreaShape::kValve),
    group_area({305, 161, 70, 75}, "Down\nVent", 8, 8, NimbrelAreaShape::kValve),
    group_area({225, 251, 70, 75}, "Lift\nIncr", 9, 9, NimbrelAreaShape::kValve),
    group_area({305, 251, 70, 75}, "Lift\nVent", 10, 10, NimbrelAreaShape::kValve),
    group_area({30, 291, 160, 75}, "Tank", 11, 11),
    group_area({415, 148, 105, 70}, "Down\nAir Bags", 12, 12),
    group_area({415, 226, 105, 70}, "Lift\nAir Bags", 13, 13),
    group_area({30, 146, 60, 50}, "12V", kNimbrelSupplyVoltageGroup, 2),
    group_area({40, 53, 50, 68}, "H2O", 15, 11),
}};

const std::array<SettingButtonDescriptor, kNimbrelDiagButtons> nimbrel_diag_buttons = [] {
  std::array<SettingButtonDescriptor, kNimbrelDiagButtons> table{};
  const char* const labels[] = {"Tank\nLog", "Comp\nLog", "Valve\nLog", "Down\nLog", "Lift\nLog", "Hour\nCounters"};
  // A step of 90 with a width of 88 leaves gaps of 2; the sixth button ends at 450 + 88 = 538, the
  // right edge of the status bar.
  for (int i = 0; i < 6; ++i) table[static_cast<std::size_t>(i)] = nimbrel_page_button(i, 90 * i, labels[i]);
  // It covers the same strip as the six page buttons, so the screen must show one or the other,
  // which update() does.
  table[kNimbrelDiagStatusBar] =
      nimbrel_diag_button(kNimbrelDiagStatusBar, kNimbrelPageButtonStyle, {0, 380, 538, 50}, TextArg(" "), -1);
  for (int i = kNimbrelDiagFirstArea; i <= kNimbrelDiagLastArea; ++i) {
    table[static_cast<std::size_t>(i)] =
        nimbrel_area_button(i, nimbrel_diag_areas[static_cast<std::size_t>(i - kNimbrelDiagFirstArea)].rect);
  }
  // These two overlap diagram areas such as the tank, so set_page shows them on the hour counter
  // page and hides the areas there.
  table[kNimbrelDiagFilterButton] = nimbrel_area_button(kNimbrelDiagFilterButton, {110, 293, 105, 82});
  table[kNimbrelDiagCompressorButton] = nimbrel_area_button(kNimbrelDiagCompressorButton, {320, 293, 105, 82});
  return table;
}();

const char* nimbrel_diag_page_title(int page) {
  static const char* const titles[kNimbrelDiagPages] = {
      "Nimbrel Diagnostics",      "Nimbrel Tank Log",         "Nimbrel Compressor Log", "Nimbrel Valve Log",
      "Nimbrel Down Circuit Log", "Nimbrel Lift Circuit Log", "Nimbrel Hour Counters"};
  return titles[page >= 0 && page < kNimbrelDiagPages ? page : 0];
}

// Entry i serves page i + 1. Formats start at the second column, so formats[0] goes with
// headers[1].
const std::array<NimbrelLogColumns, 5> nimbrel_log_columns = {{
    {{"Planting\nHours", "Avg Press\n(psi)", "Leak Rate\n(psi/min)", "Fill Rate\n(psi/min)", "Usage Rate\n(min/tank)"},
     {"%.0f", "%.1f", "%.1f", "%.1f"}},
    {{"Planting\nHours", "Voltage\nDrop (V)", "Duty\nCycle", "Max\nTemp (F)", "Min\nTemp (F)"},
     {"%.1f", "%.1f", "%.0f", "%.0f"}},
    {{"Planting\nHours", "Down Inc\nDuty Cycle", "Down Vent\nDuty Cycle", "Lift Inc\nDuty Cycle",
      "Lift Vent\nDuty Cycle"},
     {"%.1f", "%.1f", "%.1f", "%.1f"}},
    {{"Planting\nHours", "Avg Press\n(psi)", "Max Press\n(psi)", "Min Press\n(psi)", "Down\nRatio"},
     {"%.0f", "%.0f", "%.0f", "%.2f"}},
    {{"Planting\nHours", "Avg Press\n(psi)", "Max Press\n(psi)", "Min Press\n(psi)", "Lift\nRatio"},
     {"%.0f", "%.0f", "%.0f", "%.2f"}},
}};

int nimbrel_log_page_start(int offset, int rows) {
  if (rows <= 0 || offset < 0) return 0;
  // Dividing rows - 1 rather than rows keeps a full last page from giving an empty one: 16 rows
  // give 8 * (15 / 8) = 8, and 20 rows give 16. An offset inside the log is kept even when it is
  // no multiple of 8.
  if (offset >= rows) return kNimbrelDiagLogRowsPerPage * ((rows - 1) / kNimbrelDiagLogRowsPerPage);
  return offset;
}

}  // namespace Gui
