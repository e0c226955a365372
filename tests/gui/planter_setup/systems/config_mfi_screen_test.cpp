// The companion module settings screen (window 135) on the real main
// window, opened as the device status page opens it: the CLM serial number
// typed twice, the mismatch that starts over, and that an agreed number is
// neither sent nor stored.
#include "gui/planter_setup/systems/config_mfi_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

using MfiScreen = ConfigMFIScreen;

constexpr int kMfiWindow = 135;
constexpr int kMfiFromWindow = 15;
constexpr const char* kClmMismatch = "The serial numbers do not match. Please reenter the CLM serial number.";

class MfiScreenTest : public HiddenSetupTest {
 protected:
  void SetUp() override {
    HiddenSetupTest::SetUp();
    use_config(veltrin::config::PlanterConfig());
    popup_messages();
  }
  static MfiScreen& shown_screen(int param2 = MfiScreen::kSerialEntry) {
    return shown<MfiScreen>(kMfiWindow, kMfiFromWindow, param2);
  }
  static void type_and_enter(const char* text) {
    auto& screen = screen_of_window<MfiScreen>(kMfiWindow);
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  static void expect_entry(MfiScreen& screen, int item, const char* title) {
    EXPECT_EQ(get_current_window(), kMfiWindow);
    ASSERT_TRUE(screen.selection_window().is_open());
    EXPECT_EQ(screen.selection_window().active_item(), item);
    EXPECT_EQ(screen.selection_window().mode(), selection_mode::kNumberPad);
    EXPECT_EQ(text_in(screen.selection_window().title_box()), title);
    EXPECT_EQ(screen.selection_window().edit_text(), "");
  }
};

TEST_F(MfiScreenTest, IsTheScreenOfItsWindow) { EXPECT_NO_THROW(screen_of_window<MfiScreen>(kMfiWindow)); }

TEST_F(MfiScreenTest, ShowOpensTheFirstEntryAtOnce) {
  MfiScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.title_box()), "CLM Settings");
  expect_entry(screen, MfiScreen::kSerialEntry, "CLM Serial Number");
  ImageSurface image;
  image.fill(kBlue);
  screen.draw(image.cr());
  EXPECT_FALSE(near(image.at(20, 60), pixel_of(kBlue)));
  EXPECT_GT(image.count_changed({1, 100, 538, 370}, image.raw(20, 60), true), 2000);
  // With no item asked for, nothing is open and the content stays plain.
  MfiScreen& closed = shown_screen(-1);
  EXPECT_FALSE(closed.selection_window().is_open());
}

TEST_F(MfiScreenTest, MatchingEntriesReturnWithoutSendingAnything) {
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"12345", "12345"}, Case{" 42 ", "42"}}) {
    SCOPED_TRACE(c.first);
    MfiScreen& screen = shown_screen();
    type_and_enter(c.first);
    expect_entry(screen, MfiScreen::kSerialConfirmation, "Confirm CLM Serial Number");
    type_and_enter(c.second);
    EXPECT_EQ(get_current_window(), kMfiFromWindow);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{});
    // The agreed number goes nowhere: no command, no configuration change.
    EXPECT_TRUE(take_commands().empty());
    EXPECT_TRUE(committed().empty());
  }
}

TEST_F(MfiScreenTest, AMismatchShowsThePopupAndReopensTheFirstEntry) {
  MfiScreen& screen = shown_screen();
  type_and_enter("12345");
  type_and_enter("12354");
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kClmMismatch});
  expect_entry(screen, MfiScreen::kSerialEntry, "CLM Serial Number");
  // The new first entry replaces the kept one.
  type_and_enter("12354");
  EXPECT_EQ(screen.first_entry(), 12354);
  type_and_enter("12354");
  EXPECT_EQ(get_current_window(), kMfiFromWindow);
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(MfiScreenTest, BackLeavesFromEitherEntryWithoutAsking) {
  for (const bool confirming : {false, true}) {
    SCOPED_TRACE(confirming);
    shown_screen();
    if (confirming) type_and_enter("12345");
    tap_back();
    EXPECT_EQ(get_current_window(), kMfiFromWindow);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace Gui::test
