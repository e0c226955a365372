// The display tables of the kDose swath setup (192) and swath coverage
// (193) screens and of the Lintrel wiring test (123), row by row: text,
// rectangle, alignment, fonts and colours, and the coverage pictures.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "gui/liquid/checks/lintrel_wiring_test_tables.h"
#include "gui/liquid/swath/kdose_product_swath_buttons.h"
#include "gui/liquid/swath/kdose_swath_coverage_tables.h"

namespace Gui::test {
namespace {

// One expected row of a box table. There is no id column because a box's id must equal its
// position, so the order of rows is itself part of what is tested.
struct LiquidBoxRow {
  const char* text;  // null: none
  Rect rect;
  int halign;
  int font;
  int min_font;
  RgbColor text_colour;
};

constexpr RgbColor kRowWhite{1, 1, 1};
constexpr RgbColor kRowBlack{0, 0, 0};
constexpr RgbColor kRowYellow{1, 1, 0};

// Compares a table with its expected rows by position. The sizes are asserted first, since the
// loop indexes the table by the number of rows. A failed ASSERT returns from this helper only, so
// the calling test still runs the lines after the call.
void expect_liquid_boxes(std::span<const TextBoxDescriptor> table, std::span<const LiquidBoxRow> rows) {
  ASSERT_EQ(table.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TextBoxDescriptor& box = table[i];
    const LiquidBoxRow& row = rows[i];
    EXPECT_EQ(box.id, static_cast<int>(i));
    if (row.text != nullptr) {
      // text_spec() is read only once the text is known to be translatable; a failure here also
      // ends the comparison of the rows that follow.
      ASSERT_TRUE(box.text.translatable()) << i;
      EXPECT_STREQ(box.text.text_spec().message_id, row.text) << i;
    } else {
      // A row without text wants a null pointer, so an empty string in the table would fail.
      EXPECT_EQ(box.text.text(), nullptr) << i;
    }
    EXPECT_EQ(box.rect, row.rect) << i;
    EXPECT_EQ(box.halign, row.halign) << i;
    EXPECT_EQ(box.font_size, row.font) << i;
    EXPECT_EQ(box.min_font_size, row.min_font) << i;
    EXPECT_EQ(box.fg, row.text_colour) << i;
  }
}

TEST(LiquidDisplayTablesTest, SwathSetupHeadingsAndSectionLines) {
  std::vector<LiquidBoxRow> rows = {{"Section", {0, 100, 150, 40}, kAlignCentre, 16, 14, kRowWhite},
                                    {"Number of Rows", {150, 100, 200, 40}, kAlignCentre, 16, 14, kRowWhite},
                                    {"Rows in Section", {350, 100, 190, 40}, kAlignCentre, 16, 14, kRowWhite}};
  // Each section adds two boxes, 55 pixels below the last pair: k = 4 gives y = 155 + 220 = 375
  // and the ids 11 and 12, so 13 boxes in all.
  for (int k = 0; k < 5; ++k) {
    rows.push_back({nullptr, {0, 155 + 55 * k, 150, 40}, kAlignCentre, 16, 14, kRowWhite});
    // The box spans x 210 to 290 and so leaves 20 pixels to the "<" and ">" cells, which end at
    // 190 and start at 310. Its text is black, unlike the white of the other boxes.
    rows.push_back({nullptr, {210, 155 + 55 * k, 80, 40}, kAlignCentre, 16, 14, kRowBlack});
  }
  expect_liquid_boxes(kKDoseProductSwathBoxes, rows);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kKDoseProductSwathButtons[static_cast<std::size_t>(i)].layout, 1) << i;
}

TEST(LiquidDisplayTablesTest, SwathCoverageCellsCaptionsAndViews) {
  // The left column has four cells 84 pixels apart, the right one three taller cells 112 apart.
  // The loop indexes this array by the table's button count, so a new button needs a rectangle
  // here too.
  const Rect cells[] = {{13, 40, 84, 56},   {13, 124, 84, 56},  {13, 208, 84, 56}, {13, 292, 84, 56},
                        {443, 40, 84, 84}, {443, 152, 84, 84}, {443, 264, 84, 84}};
  for (int i = 0; i < kKDoseSwathCoverageButtonCount; ++i) {
    const SettingButtonDescriptor& cell = kKDoseSwathCoverageButtons[static_cast<std::size_t>(i)];
    EXPECT_EQ(cell.index, i);
    EXPECT_EQ(cell.style, 11);
    EXPECT_EQ(cell.rect, cells[i]) << i;
  }
  EXPECT_STREQ(kKDoseSwathCoveragePictures[3], "./images/SwathCoverageOptionCustomOffset.png");
  // Each choice's caption starts where its cell ends and shares its centre: cell 0 ends at 40 + 56
  // = 96, and 13 + 42 equals 110 / 2 = 55.
  const LiquidBoxRow rows[] = {
      {"Coverage Pattern", {0, 0, 540, 36}, kAlignCentre, 16, 14, kRowWhite},
      {"1 Row Overlap", {0, 96, 110, 24}, kAlignCentre, 14, 12, kRowWhite},
      {"No Offset", {0, 180, 110, 24}, kAlignCentre, 14, 12, kRowWhite},
      {"1 Row Offset", {0, 264, 110, 24}, kAlignCentre, 14, 12, kRowWhite},
      {"Custom Offset", {0, 348, 110, 24}, kAlignCentre, 14, 12, kRowWhite},
      {"Under Apply", {430, 124, 110, 24}, kAlignCentre, 14, 12, kRowWhite},
      {"50%-50%", {430, 236, 110, 24}, kAlignCentre, 14, 12, kRowWhite},
      {"Over Apply", {430, 348, 110, 24}, kAlignCentre, 14, 12, kRowWhite},
      {"Section", {140, 390, 242, 24}, kAlignCentre, 14, 12, kRowWhite},
  };
  expect_liquid_boxes(kKDoseSwathCoverageBoxes, rows);
  // No offset (choice 1) with split 50-50 (mode 1): view 4.
  EXPECT_STREQ(kKDoseSwathCoverageViews[1 * 3 + 1], "./images/SwathCoverageView1.png");
  // By the same index rule this is choice 3 with mode 2, 3 * 3 + 2 = 11. The number in the file
  // name need not be the index plus one, as index 4 above names view 1.
  EXPECT_STREQ(kKDoseSwathCoverageViews[11], "./images/SwathCoverageView12.png");
}

TEST(LiquidDisplayTablesTest, LintrelWiringTestTexts) {
  const SettingButtonDescriptor& press = kLintrelWiringTestButtons[0];
  EXPECT_EQ(press.rect, (Rect{50, 200, 440, 92}));
  EXPECT_EQ(press.style, 11);
  EXPECT_STREQ(press.label.text_spec().message_id, "Press to Continue");
  // The order is that of the box ids, not of the places on the screen: the warning's rectangle
  // overlaps the title's. The last four rows stand 52 pixels apart, with a minimum font equal to
  // their font.
  const LiquidBoxRow rows[] = {
      {"Prepare to Plant", {0, 8, 540, 42}, kAlignCentre, 48, 28, kRowWhite},
      {"- Hydraulic Pressure to Motor\n- Seeds (200 seeds) in All Hoppers\n- Vacuum On (If applicable)",
       {40, 52, 460, 140}, kAlignLeft, 18, 16, kRowWhite},
      {"During this test, Trelix will drive the Motors\nand cycle Swath Sections to assess the\nsetup and wiring of the "
       "system.",
       {0, 300, 540, 120}, kAlignCentre, 18, 16, kRowWhite},
      {"WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, kAlignCentre, 48, 28,
       kRowYellow},
      {"Lift and Hold\nAuto-Load Switches\nto Start Process", {220, 230, 320, 130}, kAlignCentre, 28, 20, kRowWhite},
      {"Seeds Present, but\nnot Expected", {380, 11, 154, 42}, kAlignLeft, 14, 14, kRowWhite},
      {"No Seeds Present,\nbut Expected", {380, 63, 154, 42}, kAlignLeft, 14, 14, kRowWhite},
      {"No Seeds Present,\nand Not Expected", {380, 115, 154, 42}, kAlignLeft, 14, 14, kRowWhite},
      {"Seeds Present,\nand Expected", {380, 167, 154, 42}, kAlignLeft, 14, 14, kRowWhite},
  };
  expect_liquid_boxes(kLintrelWiringTestBoxes, rows);
}

}  // namespace
}  // namespace Gui::test
