// The hidden fake blower-module page (window 201) on the real main window:
// its grid and toggles as drawn, the clamped average and spread of the
// faked kDose HD readings with their debug lines, and its arrows.
#include "gui/planter_setup/hidden/config_hidden_fake_bcm_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "support/debug_log_lines.h"

namespace Gui::test {
namespace {

using FakeBcmScreen = ConfigHiddenFakeBCMScreen;

constexpr int kFakeBcmWindow = 201;
// Serves both as the window from which the page is entered and as the one that its up arrow leads
// to.
constexpr int kFakeBcmLoggingWindow = 175;

// The average is kept within 0 to 200. The spread is kept within 0 to twice the average in force:
// 80 with an average of 30 becomes 60, while 59 stays 59. A negative average would put that upper
// limit below zero, and the spread is then 0, as 7 with -4 shows.
TEST(FakeKdoseReadingsTest, TheAverageAndSpreadAreClampedToTheirRanges) {
  struct Case {
    int entered;
    int average;  // in force, for the spread
    int stored_average;
    int stored_spread;
  };
  const Case cases[] = {
      {250, 200, 200, 250}, {201, 100, 200, 200}, {-5, 30, 0, 0},   {0, 0, 0, 0},
      {80, 30, 80, 60},     {500, 200, 200, 400}, {59, 30, 59, 59}, {7, -4, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entered << " " << c.average);
    EXPECT_EQ(clamped_fake_kdose_average(c.entered), c.stored_average);
    EXPECT_EQ(clamped_fake_kdose_spread(c.entered, c.average), c.stored_spread);
  }
}

class FakeBcmScreenTest : public HiddenSetupTest {
 protected:
  // Reading the popups at the end discards whatever the setup posted, so a test sees just its own
  // messages.
  void SetUp() override {
    HiddenSetupTest::SetUp();
    use_config(veltrin::config::PlanterConfig());
    popup_messages();
  }
  // A param2 of 0 shows the plain page. Passing kAverageEntry or kSpreadEntry instead opens the
  // page with that editor already showing.
  static FakeBcmScreen& shown_screen(int param2 = 0) {
    return shown<FakeBcmScreen>(kFakeBcmWindow, kFakeBcmLoggingWindow, param2);
  }
  static std::string label_of(FakeBcmScreen& screen, int button) { return text_in(screen.button(button).label_box()); }
  static std::string value_of(FakeBcmScreen& screen, int button) { return text_in(screen.button(button).value_box()); }
  static void enter_value(FakeBcmScreen& screen, int button, const char* text) {
    tap_rect(screen.button(button).rect());
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  // Pixels of the colour inside the button's label box, as drawn.
  static int label_pixels(FakeBcmScreen& screen, int button, const Pixel& colour) {
    ImageSurface image;
    screen.draw(image.cr());
    const Rect r = screen.button(button).label_box().rect();
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) count += near(image.at(x, y), colour) ? 1 : 0;
    }
    return count;
  }
};

TEST_F(FakeBcmScreenTest, ShowsTheGridWithTheSettingsAtTheirStart) {
  FakeBcmScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.title_box()), "Advanced Setup");
  EXPECT_EQ(screen.tab_bar_shown(), 0);
  EXPECT_FALSE(screen.selection_window().is_open());
  // From the content origin (1, 51): columns 0, 135, 270, 405, rows 46, 142, 238, 334.
  EXPECT_EQ(screen.button(0).rect(), (Rect{1, 97, 133, 94}));
  EXPECT_EQ(screen.button(FakeBcmScreen::kAverageButton).rect(), (Rect{1, 289, 133, 94}));
  EXPECT_EQ(screen.button(FakeBcmScreen::kSpreadButton).rect(), (Rect{136, 289, 133, 94}));
  EXPECT_EQ(screen.button(FakeBcmScreen::kDiagnosticsButton).rect(), (Rect{406, 385, 133, 94}));
  EXPECT_EQ(label_of(screen, 0), "Enable Fake\nBlower\nControl\nModule");
  EXPECT_EQ(label_of(screen, FakeBcmScreen::kAverageButton), "Fake kDose HD\nreadings average\n% of commanded");
  EXPECT_EQ(label_of(screen, FakeBcmScreen::kSpreadButton), "Fake kDose HD\nreadings % spread\nover sections");
  // The diagnostics setting starts on.
  EXPECT_EQ(label_of(screen, FakeBcmScreen::kDiagnosticsButton), "Disable\nDetailed\nwPrism\nDiagnostics");
  EXPECT_EQ(value_of(screen, FakeBcmScreen::kAverageButton), "0");
  EXPECT_EQ(value_of(screen, FakeBcmScreen::kSpreadButton), "0");
  // These are the cells other than 0, 8, 9 and 15, which hold the two toggles and the two values.
  for (const int empty : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}) EXPECT_EQ(label_of(screen, empty), "") << empty;

  // Drawn: yellow text on the diagnostics toggle, white on the module toggle.
  EXPECT_GT(label_pixels(screen, FakeBcmScreen::kDiagnosticsButton, kYellowPixel), 20);
  EXPECT_EQ(label_pixels(screen, 0, kYellowPixel), 0);
  EXPECT_GT(label_pixels(screen, 0, kWhitePixel), 20);
}

