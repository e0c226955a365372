// The kDose HD product setup, kDose product swath setup and Meridox target
// rate screens' tables, row by row, and the metric values they show.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "gui/config_screen/setting_button.h"
#include "gui/liquid/control/meridox_target_rate_boxes.h"
#include "gui/liquid/setup/kdose_hd_product_setup_buttons.h"
#include "gui/liquid/swath/kdose_product_swath_buttons.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

// One expected row of a button table. The target window and parameter have no column because the
// comparison wants -1 for both in every row.
struct LiquidButtonRow {
  const char* label;  // null: none
  Rect rect;
  int style;
  const char* format;  // null: none
  const char* units;   // null: none
  const char* metric_units;
  float metric_factor;
  int item;
  int layout = -1;  // below 0: label and value with a format, else the label alone
};

// Compares a button table with its rows by position, the index of each button included. Apart from
// the size, all checks are EXPECTs, so one run reports every differing cell.
void expect_liquid_buttons(std::span<const SettingButtonDescriptor> table, std::span<const LiquidButtonRow> rows) {
  ASSERT_EQ(table.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingButtonDescriptor& button = table[i];
    const LiquidButtonRow& row = rows[i];
    EXPECT_EQ(button.index, static_cast<int>(i));
    EXPECT_EQ(button.rect, row.rect) << i;
    EXPECT_EQ(button.style, row.style) << i;
    // This holds for cells without a label as well: their text is still translatable, but its
    // message id is null.
    EXPECT_TRUE(button.label.translatable()) << i;
    // EXPECT_STREQ accepts two null pointers as equal but not null against an empty string, so a
    // missing label, format or unit has to be null in the table.
    EXPECT_STREQ(button.label.text_spec().message_id, row.label) << i;
    EXPECT_STREQ(button.value_format.format.plain_text(), row.format) << i;
    // A layout given in the row wins. Otherwise the format decides: the swath screen's "<" cells
    // give neither and so expect kLabelOnlyLayout, while a row with "%.1f" and no layout would
    // expect 1.
    EXPECT_EQ(button.layout, row.layout >= 0 ? row.layout : row.format != nullptr ? 1 : kLabelOnlyLayout) << i;
    EXPECT_STREQ(button.value_format.units_text.text_spec().message_id, row.units) << i;
    EXPECT_STREQ(button.value_format.alt_units_text.text_spec().message_id, row.metric_units) << i;
    EXPECT_FLOAT_EQ(button.value_format.scale, row.metric_factor) << i;
    EXPECT_EQ(button.target_window, -1) << i;
    EXPECT_EQ(button.target_item, row.item) << i;
    EXPECT_EQ(button.target_param, -1) << i;
  }
}

