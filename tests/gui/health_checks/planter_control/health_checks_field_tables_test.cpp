// The planter control diagnostics and vacuum diagnostics screens' button
// tables row by row, and the mode and target names the vacuum screens show.
#include <gtest/gtest.h>

#include <span>

#include "config/text/enum_names/enum_name_map.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/setting_button.h"
#include "gui/health_checks/planter_control/planter_control_diag_buttons.h"
#include "gui/health_checks/planter_control/planter_state_names.h"
#include "gui/health_checks/planter_control/vac_ccs_diag_control_buttons.h"
#include "gui/widgets/rect.h"

namespace Gui::test {
namespace {

// Checks the button tables of the planter control and vacuum diagnostics screens against rows
// written out by hand, then the names that the mode, target and planter state maps give for stored
// values. The table tests hand their rows to expect_diag_buttons, which pairs row and button by
// position, so the order of the rows is part of what is checked. The name tests look up one value
// at a time and compare the message id of the result. They include values outside the named range,
// which must come back as "Unknown".
struct DiagButtonRow {
  const char* label;  // null: none
  Rect rect;
  int style;
  const char* format;  // null: none
  const char* units;   // imperial and metric alike; null: none
  int window;
  int item;
  bool value;  // a value below the label
};

// Compares the two lists position by position. The size assertion returns from this helper on a
// mismatch, so a table shorter than the rows is not read past its end.
void expect_diag_buttons(std::span<const SettingButtonDescriptor> table, std::span<const DiagButtonRow> rows) {
  ASSERT_EQ(table.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingButtonDescriptor& button = table[i];
    const DiagButtonRow& row = rows[i];
    // A button's index must equal its place in the table, so inserting or moving an entry means
    // renumbering those after it.
    EXPECT_EQ(button.index, static_cast<int>(i));
    EXPECT_EQ(button.rect, row.rect) << i;
    EXPECT_EQ(button.style, row.style) << i;
    EXPECT_TRUE(button.label.translatable()) << i;
    // EXPECT_STREQ takes two nulls as equal but null and "" as different, so a row with a null
    // label demands a null message id, not an empty one.
    EXPECT_STREQ(button.label.text_spec().message_id, row.label) << i;
    EXPECT_STREQ(button.value_format.format.plain_text(), row.format) << i;
    EXPECT_EQ(button.layout, row.value ? 1 : kLabelOnlyLayout) << i;
    EXPECT_STREQ(button.value_format.units_text.text_spec().message_id, row.units) << i;
    // Both unit systems must carry the same units text, and the scale below must be 1, so a number
    // such as 12.5 in is shown unconverted in either system.
    EXPECT_STREQ(button.value_format.alt_units_text.text_spec().message_id, row.units) << i;
    EXPECT_FLOAT_EQ(button.value_format.scale, 1.0f) << i;
    EXPECT_EQ(button.target_window, row.window) << i;
    EXPECT_EQ(button.target_item, row.item) << i;
    EXPECT_EQ(button.target_param, -1) << i;
  }
}

TEST(HealthChecksFieldTablesTest, PlanterControlDiagPositionOpensTheLiftSwitchCalibration) {
  const DiagButtonRow rows[] = {
      {"Planter\nPosition", {0, 46, 133, 96}, 10, nullptr, nullptr, 47, -1, true},
      {"Planter\nState", {135, 46, 133, 96}, 10, nullptr, nullptr, -1, -1, true},
      {"Planter\nLatch", {270, 46, 133, 96}, 10, nullptr, nullptr, -1, -1, true},
  };
  expect_diag_buttons(kPlanterControlDiagButtons, rows);
}

// Entries 6 and 7 share the rectangle at 0, 209 but have different target items, 1 and 2, so the
// two must not show at once. The buttons of a column are stacked with a gap of 2: 157 + 50 ends at
// 207 and the next starts at 209, which ends at 301 before the one at 303.
TEST(HealthChecksFieldTablesTest, VacuumDiagControlFourteenButtonsOpenNoWindow) {
  const DiagButtonRow rows[] = {
      {"Vacuum\nControl", {0, 46, 133, 94}, 10, nullptr, nullptr, -1, -1, true},
      {"Vacuum\nMode", {135, 46, 133, 94}, 10, nullptr, nullptr, -1, -1, true},
      {"Vacuum\nTarget", {270, 46, 133, 94}, 10, nullptr, nullptr, -1, -1, true},
      {"Actual\nVacuum", {405, 46, 133, 94}, 10, "%.1f", "in", -1, -1, true},
      {"CCS Left\nFill Status", {270, 143, 133, 94}, 10, nullptr, nullptr, -1, -1, true},
      {"CCS Right\nFill Status", {405, 143, 133, 94}, 10, nullptr, nullptr, -1, -1, true},
      {"Auto Target\nPressure", {0, 209, 133, 92}, 10, "%.1f", "in", -1, 1, true},
      {nullptr, {0, 209, 133, 92}, 10, "%.1f", "%", -1, 2, true},
      {nullptr, {0, 157, 133, 50}, 11, nullptr, nullptr, -1, -1, false},
      {nullptr, {0, 303, 133, 50}, 11, nullptr, nullptr, -1, -1, false},
      {nullptr, {135, 209, 133, 92}, 10, "%.1f", "%", -1, 3, true},
      {nullptr, {135, 157, 133, 50}, 11, nullptr, nullptr, -1, -1, false},
      {nullptr, {135, 303, 133, 50}, 11, nullptr, nullptr, -1, -1, false},
      {"Calibrate\nSensor", {405, 334, 133, 94}, 10, nullptr, nullptr, -1, -1, false},
  };
  expect_diag_buttons(kVacCcsDiagControlButtons, rows);
}

// The out-of-range values probe both ends: 2 is the first past "Auto" and past "Row Average", and
// -1 lies below the first name.
TEST(HealthChecksFieldTablesTest, VacuumModeAndTargetNamesWithUnknownForOtherValues) {
  struct NameRow {
    const veltrin::config::EnumNameMap* names;
    int value;
    const char* text;
  };
  const NameRow rows[] = {
      {&veltrin::config::kVacuumControlModeNames, 0, "Manual"},
      {&veltrin::config::kVacuumControlModeNames, 1, "Auto"},
      {&veltrin::config::kVacuumControlModeNames, 2, "Unknown"},
      {&veltrin::config::kPressureControlModeNames, 0, "Manual"},
      {&veltrin::config::kPressureControlModeNames, 1, "Auto"},
      {&veltrin::config::kPressureControlModeNames, -1, "Unknown"},
      {&veltrin::config::kVacuumControlTargetNames, 0, "Row Minimum"},
      {&veltrin::config::kVacuumControlTargetNames, 1, "Row Average"},
      {&veltrin::config::kVacuumControlTargetNames, 2, "Unknown"},
  };
  for (const NameRow& row : rows) {
    EXPECT_STREQ(row.names->name(row.value).message_id, row.text) << row.value;
  }
}

// 5 is the first value after "Wheel", and 255 is the largest that the one-byte state in the status
// block can hold.
TEST(HealthChecksFieldTablesTest, PlanterStateNamesWithUnknownBeyondWheel) {
  const struct {
    int value;
    const char* text;
  } rows[] = {{0, "Planting"}, {1, "Lifted"},  {2, "Latch"},    {3, "Fold"},
              {4, "Wheel"},    {5, "Unknown"}, {255, "Unknown"}};
  for (const auto& row : rows) {
    EXPECT_STREQ(kPlanterStateNames.name(row.value).message_id, row.text) << row.value;
  }
}

}  // namespace
}  // namespace Gui::test
