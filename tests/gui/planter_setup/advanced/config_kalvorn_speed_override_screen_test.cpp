// The Kalvorn speed override screen (window 177) on the real main window,
// opened from the Kalvorn advanced setup screen: its drawn page, the
// refused entries, and the one command and return that the display
// setting's access code brings.
#include "gui/planter_setup/advanced/config_kalvorn_speed_override_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "support/debug_log_lines.h"

namespace Gui::test {
namespace {

using KvSpeedOverrideScreen = ConfigKalvornSpeedOverrideScreen;

// Checks a screen that asks for a code before it lets the speed requirement be switched off. The
// tests put text straight into the digit pad and press Enter; a match gives one command with value
// 1, a confirmation popup and the return to window 169, and anything else gives a refusal popup
// with the pad still open. The expected code comes from the display configuration, which is posted
// before the screen is shown when a test needs another than the default.
constexpr int kOverrideWindow = 177;
constexpr int kKalvornAdvancedWindow = 169;
constexpr const char* kRefusedText = "Invalid password. Please try again.";
// Compared whole with the popup, so any change of wording on the screen has to be made here too.
constexpr const char* kDisabledText =
    "Kalvorn speed requirement is now disabled. Cylinders will energize when planter is stationary.";

// Holds the steps shared by the tests and the check that the pad is still there after a refusal.
class KalvornSpeedOverrideScreenTest : public HiddenSetupTest {
 protected:
  void SetUp() override {
    HiddenSetupTest::SetUp();
    use_config(veltrin::config::PlanterConfig());
    // The call takes out popups that are already waiting, so that a test's first look at the
    // messages finds only its own.
    popup_messages();
  }
  // Window 169 is given as the previous window, the same place to which an accepted code returns.
  static KvSpeedOverrideScreen& shown_screen(int param2 = -1) {
    return shown<KvSpeedOverrideScreen>(kOverrideWindow, kKalvornAdvancedWindow, param2);
  }
  // Setting the text directly, not by tapping digits, allows entries with letters and blanks.
  static void type_and_enter(KvSpeedOverrideScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  static void post_access_code(const char* code) {
    DisplayConfig display;
    display.motor_drive_access_code = code;
    post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
    // The tick lets the GUI data take in the packet just posted; callers do this before they show
    // the screen.
    gui_data()->tick();
  }
  // Used after opening and after each refused code. The ASSERT in it ends only this helper, not
  // the test that called it.
  static void expect_pad_open(KvSpeedOverrideScreen& screen) {
    EXPECT_EQ(get_current_window(), kOverrideWindow);
    ASSERT_TRUE(screen.selection_window().is_open());
    EXPECT_EQ(screen.selection_window().active_item(), KvSpeedOverrideScreen::kAccessCodePad);
    EXPECT_EQ(screen.selection_window().mode(), selection_mode::kDigitPad);
    // The pad spans x 5 to 264, which leaves the caution and warning texts, starting at x 271,
    // uncovered.
    EXPECT_EQ(screen.selection_window().rect(), (Rect{5, 55, 260, 428}));
  }
};

TEST_F(KalvornSpeedOverrideScreenTest, IsTheScreenOfItsWindow) {
  // Looks the screen up by window number and type; the check is only that this does not throw.
  EXPECT_NO_THROW(screen_of_window<KvSpeedOverrideScreen>(kOverrideWindow));
}

TEST_F(KalvornSpeedOverrideScreenTest, ShowOpensTheCodePadBesideTheCautionText) {
  // Unlike window 169, where 0 means no editor, this screen opens its pad for both values.
  for (const int param2 : {-1, 0}) {
    SCOPED_TRACE(param2);
    KvSpeedOverrideScreen& screen = shown_screen(param2);
    expect_pad_open(screen);
  }
  KvSpeedOverrideScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.title_box()), "Advanced Setup");
  EXPECT_EQ(text_in(screen.text_box(KvSpeedOverrideScreen::kHeadingBox)), "Disable Speed Requirement");
  EXPECT_EQ(text_in(screen.text_box(KvSpeedOverrideScreen::kCautionBox)), "Caution:");
  // rfind with position 0 returns 0 only when the text starts with these words, so the rest of the
  // warning is left unchecked.
  EXPECT_EQ(text_in(screen.text_box(KvSpeedOverrideScreen::kWarningBox)).rfind("By enabling this\nfeature, Kalvorn", 0), 0u);
  // From the content origin (1, 51).
  EXPECT_EQ(screen.text_box(KvSpeedOverrideScreen::kCautionBox).rect(), (Rect{271, 106, 260, 70}));
  // Starts 5 pixels below the caution box, which ends at 106 + 70 = 176.
  EXPECT_EQ(screen.text_box(KvSpeedOverrideScreen::kWarningBox).rect(), (Rect{271, 181, 260, 280}));

