// The Lintrel liquid control screen's tables: its sixteen buttons (the
// eight preset cells two to a row) and its thirteen boxes with their
// formats, thresholds, metric factors and placeholders.
#include "gui/lintrel/setup/lintrel_liquid_control_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

// Compares the two constant tables behind the liquid control screen, its buttons and its text
// boxes, with rows written out here. The tests walk a table by position and also check that an
// entry's own index or id equals that position. No screen is built; the descriptors are read
// directly. Texts pass through liquid_control_text, which turns a missing plain text into an empty
// string, so an unset entry matches an expected "" and no null pointer reaches std::string.
std::string liquid_control_text(const TextArg& text) { return text.plain_text() != nullptr ? text.plain_text() : ""; }

TEST(LintrelLiquidControlTablesTest, TheButtonsAndThePresetCells) {
  struct Row {
    const char* label;  // null: none
    Rect rect;
    int style;
    int layout;
    const char* format;
  };
  // Sized by the table's own count, so a button added there without a row here meets a zeroed row
  // and fails on its rectangle. The preset cells start at index 8 and run left to right, then
  // down: columns at x 174 and 272, rows 60 apart from y 92 to 272. Cells of 94 by 50 leave gaps
  // of 4 and 10 pixels.
  const Row rows[kLintrelLiquidControlButtonCount] = {
      {"Variable\nRate", {25, 10, 111, 85}, 11, 1, ""},
      {"Current Rx", {20, 98, 126, 67}, 12, 4, "%.1f"},
      {"Next Rx", {20, 160, 126, 67}, 12, 4, "%.1f"},
      {"+0.5\nAdjust", {30, 100, 106, 50}, 11, 0, ""},
      {"-0.5\nAdjust", {30, 174, 106, 50}, 11, 0, ""},
      {"Spin Liquid\nMotor", {15, 248, 140, 62}, 11, 0, ""},
      {"Sensor\nCalibration", {385, 248, 140, 62}, 11, 0, ""},
      {"Preset\nApplication Rates", {174, 10, 192, 72}, 11, 0, ""},
      {nullptr, {174, 92, 94, 50}, 11, 0, ""},
      {nullptr, {272, 92, 94, 50}, 11, 0, ""},
      {nullptr, {174, 152, 94, 50}, 11, 0, ""},
      {nullptr, {272, 152, 94, 50}, 11, 0, ""},
      {nullptr, {174, 212, 94, 50}, 11, 0, ""},
      {nullptr, {272, 212, 94, 50}, 11, 0, ""},
      {nullptr, {174, 272, 94, 50}, 11, 0, ""},
      {nullptr, {272, 272, 94, 50}, 11, 0, ""},
  };
  for (int i = 0; i < kLintrelLiquidControlButtonCount; ++i) {
    const SettingButtonDescriptor& button = kLintrelLiquidControlButtons[static_cast<std::size_t>(i)];
    const Row& row = rows[i];
    EXPECT_EQ(button.index, i);
    EXPECT_EQ(button.rect, row.rect) << i;
    EXPECT_EQ(button.style, row.style) << i;
    EXPECT_EQ(button.layout, row.layout) << i;
    // The preset cells have no message in the table, since the screen writes the configured rate
    // into their labels. For the others the label must be translatable before its message is
    // compared.
    if (row.label != nullptr) {
      ASSERT_TRUE(button.label.translatable()) << i;
      EXPECT_STREQ(button.label.text_spec().message_id, row.label) << i;
    } else {
      EXPECT_EQ(button.label.text_spec().message_id, nullptr) << i;
    }
    EXPECT_EQ(liquid_control_text(button.value_format.format), row.format) << i;
    // No button names a window of its own, not even the two calibration buttons; the screen opens
    // window 109 for them in its tap handling.
    EXPECT_EQ(button.target_window, -1) << i;
  }
}

TEST(LintrelLiquidControlTablesTest, TheBoxesOnYellowWithTheirFormats) {
  struct Row {
    Rect rect;
    int font;
    int min_font;
    const char* format;
    const char* format2;
    float threshold;
    float scale;
    const char* units;
    const char* placeholder;
  };
  // From the threshold on, the second format takes over. Row 2 drops its decimal from 100 up, and
  // rows 4 and 6 switch at 99.95 to a fixed "100", because "%.1f" would round to "100.0" there.
  // The scale is the metric factor: 8 gal/acre times 9.35396 is 74.8. Boxes 7 and 8 lie inside box
  // 9, and 10 and 11 inside box 12, so the larger ones are frames around a heading and its value.
  const Row rows[kLintrelLiquidControlBoxCount] = {
      {{30, 150, 106, 26}, 16, 14, "%.1f", "", 0, 1, "", ""},
      {{176, 250, 58, 18}, 10, 14, "", "", 0, 1, "", ""},
      {{174, 268, 62, 54}, 16, 12, "%.1f", "%.0f", 100, 2.47105f, "", "--"},
      {{242, 250, 58, 18}, 10, 14, "", "", 0, 1, "", ""},
      {{240, 268, 62, 54}, 16, 12, "%.1f", "100", 99.95f, 1, "%", "--"},
      {{308, 250, 58, 18}, 10, 14, "", "", 0, 1, "", ""},
      {{306, 268, 62, 54}, 16, 12, "%.1f", "100", 99.95f, 1, "%", "--"},
      {{399, 12, 107, 36}, 18, 16, "", "", 0, 1, "", ""},
      {{399, 52, 107, 56}, 16, 14, "%.1f", "", 0, 9.35396f, "", "--"},
      {{397, 10, 111, 100}, 16, 14, "", "", 0, 1, "", ""},
      {{399, 122, 107, 36}, 18, 16, "", "", 0, 1, "", ""},
      {{399, 162, 107, 56}, 16, 14, "%.0f", "", 0, 6.89476f, "", "--"},
      {{397, 120, 111, 100}, 16, 14, "", "", 0, 1, "", ""},
  };
  const RgbColor yellow{1, 1, 0};
  for (int i = 0; i < kLintrelLiquidControlBoxCount; ++i) {
    const TextBoxDescriptor& box = kLintrelLiquidControlBoxes[static_cast<std::size_t>(i)];
    const Row& row = rows[i];
    EXPECT_EQ(box.id, i);
    EXPECT_EQ(box.rect, row.rect) << i;
    EXPECT_EQ(box.font_size, row.font) << i;
    EXPECT_EQ(box.min_font_size, row.min_font) << i;
    EXPECT_EQ(box.bg, i == 0 ? kBoxGrey : yellow) << i;
    EXPECT_EQ(box.fg, kBlack) << i;
    EXPECT_EQ(liquid_control_text(box.value_format.format), row.format) << i;
    EXPECT_EQ(liquid_control_text(box.value_format.format2), row.format2) << i;
    EXPECT_FLOAT_EQ(box.value_format.threshold, row.threshold) << i;
    EXPECT_FLOAT_EQ(box.value_format.scale, row.scale) << i;
    EXPECT_EQ(liquid_control_text(box.value_format.units_text), row.units) << i;
    // Both unit texts are held against the same expected value, so the percent sign stays the same
    // when the units change.
    EXPECT_EQ(liquid_control_text(box.value_format.alt_units_text), row.units) << i;
    EXPECT_EQ(liquid_control_text(box.value_format.placeholder), row.placeholder) << i;
  }
  // Kept beside the table as a constant of its own; it prints whole numbers, while the rate boxes
  // of the table use one decimal.
  EXPECT_STREQ(kLintrelRateMetricFormat, "%.0f");
}

}  // namespace
}  // namespace Gui::test
