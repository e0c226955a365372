// The advanced configuration screen's tables: the sixteen buttons with
// their labels, layouts and editors, the value and caution boxes, and the
// four option lists.
#include "gui/planter_setup/advanced/advanced_configuration_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/text/enum_names/enum_name_map.h"
#include "gui/config_screen/setting_button.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

// Rows and descriptors are paired by index, so the order of the table is pinned along with its
// contents. Too many rows would not compile, while too few would leave zero-filled ones, whose
// window and item of 0 differ from the -1 that stands for none.
TEST(AdvancedConfigurationTablesTest, SixteenButtonsInFourColumnsWithTheirEditors) {
  struct Row {
    const char* label;  // null: none
    int layout;
    const char* format;  // null: none
    int window;
    int item;
  };
  const Row rows[kAdvancedConfigurationButtonCount] = {
      {nullptr, 0, nullptr, -1, -1},
      {"Bad GPS\nCorrection", 1, nullptr, -1, 2},
      {"Simulated\nSpeed", 1, "%.2f", -1, 5},
      {"Simulated\nGPS Data", 1, nullptr, -1, 7},
      {"Switch to\nCalvex\nUltra Mode", 0, nullptr, -1, -1},
      {"Aux\nSensors", 0, nullptr, 89, -1},
      {"Language", 4, nullptr, -1, 8},
      {"Enable\nRemote\nSupport", 0, nullptr, -1, -1},
      {"Pass Closure\n Mode", 1, nullptr, -1, 10},
      {"Show\nPass Lines", 1, nullptr, -1, 11},
      {nullptr, 0, nullptr, -1, -1},
      {nullptr, 0, nullptr, -1, -1},
      {"Reboot\nDisplay\nUnit", 0, nullptr, -1, -1},
      {"Restart\nApplication", 0, nullptr, -1, -1},
      {"Restart\nComm", 0, nullptr, -1, -1},
      {"Repair\nData\nStorage", 0, nullptr, -1, -1},
  };
  for (int i = 0; i < kAdvancedConfigurationButtonCount; ++i) {
    const SettingButtonDescriptor& button = kAdvancedConfigurationButtons[static_cast<std::size_t>(i)];
    const Row& row = rows[i];
    EXPECT_EQ(button.index, i);
    EXPECT_EQ(button.style, 10) << i;
    // The grid fills row by row, four to a row, with a pitch of 135 by 96 for cells of 133 by 94,
    // which leaves two pixels between neighbours. Button 14 lands at x 2 * 135 = 270 and y 46 + 3
    // * 96 = 334. The screen test finds it at 271, 385, because the shown grid is shifted by 1,
    // 51.
    EXPECT_EQ(button.rect, (Rect{(i % 4) * 135, 46 + (i / 4) * 96, 133, 94})) << i;
    if (row.label != nullptr) {
      ASSERT_TRUE(button.label.translatable()) << i;
      EXPECT_STREQ(button.label.text_spec().message_id, row.label) << i;
    } else {
      // A label can hold a message id or a plain text, so both must be null for the button to have
      // no label.
      EXPECT_EQ(button.label.text_spec().message_id, nullptr) << i;
      EXPECT_EQ(button.label.plain_text(), nullptr) << i;
    }
    EXPECT_EQ(button.layout, row.layout) << i;
    // EXPECT_STREQ takes two null pointers as equal, so a row without a format passes only when
    // the descriptor has none either.
    EXPECT_STREQ(button.value_format.format.plain_text(), row.format) << i;
    EXPECT_EQ(button.target_window, row.window) << i;
    EXPECT_EQ(button.target_item, row.item) << i;
    EXPECT_EQ(button.target_param, -1) << i;
  }
}

TEST(AdvancedConfigurationTablesTest, TheValueBoxesTheTitleAndTheCaution) {
  const RgbColor yellow{1, 1, 0};
  struct Row {
    const char* text;
    Rect rect;
    int font;
    int min_font;
    RgbColor bg;
    RgbColor fg;
  };
  // Boxes 0 and 3 have the same rectangle, so one drawn after the other would cover it. They
  // differ in text and background only.
  const Row rows[kAdvancedConfigurationBoxCount] = {
      {"ON", {550, 340, 80, 32}, 16, 14, yellow, kBlack},
      {"Normal", {550, 148, 80, 32}, 16, 14, kBoxGrey, kBlack},
      {"Calc", {550, 244, 80, 32}, 16, 14, kBoxGrey, kBlack},
      {"Normal", {550, 340, 80, 32}, 16, 14, kBoxGrey, kBlack},
      {"Motor Drive Password", {1, 51, 540, 48}, 28, 20, kBoxGrey, kWhite},
      {"Caution:", {266, 111, 270, 32}, 48, 28, kBoxGrey, yellow},
      {"By Enabling this feature,\nthe motors WILL drive\nwhen the simulated GPS is\nenabled without the\nAutoLoad "
       "switches being\nheld up.\n\nConsider all safety\nconcerns.\n\nIn order to stop motors,\ntoggle down the "
       "Master\nPlant switch.",
       {266, 151, 270, 330},
       18,
       16,
       kBoxGrey,
       kWhite},
  };
  for (int i = 0; i < kAdvancedConfigurationBoxCount; ++i) {
    const TextBoxDescriptor& box = kAdvancedConfigurationBoxes[static_cast<std::size_t>(i)];
    const Row& row = rows[i];
    EXPECT_EQ(box.id, i);
    ASSERT_TRUE(box.text.translatable()) << i;
    EXPECT_STREQ(box.text.text_spec().message_id, row.text) << i;
    EXPECT_EQ(box.rect, row.rect) << i;
    EXPECT_EQ(box.font_size, row.font) << i;
    EXPECT_EQ(box.min_font_size, row.min_font) << i;
    EXPECT_EQ(box.bg, row.bg) << i;
    EXPECT_EQ(box.fg, row.fg) << i;
  }
}

TEST(AdvancedConfigurationTablesTest, TheFourOptionListsInTheirOrder) {
  const std::vector<std::vector<std::string>> expected = {{"Normal", "Enhanced"},
                                                          {"Normal", "Force RMC"},
                                                          {"Normal", "RMC"},
                                                          {"Use Calc'd Speed", "Disabled", "Use GPS Speed"}};
  // The sizes must agree before the loop, which indexes both containers with the same i.
  ASSERT_EQ(expected.size(), kAdvancedConfigurationOptionLists.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::vector<std::string> texts;
    int value = 0;
    for (const veltrin::config::EnumName& entry : kAdvancedConfigurationOptionLists[i]->entries()) {
      // Values count up from 0 without gaps in list order, so a row number equals its value: "Use
      // GPS Speed" is both row 2 and value 2. The macro evaluates its arguments once, so the
      // counter advances by one for each entry.
      EXPECT_EQ(entry.value, value++) << entry.text;
      texts.emplace_back(entry.text);
    }
    EXPECT_EQ(texts, expected[i]) << "list " << i + 1;
  }
}

}  // namespace
}  // namespace Gui::test
