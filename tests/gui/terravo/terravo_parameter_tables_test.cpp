// The Terravo Express parameter screen's tables: three columns of five
// panels, the third showing the average population, and the title box.
#include "gui/terravo/terravo_parameter_tables.h"

#include <gtest/gtest.h>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

namespace Gui::test {
namespace {

TEST(TerravoParameterTablesTest, ThreeColumnsOfFivePanelsTheLastShowingThePopulation) {
  struct Column {
    int x;
    int width;
    int style;
    int layout;
  };
  const Column columns[] = {{10, 230, 11, 0}, {250, 140, 11, 0}, {400, 130, 12, 5}};
  // Rows are 73 apart: a panel of 68 and a gap of 5.
  const int row_y[] = {50, 123, 196, 269, 342};
  for (int i = 0; i < kTerravoParameterPanelCount; ++i) {
    const SettingButtonDescriptor& panel = kTerravoParameterPanels[static_cast<std::size_t>(i)];
    // Panels run down the columns: index 7 is column 1, row 2, so its rectangle is {250, 196, 140,
    // 68}. These arrays answer for indexes 0 to 14.
    const Column& column = columns[i / 5];
    EXPECT_EQ(panel.index, i);
    EXPECT_EQ(panel.rect, (Rect{column.x, row_y[i % 5], column.width, 68})) << i;
    EXPECT_EQ(panel.style, column.style) << i;
    EXPECT_EQ(panel.layout, column.layout) << i;
    EXPECT_EQ(panel.target_window, -1) << i;
    if (i >= 10) {
      ASSERT_TRUE(panel.label.translatable()) << i;
      EXPECT_STREQ(panel.label.text_spec().message_id, "Avg. Pop.") << i;
      // One decimal and none: the screen's averages use the first form below 100 and the second
      // from 100 up.
      EXPECT_STREQ(panel.value_format.format.plain_text(), "%.1f") << i;
      EXPECT_STREQ(panel.value_format.format2.plain_text(), "%.0f") << i;
    } else {
      // Names and kinds depend on the loaded field, so these panels carry neither a translatable
      // nor a plain label.
      EXPECT_EQ(panel.label.text_spec().message_id, nullptr) << i;
      EXPECT_EQ(panel.label.plain_text(), nullptr) << i;
    }
  }
  const TextBoxDescriptor& title = kTerravoParameterTitle;
  ASSERT_TRUE(title.text.translatable());
  // This is the table's own text; a screen without a field model shows "Terravo Express" in its
  // place.
  EXPECT_STREQ(title.text.text_spec().message_id, "Select Parameter");
  EXPECT_EQ(title.rect, (Rect{0, 0, 540, 48}));
  EXPECT_EQ(title.font_size, 18);
  EXPECT_EQ(title.min_font_size, 16);
  EXPECT_EQ(title.bg, kBoxGrey);
  EXPECT_EQ(title.fg, kWhite);
}

}  // namespace
}  // namespace Gui::test
