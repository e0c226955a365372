// The GPS setup selection and swath control setup screens' button tables,
// row by row: labels, rectangles, styles and the windows they open.
#include <gtest/gtest.h>

#include <span>

#include "gui/config_screen/setting_button.h"
#include "gui/gps_swath/gps/gps_offset_check_buttons.h"
#include "gui/gps_swath/gps/gps_setup_selection_buttons.h"
#include "gui/gps_swath/swath/swath_control_buttons.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

// Checks button tables as plain data against expected rows, without a screen. Two of the tables go
// through one shared helper, which takes the row number as the expected index and the label as a
// message id. The offset check table has its own loop, because its buttons also carry a number
// format with two units. A last test puts that format into a real text box to see the text it
// gives.
struct GpsSwathButtonRow {
  const char* label;  // null: none
  Rect rect;
  int style;
  int window;
};

// The first value_cells rows show a value under their label.
void expect_gps_swath_buttons(std::span<const SettingButtonDescriptor> table, std::span<const GpsSwathButtonRow> rows,
                              std::size_t value_cells = 0) {
  // Stops on a size mismatch, since the loop indexes both spans by the same count.
  ASSERT_EQ(table.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SettingButtonDescriptor& button = table[i];
    const GpsSwathButtonRow& row = rows[i];
    EXPECT_EQ(button.index, static_cast<int>(i));
    EXPECT_EQ(button.rect, row.rect) << i;
    EXPECT_EQ(button.style, row.style) << i;
    // A button without a label still counts as translatable; it just has a null message id.
    EXPECT_TRUE(button.label.translatable()) << i;
    // STREQ takes two null pointers as equal, which is how the rows without a label pass.
    EXPECT_STREQ(button.label.text_spec().message_id, row.label) << i;
    EXPECT_EQ(button.layout, i < value_cells ? 1 : kLabelOnlyLayout) << i;
    EXPECT_EQ(button.target_window, row.window) << i;
    // A target of -1 means that the table names none, and no button checked here passes an item or
    // parameter on.
    EXPECT_EQ(button.target_item, -1) << i;
    EXPECT_EQ(button.target_param, -1) << i;
  }
}

TEST(GpsSwathFieldTablesTest, GpsSetupSelectionOpensTractorAndCommunications) {
  const GpsSwathButtonRow rows[] = {
      {"Tractor", {330, 40, 170, 70}, 11, 25},
      {"Planter", {330, 175, 170, 70}, 11, -1},
      {"GPS\nCommunications", {330, 310, 170, 70}, 11, 23},
  };
  expect_gps_swath_buttons(kGpsSetupSelectionButtons, rows);
}

TEST(GpsSwathFieldTablesTest, SwathControlSummaryCellsAndFiveSectionRows) {
  // After four summary cells come five section rows, 55 apart. Section row r has its arrows at 4 +
  // 3r and 5 + 3r, its cell at 6 + 3r and its wide button at 19 + r, so row 2 uses 10, 11, 12 and
  // 21. The wide buttons run from x 180 to 320 and overlap both arrows of their row.
  const GpsSwathButtonRow rows[] = {
      {"Control Style", {0, 0, 135, 94}, 10, 37},
      {"Number of\nSections", {135, 0, 134, 94}, 10, -1},
      {"Calibration\nState", {269, 0, 134, 94}, 10, -1},
      {"Coverage\nPattern", {403, 0, 135, 94}, 10, -1},
      {"<", {150, 155, 40, 40}, 11, -1},
      {">", {310, 155, 40, 40}, 11, -1},
      {nullptr, {380, 155, 140, 40}, 10, -1},
      {"<", {150, 210, 40, 40}, 11, -1},
      {">", {310, 210, 40, 40}, 11, -1},
      {nullptr, {380, 210, 140, 40}, 10, -1},
      {"<", {150, 265, 40, 40}, 11, -1},
      {">", {310, 265, 40, 40}, 11, -1},
      {nullptr, {380, 265, 140, 40}, 10, -1},
      {"<", {150, 320, 40, 40}, 11, -1},
      {">", {310, 320, 40, 40}, 11, -1},
      {nullptr, {380, 320, 140, 40}, 10, -1},
      {"<", {150, 375, 40, 40}, 11, -1},
      {">", {310, 375, 40, 40}, 11, -1},
      {nullptr, {380, 375, 140, 40}, 10, -1},
      {nullptr, {180, 155, 140, 40}, 11, -1},
      {nullptr, {180, 210, 140, 40}, 11, -1},
      {nullptr, {180, 265, 140, 40}, 11, -1},
      {nullptr, {180, 320, 140, 40}, 11, -1},
      {nullptr, {180, 375, 140, 40}, 11, -1},
  };
  // The 4 marks the summary cells, which show a value under the label; the remaining buttons use
  // the label-only layout.
  expect_gps_swath_buttons(kSwathControlButtons, rows, 4);
}

TEST(GpsSwathFieldTablesTest, GpsOffsetCheckFiveOffsetsInInchesOrCentimetres) {
  const struct {
    const char* label;
    Rect rect;
  } rows[kGpsOffsetCheckButtonCount] = {
      {"Seed Exit 1", {20, 55, 96, 78}}, {"Pivot", {20, 55, 96, 78}},        {"Forward", {20, 138, 96, 78}},
      {"Seed Exit 1", {20, 221, 96, 78}}, {"Center", {20, 345, 96, 78}},
  };
  // Buttons 0 and 1 have the same rectangle, so Seed Exit 1 and Pivot take the same place on the
  // screen.
  for (int i = 0; i < kGpsOffsetCheckButtonCount; ++i) {
    const SettingButtonDescriptor& button = kGpsOffsetCheckButtons[static_cast<std::size_t>(i)];
    EXPECT_EQ(button.index, i);
    EXPECT_EQ(button.rect, rows[i].rect) << i;
    EXPECT_EQ(button.style, 11) << i;
    EXPECT_STREQ(button.label.text_spec().message_id, rows[i].label) << i;
    EXPECT_EQ(button.layout, 1) << i;
    EXPECT_STREQ(button.value_format.format.plain_text(), "%.0f") << i;
    EXPECT_STREQ(button.value_format.units_text.text_spec().message_id, " in") << i;
    EXPECT_STREQ(button.value_format.alt_units_text.text_spec().message_id, " cm") << i;
    // The scale turns the inches of the main unit into the centimetres of the alternative one.
    EXPECT_FLOAT_EQ(button.value_format.scale, 2.54f) << i;
    EXPECT_EQ(button.target_window, -1) << i;
    EXPECT_EQ(button.target_item, -1) << i;
    EXPECT_EQ(button.target_param, -1) << i;
  }
}

TEST(GpsSwathFieldTablesTest, ASeedExitOffsetOfMinusOneAndAHalfFeetShows18Inches) {
  TextBox box;
  box.set_format(kGpsOffsetCheckButtons[0].value_format);
  // The offset is in feet and negative, so -12 gives positive inches: -12 * -1.5 = 18. The text
  // has no decimals because of the "%.0f" format, and no centimetre scaling is applied; that would
  // give 46.
  box.set_float_value(nullptr, 0, 1, -12.0f * -1.5f);
  EXPECT_STREQ(box.text(), "18");
}

}  // namespace
}  // namespace Gui::test