// A label names what the next tap will do, not the present state, so it reads "Disable" while the
// setting is on. The two toggles start from opposite states, which covers both directions, and the
// module is then tapped back to off.
TEST_F(FakeBcmScreenTest, TheTogglesInvertTheirSettingsAndRelabel) {
  FakeBcmScreen& screen = shown_screen();
  tap_rect(screen.button(0).rect());
  EXPECT_EQ(opt::d_fake_blower_control_module, 1);
  EXPECT_EQ(label_of(screen, 0), "Disable Fake\nBlower\nControl\nModule");
  EXPECT_GT(label_pixels(screen, 0, kYellowPixel), 20);
  tap_rect(screen.button(FakeBcmScreen::kDiagnosticsButton).rect());
  EXPECT_EQ(opt::d_detailed_wprism_diagnostics, 0);
  EXPECT_EQ(label_of(screen, FakeBcmScreen::kDiagnosticsButton), "Enable\nDetailed\nwPrism\nDiagnostics");
  EXPECT_EQ(label_pixels(screen, FakeBcmScreen::kDiagnosticsButton, kYellowPixel), 0);
  tap_rect(screen.button(0).rect());
  EXPECT_EQ(opt::d_fake_blower_control_module, 0);
  // The empty cells do nothing.
  tap_rect(screen.button(5).rect());
  EXPECT_EQ(opt::d_fake_blower_control_module, 0);
  EXPECT_EQ(opt::d_detailed_wprism_diagnostics, 0);
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kFakeBcmWindow);
}

