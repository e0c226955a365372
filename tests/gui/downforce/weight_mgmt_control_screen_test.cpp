// The weight management control screen (window 132) laid out from its
// setting-button table: each button's place, style, label and target, and
// what a touch of each opens.
#include "gui/downforce/weight_mgmt_control_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

// Checks the buttons of window 132 against kButtons, a table of expected values held apart from
// the screen's own. One test compares the built buttons and the labels of their source table, one
// taps the middle of each button on a freshly shown screen, and one draws the screen and counts
// the pixels each button changed. The first two tests use one index for the screen and for
// kButtons, so both must list the buttons in the same order and number.
constexpr int kWeightMgmtControlWindow = 132;
constexpr int kWeightMgmtAutoSetupWindow = 133;

class WeightMgmtControlScreenTest : public ConfigScreenTest {
 protected:
  static WeightMgmtControlScreen& shown_weight_mgmt_control_screen() {
    return show_registry_screen<WeightMgmtControlScreen>(kWeightMgmtControlWindow);
  }
};

struct ButtonCase {
  Rect rect;  // in the window: the table's rectangle moved into the content area
  int style;
  const char* label;
  bool translatable;
  // A negative window means that a touch opens nothing and the screen stays.
  SettingTarget target;
};

const ButtonCase kButtons[] = {
    {{11, 380, 140, 94}, 12, "Enabled", true, {-1, -1, -1}},
    {{171, 364, 140, 52}, 12, "Automatic", true, {-1, -1, -1}},
    {{171, 421, 140, 52}, 12, "Manual", true, {-1, -1, -1}},
    {{331, 345, 198, 48}, 11, "Increase", true, {-1, -1, -1}},
    {{323, 394, 214, 32}, 12, "--", false, {kWeightMgmtAutoSetupWindow, 17, 1}},
    {{331, 428, 198, 48}, 11, "Decrease", true, {-1, -1, -1}},
};

TEST_F(WeightMgmtControlScreenTest, EveryRowBecomesALabelOnlyButtonInTheContentArea) {
  WeightMgmtControlScreen& screen = shown_weight_mgmt_control_screen();
  // Stops the test on a wrong count, before the loop asks the screen for a button it doesn't have.
  ASSERT_EQ(screen.setting_button_count(), kWeightMgmtControlButtons);
  for (int i = 0; i < kWeightMgmtControlButtons; ++i) {
    SCOPED_TRACE(i);
    const ButtonCase& c = kButtons[i];
    SettingButton& button = screen.button(i);
    EXPECT_EQ(button.rect(), c.rect);
    EXPECT_EQ(button.style(), c.style);
    EXPECT_EQ(button.layout_id(), 0);
    EXPECT_TRUE(button.value_box().hidden());
    EXPECT_TRUE(button.units_box().hidden());
    EXPECT_EQ(button.image(), nullptr);
    EXPECT_EQ(button.veil_when_invalid(), 0);
    EXPECT_EQ(button.target().window, c.target.window);
    EXPECT_EQ(button.target().item, c.target.item);
    EXPECT_EQ(button.target().param, c.target.param);
    EXPECT_EQ(text_in(button.label_box()), c.label);
    EXPECT_EQ(button.label_box().suffix(), std::string());

    // The table keeps its labels untranslated; the button translates its own.
    const TextArg& label = weight_mgmt_control_buttons[static_cast<std::size_t>(i)].label;
    EXPECT_EQ(label.translatable(), c.translatable);
    // A plain label such as "--" is its own translation, while a translatable one holds none here
    // and is known by its message id.
    EXPECT_EQ(label.translation(), c.translatable ? nullptr : label.plain_text());
    if (c.translatable) {
      EXPECT_STREQ(label.text_spec().message_id, c.label);
    }
  }
}

TEST_F(WeightMgmtControlScreenTest, OnlyTheValueButtonOpensAWindow) {
  for (int i = 0; i < kWeightMgmtControlButtons; ++i) {
    SCOPED_TRACE(i);
    const ButtonCase& c = kButtons[i];
    // Leaves window 132 first, so that each pass taps a newly shown screen and not the window the
    // previous tap opened.
    show_window(5, 0, 0, 1, -1);
    shown_weight_mgmt_control_screen();
    // The middle of the button, one pixel lower: the value button at {323, 394, 214, 32} is tapped
    // at (430, 411).
    tap(c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2 + 1);
    if (c.target.window < 0) {
      EXPECT_EQ(get_current_window(), kWeightMgmtControlWindow);
      continue;
    }
    EXPECT_EQ(get_current_window(), kWeightMgmtAutoSetupWindow);
    // The target's param travels as param1 and its item as param2, the reverse of their order in
    // the table.
    EXPECT_EQ(box_int("param1"), 1);
    EXPECT_EQ(box_int("param2"), 17);
    ASSERT_FALSE(window_history().empty());
    EXPECT_EQ(window_history().back().window, kWeightMgmtControlWindow);
  }
}

TEST_F(WeightMgmtControlScreenTest, TheScreenPaintsItsButtonsOnTheContentBackground) {
  WeightMgmtControlScreen& screen = shown_weight_mgmt_control_screen();
  ImageSurface painted(CAIRO_FORMAT_RGB24);
  screen.draw(painted.cr());
  // A point above the highest button, which starts at y 345, so only the background can show
  // there.
  EXPECT_EQ(painted.at(200, 150), (Pixel{20, 20, 20}));
  // Each button paints its label, and the step buttons their face too.
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.label);
    int changed = 0;
    // Skips two pixels on each side to leave the button's edge out. For the 214 by 32 value button
    // that leaves 210 by 28 pixels, of which more than 20 must differ from the background.
    for (int y = c.rect.y + 2; y < c.rect.y + c.rect.h - 2; ++y) {
      for (int x = c.rect.x + 2; x < c.rect.x + c.rect.w - 2; ++x) {
        changed += painted.at(x, y) != Pixel{20, 20, 20} ? 1 : 0;
      }
    }
    EXPECT_GT(changed, 20);
  }
}

}  // namespace
}  // namespace Gui::test