TEST(LiquidFieldTablesTest, KDoseHDProductSetupSixteenCellsWithTheirEditors) {
  const char* gpa = " gal/acre";
  const char* lph = " liters/hectare";
  // Cell i stands at x = 135 * (i % 4) and y = 107 * (i / 4): "Default Rate" is cell 9, so 135 * 1
  // = 135 and 107 * 2 = 214. The last three rows give no layout and expect the label-only one.
  const LiquidButtonRow rows[] = {
      {"Control Style", {0, 0, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, 1, 1},
      {"Application\nNickname", {135, 0, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, 2, 1},
      {"Active Rows", {270, 0, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, 4, 1},
      {"Application\nPosition", {405, 0, 133, 106}, 10, "%.1f", " in", "cm", 2.54f, 6, 1},
      {"Swath Section\nSetup", {0, 107, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, -1, 1},
      {"Tank Volume", {135, 107, 133, 106}, 10, "%.0f", " gal", " liters", 3.785412f, 7, 1},
      {"Pump Style", {270, 107, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, 8, 1},
      {"Placement\nHardware", {405, 107, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, 11, 1},
      {"Target Rate\nMinimum", {0, 214, 133, 106}, 10, "%.1f", gpa, lph, 9.353957f, 13, 1},
      {"Default Rate", {135, 214, 133, 106}, 10, "%.1f", gpa, lph, 9.353957f, 14, 1},
      {"Target Rate\nMaximum", {270, 214, 133, 106}, 10, "%.1f", gpa, lph, 9.353957f, 15, 1},
      {"Tank Mix\nSetup", {405, 214, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, -1, 1},
      {"Flow Rate\nAdjustment", {0, 321, 133, 106}, 10, "%d %%", nullptr, nullptr, 1.0f, -1, 1},
      {nullptr, {135, 321, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, -1},
      {nullptr, {270, 321, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, -1},
      {nullptr, {405, 321, 133, 106}, 10, nullptr, nullptr, nullptr, 1.0f, -1},
  };
  expect_liquid_buttons(kKDoseHDProductSetupButtons, rows);
}

// A cell's value box showing an imperial value in metric units.
std::string kdose_hd_metric_text(int button, float imperial) {
  // A bare box with the cell's own value format is enough here, so the table's factor and format
  // are tested without opening the screen.
  TextBox box;
  box.set_format(kKDoseHDProductSetupButtons[static_cast<std::size_t>(button)].value_format);
  box.set_float_value(nullptr, 1, 1, imperial);
  return box.text();
}

TEST(LiquidFieldTablesTest, KDoseHDMetricDefaultRateAndTankVolume) {
  // 5 * 9.353957 = 46.77, which "%.1f" rounds to 46.8. The unit is not part of the box's text.
  EXPECT_EQ(kdose_hd_metric_text(9, 5.0f), "46.8");
  // 300 * 3.785412 = 1135.6, shown without decimals as 1136.
  EXPECT_EQ(kdose_hd_metric_text(5, 300.0f), "1136");
}

TEST(LiquidFieldTablesTest, KDoseProductSwathSummaryCellsAndFiveSectionRows) {
  const LiquidButtonRow summary[] = {
      {"Control Style", {0, 0, 135, 94}, 10, nullptr, nullptr, nullptr, 1.0f, 1, 1},
      {"Number of\nSections", {135, 0, 134, 94}, 10, nullptr, nullptr, nullptr, 1.0f, -1, 1},
      {"Application\nOffsets", {269, 0, 134, 94}, 10, nullptr, nullptr, nullptr, 1.0f, -1, 1},
      {"Coverage\nPattern", {403, 0, 135, 94}, 10, nullptr, nullptr, nullptr, 1.0f, -1, 1},
  };
  // The four summary cells and five sections of three cells fill the indexes 0 to 18. An entry
  // left unfilled would expect style 0 and an empty rectangle.
  LiquidButtonRow rows[kKDoseProductSwathButtonCount] = {};
  for (std::size_t i = 0; i < 4; ++i) rows[i] = summary[i];
  // These are the tops of the section lines in the box table as well, 155 + 55 * k, so cells and
  // boxes of a section stay level only if both tables change together.
  const int ys[] = {155, 210, 265, 320, 375};
  for (int r = 0; r < 5; ++r) {
    // Section r owns three cells in a row, from index 4 + 3 * r: for r = 2 these are 10, 11 and
    // 12, at y = 265.
    rows[4 + 3 * r] = {"<", {150, ys[r], 40, 40}, 11, nullptr, nullptr, nullptr, 1.0f, -1};
    rows[5 + 3 * r] = {">", {310, ys[r], 40, 40}, 11, nullptr, nullptr, nullptr, 1.0f, -1};
    // The third cell has neither label nor format in the table, so it expects the label-only
    // layout too.
    rows[6 + 3 * r] = {nullptr, {380, ys[r], 140, 40}, 10, nullptr, nullptr, nullptr, 1.0f, -1};
  }
  expect_liquid_buttons(kKDoseProductSwathButtons, rows);
}

TEST(LiquidFieldTablesTest, MeridoxTargetRateTitleAndHelp) {
  // Both boxes share these colours, so they are checked once per box in the loop and have no
  // column in the rows.
  const RgbColor grey{0.878, 0.878, 0.878};
  const RgbColor white{1, 1, 1};
  struct Row {
    const char* text;
    Rect rect;
    int halign;
    int font;
    int min_font;
  };
  // The array takes its size from the table's count. A box added there without a row here meets a
  // null text and fails, and a count below two does not compile.
  const Row rows[kMeridoxTargetRateBoxCount] = {
      {"Row by Row Variation Mapping", {54, 21, 430, 43}, kAlignLeft, 28, 20},
      {"To map the row by row variation select Auto.\n\nTo map based on a Target Rate, enter a rate.",
       {54, 86, 430, 86},
       kAlignCentre,
       18,
       16},
  };
  for (int i = 0; i < kMeridoxTargetRateBoxCount; ++i) {
    const TextBoxDescriptor& box = kMeridoxTargetRateBoxes[static_cast<std::size_t>(i)];
    EXPECT_EQ(box.id, i);
    // The text has to be translatable before its message id is read, so this check stops the test
    // where the others go on.
    ASSERT_TRUE(box.text.translatable()) << i;
    EXPECT_STREQ(box.text.text_spec().message_id, rows[i].text) << i;
    EXPECT_EQ(box.rect, rows[i].rect) << i;
    EXPECT_EQ(box.halign, rows[i].halign) << i;
    EXPECT_EQ(box.font_size, rows[i].font) << i;
    EXPECT_EQ(box.min_font_size, rows[i].min_font) << i;
    EXPECT_EQ(box.style, 0) << i;
    EXPECT_EQ(box.bg, grey) << i;
    EXPECT_EQ(box.fg, white) << i;
  }
}

}  // namespace
}  // namespace Gui::test