TEST_F(FakeBcmScreenTest, EntriesAreClampedLoggedAndCloseTheEditorWithoutAPopup) {
  struct Step {
    int button;
    const char* typed;
    int average;
    int spread;
    const char* line;
  };
  // The steps build on each other, because the spread is limited by the average stored at that
  // moment. With an average of 200, 500 becomes 400; with an average of 0, even 1 becomes 0; with
  // 30, 80 becomes 60. In the last step the average falls to 10, for which a new spread could be
  // at most 20, yet the stored 60 remains, as the limit is applied when a spread is entered and
  // not when the average changes.
  const Step steps[] = {
      {FakeBcmScreen::kAverageButton, "250", 200, 0, "Setting fake kDose HD readings average % of commanded to 200%\n"},
      {FakeBcmScreen::kSpreadButton, "500", 200, 400,
       "Setting fake kDose HD readings spread % over sections to 400%\n"},
      {FakeBcmScreen::kAverageButton, "-5", 0, 400, "Setting fake kDose HD readings average % of commanded to 0%\n"},
      {FakeBcmScreen::kSpreadButton, "1", 0, 0, "Setting fake kDose HD readings spread % over sections to 0%\n"},
      {FakeBcmScreen::kAverageButton, "30", 30, 0, "Setting fake kDose HD readings average % of commanded to 30%\n"},
      {FakeBcmScreen::kSpreadButton, "80", 30, 60, "Setting fake kDose HD readings spread % over sections to 60%\n"},
      // A lower average leaves the spread as it was.
      {FakeBcmScreen::kAverageButton, "10", 10, 60, "Setting fake kDose HD readings average % of commanded to 10%\n"},
  };
  FakeBcmScreen& screen = shown_screen();
  // Discards the lines logged while the page was being shown, so the first step can expect exactly
  // one line.
  take_log_lines();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    tap_rect(screen.button(s.button).rect());
    ASSERT_TRUE(screen.selection_window().is_open());
    EXPECT_EQ(screen.selection_window().mode(), selection_mode::kNumberPad);
    EXPECT_EQ(text_in(screen.selection_window().title_box()), s.button == FakeBcmScreen::kAverageButton
                                                                  ? "Fake kDose HD readings average % of commanded"
                                                                  : "Fake kDose HD readings % spread over sections");
    screen.selection_window().set_edit_text(-1, s.typed);
    tap_enter();
    EXPECT_EQ(opt::d_fake_kdose_hd_readings_average, s.average);
    EXPECT_EQ(opt::d_fake_kdose_hd_readings_spread, s.spread);
    // The line carries the value after clamping, not the typed one, and taking it clears the log
    // for the next step.
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{s.line});
    EXPECT_EQ(popup_messages(), std::vector<std::string>{});
    EXPECT_FALSE(screen.selection_window().is_open());
    // Both value boxes are compared after each step without a call to update(), so the entry
    // itself has to refresh them.
    EXPECT_EQ(value_of(screen, FakeBcmScreen::kAverageButton), std::to_string(s.average));
    EXPECT_EQ(value_of(screen, FakeBcmScreen::kSpreadButton), std::to_string(s.spread));
  }
  // The two values live in the opt:: settings and never become a change to the planter
  // configuration.
  EXPECT_TRUE(committed().empty());
}

TEST_F(FakeBcmScreenTest, TheEntryShowsTheCurrentValue) {
  // The settings are written before the page is shown, because the editor takes its starting text
  // when it opens.
  opt::d_fake_kdose_hd_readings_average = 45;
  opt::d_fake_kdose_hd_readings_spread = 12;
  // The entry number passed as param2 is also the number that the open editor reports as its
  // active item.
  for (const int param2 : {FakeBcmScreen::kAverageEntry, FakeBcmScreen::kSpreadEntry}) {
    SCOPED_TRACE(param2);
    FakeBcmScreen& screen = shown_screen(param2);
    ASSERT_TRUE(screen.selection_window().is_open());
    EXPECT_EQ(screen.selection_window().active_item(), param2);
    EXPECT_EQ(screen.selection_window().edit_text(), param2 == FakeBcmScreen::kAverageEntry ? "45" : "12");
  }
}

// The page is the lower end of its chain: the down arrow keeps window 201 in place, and the up
// arrow returns to window 175.
TEST_F(FakeBcmScreenTest, UpLeadsBackToTheLoggingPageAndDownDoesNothing) {
  shown_screen();
  tap_down();
  EXPECT_EQ(get_current_window(), kFakeBcmWindow);
  tap_up();
  EXPECT_EQ(get_current_window(), kFakeBcmLoggingWindow);
}

// Back works in two stages. With the editor open it closes just the editor, keeping the window and
// leaving the average at 0. A second tap, with no editor open, leaves the page.
TEST_F(FakeBcmScreenTest, BackClosesAnOpenEditorElseGoesBack) {
  FakeBcmScreen& screen = shown_screen();
  tap_rect(screen.button(FakeBcmScreen::kAverageButton).rect());
  ASSERT_TRUE(screen.selection_window().is_open());
  tap_back();
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kFakeBcmWindow);
  EXPECT_EQ(opt::d_fake_kdose_hd_readings_average, 0);
  tap_back();
  EXPECT_EQ(get_current_window(), kFakeBcmLoggingWindow);
}

}  // namespace
}  // namespace Gui::test
