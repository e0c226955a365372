// The GPS configuration communication page's tables: the ten value panels
// with their labels and formats, and the thirty boxes, their places,
// frames, colours, alignments and fixed texts.
#include "gui/gps_swath/gps/gps_configuration_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

// Compares the two descriptor tables field by field with expected rows written out here, without
// opening a screen. The helpers reduce a text to a plain string, with a missing one read as empty,
// so a null and an empty text compare equal. Position matters throughout: a panel's index and a
// box's id must equal its place in the table, and the expected boxes are built up in that same
// order.
std::string gps_text(const TextArg& text) { return text.plain_text() != nullptr ? text.plain_text() : ""; }

// The message id of a translatable text, else its plain text.
std::string any_text(const TextArg& text) {
  // The kinds are told apart first, because the message id is read from the text spec of a
  // translatable text alone.
  if (!text.translatable()) return gps_text(text);
  const char* id = text.text_spec().message_id;
  return id != nullptr ? id : "";
}

TEST(GpsConfigurationTablesTest, TheTenPanelsShowTheirFiguresInTwoColumns) {
  struct Row {
    const char* label;
    const char* format;
    const char* units;
  };
  // The doubled percent sign in a format prints one percent sign. Communication Quality has its
  // percent sign as units text instead, so it is kept out of the format.
  const Row rows[kGpsCommunicationPanelCount] = {
      {"Fix Quality", "", ""},
      {"Baud Rate / % Usage", "%s / %i%%", ""},
      {"Communication Quality", "%.1f", "%"},
      {"Sat in View / Average", "", ""},
      {"Calc / Reported Heading", "%.0f / %.0f", ""},
      {"Longitude", "%.5f", ""},
      {"Latitude", "%.5f", ""},
      {"Time (UTC)", "", ""},
      {"HDOP", "%.02f", ""},
      {"Current / GPS Speed", "%.02f / %.02f", ""},
  };
  const int column_x[] = {0, 280};
  // Rows are 45 apart while a panel is 52 high, so neighbouring rectangles overlap by 7. The step
  // cannot be worked out from the height.
  const int row_y[] = {2, 47, 92, 137, 182};
  for (int i = 0; i < kGpsCommunicationPanelCount; ++i) {
    const SettingButtonDescriptor& panel = kGpsCommunicationPanels[static_cast<std::size_t>(i)];
    EXPECT_EQ(panel.index, i);
    EXPECT_EQ(panel.style, 12) << i;
    // The table runs down the first column and then the second. Panel 7 is in column 7 / 5 = 1 and
    // row 7 % 5 = 2, so it sits at (280, 92).
    EXPECT_EQ(panel.rect, (Rect{column_x[i / 5], row_y[i % 5], 260, 52})) << i;
    // Must hold before the message id is read on the next line.
    ASSERT_TRUE(panel.label.translatable()) << i;
    EXPECT_STREQ(panel.label.text_spec().message_id, rows[i].label) << i;
    EXPECT_EQ(panel.layout, 6) << i;
    EXPECT_EQ(gps_text(panel.value_format.format), rows[i].format) << i;
    EXPECT_EQ(gps_text(panel.value_format.units_text), rows[i].units) << i;
    EXPECT_EQ(gps_text(panel.value_format.placeholder), "--") << i;
    // No panel opens a window; they are for reading.
    EXPECT_EQ(panel.target_window, -1) << i;
  }
}

TEST(GpsConfigurationTablesTest, TheThirtyBoxesSitInTheirBlocksWithTheirFramesAndColours) {
  const RgbColor green{0, 1, 0};
  struct Row {
    Rect rect;
    int style;
    RgbColor bg;
    RgbColor fg;
    int halign;
    const char* text;  // translatable; empty: none
    const char* format;
    float scale;
  };
  const int y[] = {264, 295, 326, 357, 388};
  const int left = kAlignLeft;
  const int right = kAlignRight;
  const int centre = kAlignCentre;
  // The rows are appended in id order: heading 0, labels 1 to 5 and 6 to 9, rates 10 to 14 and 15
  // to 18, heading 19, labels 20 to 24 and values 25 to 29. Moving one of the loops would shift
  // the ids of all that follow.
  std::vector<Row> rows = {{{20, 230, 250, 28}, 0, kBlack, kWhite, left, "NMEA Messages Received", "", 1.0f}};
  const char* fixed_rates[] = {"GGA -", "RMC -", "VTG -", "", ""};
  for (int r = 0; r < 5; ++r) rows.push_back({{24, y[r], 50, 28}, 0, kWhite, kBlack, right, fixed_rates[r], "", 1.0f});
  // The second label column has four rows, not five, and no fixed texts.
  for (int r = 0; r < 4; ++r) rows.push_back({{155, y[r], 50, 28}, 0, kWhite, kBlack, right, "", "", 1.0f});
  for (int r = 0; r < 5; ++r) rows.push_back({{78, y[r], 70, 28}, 1, green, kBlack, centre, "", "%d Hz", 1.0f});
  for (int r = 0; r < 4; ++r) rows.push_back({{214, y[r], 70, 28}, 1, green, kBlack, centre, "", "%d Hz", 1.0f});
  rows.push_back({{298, 230, 205, 28}, 0, kBlack, kWhite, left, "Speed", "", 1.0f});
  const char* speed_texts[] = {"Radar Speed -", "Radar State -", "GPS Stability -", "Primary Speed -",
                               "Speed Source -"};
  for (int r = 0; r < 5; ++r) {
    rows.push_back({{300, y[r], 110, 28}, 0, kWhite, kBlack, right, speed_texts[r], "", 1.0f});
  }
  for (int r = 0; r < 5; ++r) {
    // Box 25, beside "Radar Speed -", is the one value here with a number format and a scale other
    // than 1.
    rows.push_back({{415, y[r], 100, 28}, 1, green, kBlack, centre, "", r == 0 ? "%.1f" : "", r == 0 ? 1.609344f : 1.0f});
  }
  // Guards the indexing below, and catches a loop above that adds too few or too many rows.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kGpsCommunicationBoxCount));
  for (int i = 0; i < kGpsCommunicationBoxCount; ++i) {
    const TextBoxDescriptor& box = kGpsCommunicationBoxes[static_cast<std::size_t>(i)];
    const Row& row = rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(box.id, i);
    EXPECT_EQ(box.rect, row.rect) << i;
    EXPECT_EQ(box.style, row.style) << i;
    EXPECT_EQ(box.bg, row.bg) << i;
    EXPECT_EQ(box.fg, row.fg) << i;
    EXPECT_EQ(box.halign, row.halign) << i;
    if (row.text[0] != '\0') {
      ASSERT_TRUE(box.text.translatable()) << i;
      EXPECT_STREQ(box.text.text_spec().message_id, row.text) << i;
    } else {
      // A box without a fixed text must be empty too, so that no stray label shows before its
      // value arrives.
      EXPECT_EQ(gps_text(box.text), "") << i;
    }
    EXPECT_EQ(any_text(box.value_format.format), row.format) << i;
    EXPECT_EQ(box.font_size, 16) << i;
    EXPECT_EQ(box.min_font_size, 14) << i;
    EXPECT_FLOAT_EQ(box.value_format.scale, row.scale) << i;
  }
}

}  // namespace
}  // namespace Gui::test
