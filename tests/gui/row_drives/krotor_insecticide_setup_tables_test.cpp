// The kRotor insecticide setup screen's buttons row by row and its meter
// type names, and the PDM mounting location names of the kRotor setup.
#include "gui/row_drives/krotor_insecticide_setup_tables.h"

#include <gtest/gtest.h>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/config_screen/setting_button.h"
#include "gui/shared/setup_data/down_force_setup_option_lists.h"
#include "gui/widgets/rect.h"

namespace Gui::test {
namespace {

TEST(KRotorInsecticideSetupTablesTest, ThirteenButtonsWithTheirEditorsAndSections) {
  // Null stands for text that is absent, which the comparisons below keep apart from an empty
  // string.
  struct Row {
    const char* label;  // null: none
    Rect rect;
    const char* format;  // null: none
    const char* units;   // null: none
    const char* metric_units;
    float metric_factor;
    const char* invalid_text;  // null: none
    int window;
    int item;
    int param;
  };
  // The array takes its size from the constant, so a surplus row does not compile and a missing
  // one is zero-filled and fails on its metric factor. From index 4 on, the buttons form three
  // bands of three, and the parameter is the column: index 8 gives (8 - 4) % 3 = 1. Buttons 1 and
  // 3 name a target window; the others have -1 there and name an item instead.
  const Row rows[kKRotorInsecticideSetupButtonCount] = {
      {"Meter Type", {0, 46, 133, 94}, "%s", nullptr, nullptr, 1.0f, nullptr, -1, 4, -1},
      {"Row Rate\nAdjustment", {135, 46, 133, 94}, "%s", nullptr, nullptr, 1.0f, nullptr, 30, 0, -1},
      {"Delivery Offset", {270, 46, 133, 94}, "%s", " in", " cm", 2.54f, "--", -1, 1, -1},
      {"Sealed\nContainer\nCalibration", {404, 46, 133, 94}, "%s", nullptr, nullptr, 1.0f, nullptr, 156, 0, -1},
      {nullptr, {1, 190, 178, 46}, nullptr, nullptr, nullptr, 1.0f, nullptr, -1, 5, 0},
      {nullptr, {179, 190, 178, 46}, nullptr, nullptr, nullptr, 1.0f, nullptr, -1, 5, 1},
      {nullptr, {358, 190, 178, 46}, nullptr, nullptr, nullptr, 1.0f, nullptr, -1, 5, 2},
      {"Active Rows", {1, 238, 178, 94}, "%s", nullptr, nullptr, 1.0f, nullptr, -1, 7, 0},
      {"Active Rows", {179, 238, 178, 94}, "%s", nullptr, nullptr, 1.0f, nullptr, -1, 7, 1},
      {"Active Rows", {358, 238, 178, 94}, "%s", nullptr, nullptr, 1.0f, nullptr, -1, 7, 2},
      {"Cal Mass", {1, 334, 178, 94}, "%.2lf", " lbs", " kg", 0.4536f, nullptr, -1, 3, 0},
      {"Cal Mass", {179, 334, 178, 94}, "%.2lf", " lbs", " kg", 0.4536f, nullptr, -1, 3, 1},
      {"Cal Mass", {358, 334, 178, 94}, "%.2lf", " lbs", " kg", 0.4536f, nullptr, -1, 3, 2},
  };
  for (int i = 0; i < kKRotorInsecticideSetupButtonCount; ++i) {
    const SettingButtonDescriptor& button = kKRotorInsecticideSetupButtons[static_cast<std::size_t>(i)];
    const Row& row = rows[i];
    // The stored index must match the position in the table; a mismatch already prints i, so no
    // extra message is added.
    EXPECT_EQ(button.index, i);
    EXPECT_EQ(button.style, 10) << i;
    EXPECT_EQ(button.rect, row.rect) << i;
    EXPECT_TRUE(button.label.translatable()) << i;
    // EXPECT_STREQ accepts two null pointers as equal but not null against "", so a null in the
    // row demands that the button has no text at all.
    EXPECT_STREQ(button.label.text_spec().message_id, row.label) << i;
    // The layout follows from the format: buttons 4 to 6 have none and must use the label-only
    // layout, while the rest use layout 1.
    EXPECT_EQ(button.layout, row.format != nullptr ? 1 : kLabelOnlyLayout) << i;
    EXPECT_STREQ(button.value_format.format.plain_text(), row.format) << i;
    EXPECT_STREQ(button.value_format.units_text.text_spec().message_id, row.units) << i;
    EXPECT_STREQ(button.value_format.alt_units_text.text_spec().message_id, row.metric_units) << i;
    // The factor turns the first unit into the alternative one: 2 in times 2.54 is 5.08 cm, and 10
    // lbs times 0.4536 is 4.536 kg, printed as 4.54 by the two-decimal format. Buttons without
    // units keep 1.
    EXPECT_FLOAT_EQ(button.value_format.scale, row.metric_factor) << i;
    // Delivery Offset is the one button with a placeholder; for the others it must be null.
    EXPECT_STREQ(button.value_format.placeholder.plain_text(), row.invalid_text) << i;
    EXPECT_EQ(button.target_window, row.window) << i;
    EXPECT_EQ(button.target_item, row.item) << i;
    EXPECT_EQ(button.target_param, row.param) << i;
  }
}

TEST(KRotorInsecticideSetupTablesTest, MeterTypeNamesAndUnknownForOtherValues) {
  const struct {
    int value;
    const char* text;
  } rows[] = {{0, "VT Standard"}, {1, "Sealed\nHigh Flow"}, {2, "Sealed\nLow Flow"},
              {3, "VT Low Flow"}, {4, "Unknown"},           {-1, "Unknown"}};
  for (const auto& row : rows) {
    // The values 4 and -1 lie just outside the named range on either side, and both must fall back
    // to Unknown rather than fail. The line breaks are part of the names and are compared too.
    EXPECT_STREQ(kInsecticideMeterTypeScreenNames.name(row.value).message_id, row.text) << row.value;
  }
}

TEST(KRotorInsecticideSetupTablesTest, PdmMountingLocationNamesForTheKRotorSetupCell) {
  const struct {
    int value;
    const char* text;
  } rows[] = {{0, "Decal Up"}, {1, "Decal Down"}, {2, "Unknown"}, {-1, "Unknown"}};
  for (const auto& row : rows) {
    // Only 0 and 1 have names here, so the fallback is already checked at 2, again together with
    // -1.
    EXPECT_STREQ(kDecalSideNames.name(row.value).message_id, row.text) << row.value;
  }
}

}  // namespace
}  // namespace Gui::test
