// The edit hybrid screen's button table: translatable labels over values,
// the seed counts as whole numbers, each button's editor item, no window.
#include "gui/test_stand/edit_hybrid_buttons.h"

#include <gtest/gtest.h>

#include "gui/config_screen/setting_button.h"
#include "gui/widgets/rect.h"

namespace Gui::test {
namespace {

// Walks the button table and a local table of expected rows in step, so the position in the table
// is itself checked against the index stored in the button. Style, layout, target window and the
// missing image are the same for the seven buttons and are compared with constants.
TEST(EditHybridButtonsTest, EachButtonShowsItsFieldAndOpensItsEditor) {
  struct Row {
    const char* label;
    Rect rect;
    // EXPECT_STREQ accepts two null pointers as equal and a null against a text as different, so
    // null here demands that the button has no format.
    const char* format;  // null: none
    int item;
  };
  const Row rows[kEditHybridButtonCount] = {
      {"Name", {0, 46, 268, 94}, nullptr, -1},
      {"Lot Number", {270, 46, 268, 94}, nullptr, 4},
      {"Shape", {0, 142, 133, 94}, nullptr, 5},
      {"Seeds\nPer Unit", {135, 142, 133, 94}, "%.0f", 7},
      {"Seeds Per\nPound", {270, 142, 133, 94}, "%.0f", 8},
      {"Pounds\nPer Unit", {405, 142, 133, 94}, "%.0f", 9},
      {"Seed Company", {0, 238, 268, 94}, nullptr, -1},
  };
  for (int i = 0; i < kEditHybridButtonCount; ++i) {
    const SettingButtonDescriptor& button = kEditHybridButtons[static_cast<std::size_t>(i)];
    const Row& row = rows[i];
    EXPECT_EQ(button.index, i);
    EXPECT_EQ(button.style, 10) << i;
    EXPECT_EQ(button.rect, row.rect) << i;
    // This assertion ends the test on failure, because the next line reads the label's text spec.
    ASSERT_TRUE(button.label.translatable()) << i;
    EXPECT_STREQ(button.label.text_spec().message_id, row.label) << i;
    EXPECT_EQ(button.layout, 1) << i;
    EXPECT_STREQ(button.value_format.format.plain_text(), row.format) << i;
    EXPECT_EQ(button.target_window, -1) << i;
    EXPECT_EQ(button.target_item, row.item) << i;
    EXPECT_EQ(button.image_path, nullptr) << i;
  }
}

}  // namespace
}  // namespace Gui::test
