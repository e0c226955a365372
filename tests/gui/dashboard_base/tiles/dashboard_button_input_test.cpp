// Touches on a tile: presses and releases ignored while a popup is shown, a
// release taken by the enabled setting button under it first, and the
// setting buttons initialised from their layout entries.
#include <gtest/gtest.h>

#include <array>

#include "gui/config_screen/setting_button.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Placed away from the origin, so that a button rectangle left relative to the tile would not
// match the expected screen position.
constexpr Rect kTile{200, 100, 184, 116};

// The label is the text a button falls back on when its layout entry has none, as button 1 shows.
SettingButtonDescriptor descriptor(int32_t index, int style) {
  SettingButtonDescriptor row{};
  row.index = index;
  row.style = style;
  row.label = "Descriptor";
  row.layout = 0;
  row.target_window = -1;
  return row;
}

// Button 0 at 10, 60, 80 x 40 and button 1 at 95, 60, 80 x 40 in class 5.
struct ButtonTables {
  std::array<SettingButtonDescriptor, 2> descriptors = {{descriptor(0, 10), descriptor(1, 10)}};
  // The class 1 entry after the class 5 one must not be picked: it would give button 0 the text
  // "Other" and a 10 x 10 rectangle.
  std::array<TileSettingButtonLayout, 2> layouts = {{
      {0, {{{5, {10, 60, 80, 40}, "Left", {}}, {1, {0, 0, 10, 10}, "Other", {}}}}},
      {1, {{{5, {95, 60, 80, 40}, {}, {}}}}},
  }};
  SettingButton buttons[2];
};

// The tables are bound before the tile is placed, because the placement is what gives the buttons
// their rectangles and labels. The calls recorded by placing are then dropped, so that each test
// sees only its own.
class TileInputTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    tile_.set_setting_buttons(tables_.descriptors.data(), tables_.layouts.data(), tables_.buttons, 2);
    tile_.place(0, nullptr, gui_data(), kSixTileClass, kTile);
    tile_.take_calls();
  }

  // Sends a release without a press before it; the tile does not need one to act.
  void release_at(double x, double y) {
    GdkEventButton event = button_event_at(x, y);
    tile_.dispatch_release(nullptr, &event);
  }

  // The tile is handed pointers into these tables, so they are declared before it and destroyed
  // after it.
  ButtonTables tables_;
  RecordingTile tile_;
};

// Rectangles are the tile's origin plus the entry's offset: 200 + 10 and 100 + 60 give 210, 160
// for button 0. Button 1 has an empty text in its entry and so keeps the descriptor's label.
TEST_F(TileInputTest, TheButtonsAreInitialisedFromTheEntriesOfTheClass) {
  EXPECT_EQ(tables_.buttons[0].rect(), (Rect{210, 160, 80, 40}));
  EXPECT_EQ(tables_.buttons[1].rect(), (Rect{295, 160, 80, 40}));
  EXPECT_STREQ(tables_.buttons[0].label_box().text(), "Left");
  EXPECT_STREQ(tables_.buttons[1].label_box().text(), "Descriptor");
}

// Button 0 covers x 210 to 289 and y 160 to 199. At x = 290 the release falls in the gap before
// button 1, which starts at 295, and goes straight to the tile. When the setting button's handler
// reports the release as not handled, the tile gets it as well, after the button.
TEST_F(TileInputTest, AReleaseGoesToTheEnabledSettingButtonUnderItFirst) {
  struct Case {
    double x;
    double y;
    bool handled;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {250, 180, true, {"setting 0"}},     {210, 160, true, {"setting 0"}},  // the left and top edges are in
      {300, 199, true, {"setting 1"}},     {250, 180, false, {"setting 0", "release 0 250"}},
      {290, 180, true, {"release 0 290"}},  // the right edge is out
      {250, 200, true, {"release 0 250"}},  // the bottom edge is out
      {250, 120, true, {"release 0 250"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Sets what the recording tile answers when it is offered a setting button's release.
    tile_.handles_setting_buttons = c.handled;
    release_at(c.x, c.y);
    EXPECT_EQ(tile_.take_calls(), c.calls);
  }
}

TEST_F(TileInputTest, AReleaseOnADisabledSettingButtonReachesTheTile) {
  // Changed after placing, since placing initialises the buttons. With the button enabled, the
  // same release would be recorded as "setting 0".
  tables_.buttons[0].set_style(nullptr, kHiddenButtonStyle, 0);
  release_at(250, 180);
  EXPECT_EQ(tile_.take_calls(), (std::vector<std::string>{"release 0 250"}));
}

TEST_F(TileInputTest, PressesAndReleasesAreIgnoredWhileAPopupIsShown) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  Popup popup;
  show_popup(popup);
  ASSERT_TRUE(popup_shown());
  GdkEventButton press = button_event_at(250, 180);
  tile_.dispatch_press(nullptr, &press);
  release_at(250, 180);
  release_at(250, 120);
  // Motion is not held back by the popup: it is the one call recorded out of four events.
  GdkEventMotion motion = motion_event_at(260, 180);
  tile_.dispatch_motion(nullptr, &motion);
  EXPECT_EQ(tile_.take_calls(), (std::vector<std::string>{"motion 260"}));
  hide_popup(popup);
  ASSERT_FALSE(popup_shown());
  // With the popup gone the same press gets through. It lies on button 0 but is still reported to
  // the tile, as only releases are offered to the setting buttons first.
  tile_.dispatch_press(nullptr, &press);
  release_at(250, 120);
  EXPECT_EQ(tile_.take_calls(), (std::vector<std::string>{"press 0 250", "release 0 250"}));
}

// SetUp has already placed the tile with this class and rectangle, yet placing it again still
// subscribes and updates. After unplace() a data change reaches nothing.
TEST_F(TileInputTest, PlacingSubscribesForTheWindowAndRefreshes) {
  tile_.place(5, nullptr, gui_data(), kSixTileClass, kTile);
  EXPECT_EQ(tile_.take_calls(), (std::vector<std::string>{"subscribe 5", "update"}));
  EXPECT_EQ(tile_.window(), 5);
  tile_.unplace();
  tile_.on_gui_data_changed(gui_data());
  EXPECT_EQ(tile_.take_calls(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Gui::test