  ImageSurface image;
  screen.draw(image.cr());
  // The texts are drawn over the page's green; the caution word is yellow.
  EXPECT_TRUE(near(image.at(273, 108), pixel_of(kPanelGreen))) << image.at(273, 108);
  EXPECT_TRUE(near(image.at(273, 183), pixel_of(kPanelGreen))) << image.at(273, 183);
  // Counts pixels near yellow inside the caution box. Glyph edges are blended with the background,
  // so a minimum is asked for and not an exact number.
  int yellow = 0;
  const Rect caution = screen.text_box(KvSpeedOverrideScreen::kCautionBox).rect();
  for (int y = caution.y; y < caution.y + caution.h; ++y) {
    for (int x = caution.x; x < caution.x + caution.w; ++x) yellow += near(image.at(x, y), kYellowPixel) ? 1 : 0;
  }
  EXPECT_GT(yellow, 50);
  // The digit pad covers the left half: it is not the plain background there.
  EXPECT_GT(image.count_changed({5, 120, 255, 300}, image.raw(535, 178), true), 1000);
}

TEST_F(KalvornSpeedOverrideScreenTest, AWrongCodePopsTheTextPostsNothingAndStaysOpen) {
  KvSpeedOverrideScreen& screen = shown_screen();
  // The entries are near misses: empty, digits swapped, a blank inside, one digit short, one too
  // many, and a letter before or after. Matching only the beginning or some part of the text would
  // let one of them through.
  for (const char* wrong : {"", "9428", "94 27", "942", "94270", "x9427", "9427x"}) {
    SCOPED_TRACE(wrong);
    type_and_enter(screen, wrong);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{kRefusedText});
    EXPECT_TRUE(take_commands().empty());
    expect_pad_open(screen);
  }
  // No limit on the tries: the right code still works after them.
  type_and_enter(screen, "9427");
  EXPECT_EQ(take_commands().size(), 1u);
}

TEST_F(KalvornSpeedOverrideScreenTest, TheCodePostsOneOverrideAndReturnsWithTheConfirmation) {
  // Blanks around the code are ignored, while the blank inside it in the test before is refused.
  for (const char* typed : {"9427", "9427 ", "  9427"}) {
    SCOPED_TRACE(typed);
    // Shown anew for each entry, because an accepted code has already gone back to window 169.
    KvSpeedOverrideScreen& screen = shown_screen();
    type_and_enter(screen, typed);
    const std::vector<PostedSetupCommand> commands = take_commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].type, PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE);
    // The same command with value 0 is what window 169 posts to put the requirement back in force.
    EXPECT_EQ(commands[0].value, 1);
    EXPECT_EQ(get_current_window(), kKalvornAdvancedWindow);
    EXPECT_EQ(popup_messages(), std::vector<std::string>{kDisabledText});
    EXPECT_TRUE(committed().empty());
  }
  // The code never reaches the debug log.
  for (const std::string& line : take_log_lines()) EXPECT_EQ(line.find("9427"), std::string::npos) << line;
}

// Once the setting holds another code, the default one is refused; it does not remain as a second
// way in.
TEST_F(KalvornSpeedOverrideScreenTest, TheCodeIsTheDisplaySetting) {
  post_access_code("1357");
  KvSpeedOverrideScreen& screen = shown_screen();
  type_and_enter(screen, "9427");
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kRefusedText});
  EXPECT_TRUE(take_commands().empty());
  // Typed into the same open pad, since the refusal did not close it.
  type_and_enter(screen, "1357");
  EXPECT_EQ(take_commands().size(), 1u);
  EXPECT_EQ(get_current_window(), kKalvornAdvancedWindow);
}

// As numbers the two entries would be equal. Only a comparison of the text tells them apart, so
// the leading zero counts.
TEST_F(KalvornSpeedOverrideScreenTest, ACodeWithALeadingZeroIsComparedAsText) {
  post_access_code("09427");
  KvSpeedOverrideScreen& screen = shown_screen();
  type_and_enter(screen, "9427");
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kRefusedText});
  EXPECT_TRUE(take_commands().empty());
  type_and_enter(screen, "09427");
  EXPECT_EQ(take_commands().size(), 1u);
}

TEST_F(KalvornSpeedOverrideScreenTest, BackLeavesWithoutACommand) {
  shown_screen();
  tap_back();
  EXPECT_TRUE(take_commands().empty());
  // Tests only that the window was left, not which one follows.
  EXPECT_NE(get_current_window(), kOverrideWindow);
}

}  // namespace
}  // namespace Gui::test
