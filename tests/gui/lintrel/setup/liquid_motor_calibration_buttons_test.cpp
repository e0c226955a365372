// The liquid motor calibration screen's one-button table: its translatable
// label, no picture, no target.
#include <gtest/gtest.h>

#include "gui/lintrel/setup/liquid_motor_calibration_buttons.h"

namespace Gui::test {
namespace {

// Checks the single entry of the calibration screen's button table: its place, its translatable
// label, and that the parts it doesn't use are null or -1.
TEST(LiquidMotorCalibrationButtonsTest, TheOneButtonAsksToContinueAndShowsNoPicture) {
  // Asserted first, so that entry 0 is read only when it exists.
  ASSERT_EQ(kLiquidMotorCalibrationButtons.size(), 1u);
  const SettingButtonDescriptor& button = kLiquidMotorCalibrationButtons[0];
  EXPECT_EQ(button.index, 0);
  EXPECT_EQ(button.style, 11);
  EXPECT_EQ(button.rect, (Rect{50, 200, 440, 92}));
  ASSERT_TRUE(button.label.translatable());
  EXPECT_STREQ(button.label.text_spec().message_id, "Press to Continue");
  EXPECT_EQ(button.label.text_spec().plural_id, nullptr);
  // The value has neither a plain text nor a message.
  EXPECT_EQ(button.label_value.plain_text(), nullptr);
  EXPECT_EQ(button.label_value.text_spec().message_id, nullptr);
  EXPECT_EQ(button.image_path, nullptr);
  EXPECT_EQ(button.target_window, -1);
  EXPECT_EQ(button.target_item, -1);
}

}  // namespace
}  // namespace Gui::test
