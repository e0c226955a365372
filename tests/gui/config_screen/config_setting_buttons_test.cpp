// A configuration screen's table of setting buttons: which rows it takes,
// where their rectangles land, the order in which touches test them and
// what the button touched opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_screen_fixture.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using Calls = std::vector<std::string>;

SettingButtonDescriptor button_row(int index, int style, Rect rect, int window, int item, int param) {
  SettingButtonDescriptor row{};
  row.index = index;
  row.style = style;
  row.rect = rect;
  row.label = "Setting";
  row.layout = 0;
  row.target_window = window;
  row.target_item = item;
  row.target_param = param;
  return row;
}

// Three overlapping buttons: an item, a hidden window and an item of the sub 4.
const SettingButtonDescriptor kRows[] = {
    button_row(0, 10, {10, 110, 200, 100}, -1, 3, 0), button_row(1, kHiddenButtonStyle, {100, 110, 200, 100}, 41, 2, 7),
    button_row(2, 10, {150, 150, 100, 50}, -1, 5, 4), button_row(3, 10, {300, 300, 100, 50}, 41, 2, 7),
    button_row(5, 10, {300, 400, 100, 50}, 42, 0, 0),  // not at its position: skipped
};
constexpr int kRowCount = 5;

class ButtonScreen : public RecordingConfigScreen {
 public:
  ButtonScreen() { choice_next = -1; }
  void show_screen(GuiData data, GtkWidget* widget) override {
    RecordingConfigScreen::show_screen(data, widget);
    set_setting_buttons(kRows, buttons, kRowCount);
  }
  SettingButton buttons[kRowCount];
};

TEST_F(ConfigScreenTest, RowsAtTheirPositionBecomeButtonsPlacedForTheFrame) {
  ButtonScreen framed;
  show(framed, 0, 0);
  EXPECT_EQ(framed.setting_button_count(), kRowCount);
  EXPECT_EQ(framed.setting_buttons(), framed.buttons);
  EXPECT_EQ(framed.buttons[0].rect(), (Rect{10, 110, 200, 100}));
  EXPECT_EQ(framed.buttons[4].rect(), Rect{});
  EXPECT_EQ(framed.buttons[4].target().window, -1);

  // A screen without the frame has its rectangles in the content area.
  RecordingConfigScreen unframed;
  SettingButton buttons[kRowCount];
  unframed.set_setting_buttons(kRows, buttons, kRowCount);
  EXPECT_EQ(buttons[0].rect(), (Rect{11, 161, 200, 100}));

  SettingButton untouched[1];
  unframed.set_setting_buttons(kRows, untouched, 0);
  unframed.set_setting_buttons(nullptr, untouched, 1);
  unframed.set_setting_buttons(kRows, nullptr, 1);
  EXPECT_EQ(untouched[0].rect(), Rect{});
  EXPECT_EQ(unframed.setting_buttons(), buttons);
}

TEST_F(ConfigScreenTest, TouchesTestTheButtonsFromTheLastAndSkipTheInvalidAndHidden) {
  struct Case {
    double x;
    double y;
    bool invalidate_2;
    Calls calls;
  };
  const Case cases[] = {
      // The item the button opened stays: the choice's next item is not selected.
      {160, 160, false, {"open 5 4", "label", "choice 0 -1 - 2"}},
      {160, 160, true, {"open 3 0", "label", "choice 0 -1 - 0"}},
      {250, 120, false, {"choice 0 -1 - -1", "label"}},  // only the hidden button
      {20, 120, false, {"open 3 0", "label", "choice 0 -1 - 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.invalidate_2);
    ButtonScreen screen;
    show(screen, 0, 0);
    if (c.invalidate_2) screen.buttons[2].set_invalid();
    screen.take_calls();
    tap(c.x, c.y + 1);
    EXPECT_EQ(screen.take_calls(), c.calls);
  }
}

TEST_F(ConfigScreenTest, AButtonWithATargetWindowOpensItWithItsParameters) {
  show_window(5, 0, 0, 1, -1);
  ButtonScreen screen;
  show(screen, 0, 0);
  screen.take_calls();
  GdkEventButton event = button_event(GDK_BUTTON_RELEASE, 350, 320);
  EXPECT_EQ(screen.press_setting_button(&event), 3);
  EXPECT_EQ(get_current_window(), 41);
  EXPECT_EQ(box_int("param1"), 7);
  EXPECT_EQ(box_int("param2"), 2);
  ASSERT_FALSE(window_history().empty());
  EXPECT_EQ(window_history().back().window, 5);
  EXPECT_EQ(screen.take_calls(), Calls{});

  GdkEventButton outside = button_event(GDK_BUTTON_RELEASE, 5, 5);
  EXPECT_EQ(screen.press_setting_button(&outside), -1);
}

TEST_F(ConfigScreenTest, TheBrowseStateDrawsTheButtonsAndTheEditStateDoesNot) {
  ButtonScreen screen;
  show(screen, 0, 0);
  ImageSurface browsing;
  screen.draw(browsing.cr());
  EXPECT_TRUE(near(browsing.at(350, 340), Pixel{9, 100, 33}));
  screen.editor_mode = selection_mode::kList;
  screen.select_item(6, -1, 0);
  ImageSurface editing;
  screen.draw(editing.cr());
  EXPECT_NE(editing.bytes(), browsing.bytes());
  EXPECT_EQ(editing.at(300, 300), editing.at(301, 200));  // no button edge in the editor
}

}  // namespace
}  // namespace Gui::test
