// The display brightness screen (window 53): the slider's marker and
// touches, the arrows' steps, the working copy applied to the backlight at
// once, stored only by Enter and dropped by Back, Home and the tabs, and
// the diagnostics text.
#include "gui/home/display/config_display_brightness_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "config_manager/backlight.h"
#include "gui/config_screen/settings_screen_fixture.h"

namespace Gui::test {
namespace {

// Exercises a screen that edits a working copy of the display settings while the backlight follows
// that copy. The tests store known settings through set_backlight, open the screen over another
// window, then send touches, arrow steps or held-arrow repeats. They compare three places: the
// working copy, the live backlight percentage and the stored settings. Mode 0 is manual, with a
// level from 0 to 100, and mode 1 is automatic, with an adjustment from -20 to 20.
constexpr int kBrightnessWindowId = 53;
constexpr int kBrightnessPreviousWindow = 52;
constexpr int kSliderX = 475;

class BrightnessScreenTest : public SettingsScreenTest {
 protected:
  // Window 52 is shown first so that Back and Enter have a window to return to, which the tests
  // check.
  ConfigDisplayBrightnessScreen& open() {
    show_window(kBrightnessPreviousWindow, -1, -1, 1, -1);
    return shown<ConfigDisplayBrightnessScreen>(kBrightnessWindowId);
  }
  // A release on the slider at the y the screen receives (one above the
  // window's, under the title bar).
  void touch_slider(double y, double x = kSliderX) { tap(x, y + 1); }
  // Starts from the stored settings so that only the three backlight fields change. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  static void store(int mode, int intensity, int adjustment) {
    DisplayConfig values = stored_display_settings();
    values.backlight_mode = static_cast<int8_t>(mode);
    values.manual_backlight_intensity = static_cast<int8_t>(intensity);
    values.automatic_backlight_adjustment = static_cast<int8_t>(adjustment);
    ASSERT_TRUE(ThreadComm::set_backlight(values));
  }
  static int enter_state(ConfigDisplayBrightnessScreen& screen) { return screen.enter_state(); }
};

TEST_F(BrightnessScreenTest, TheMarkerSitsAtTheLevelAndStopsAtTheSlidersEnds) {
  struct Case {
    int mode;
    int intensity;
    int adjustment;
    Rect marker;
  };
  // The track runs from y 135 to 465, 330 pixels, and the marker is 10 high and centred on its
  // level. Level 97 lies at 465 - 320.1 = 144.9, so the marker starts at 139.9, cut to 139. Where
  // it would pass an end, as at 99, it becomes a 5 high marker at that end. Mode 1 goes by the
  // adjustment: 0 is the middle and 20 the top.
  const Case cases[] = {
      {0, 100, 0, {450, 135, 50, 5}}, {0, 50, 0, {450, 135 + 165 - 5, 50, 10}}, {0, 0, 0, {450, 460, 50, 5}},
      {0, 99, 0, {450, 135, 50, 5}},  {0, 97, 0, {450, 139, 50, 10}},           {1, 0, 20, {450, 135, 50, 5}},
      {1, 0, 0, {450, 295, 50, 10}},  {1, 0, -20, {450, 460, 50, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intensity * 100 + c.adjustment);
    EXPECT_EQ(brightness_marker(c.mode, c.intensity, c.adjustment), c.marker);
  }

  store(0, 50, 0);
  ConfigDisplayBrightnessScreen& screen = open();
  // The blue fill makes sure that the white and black pixels come from this drawing. At level 50
  // the marker covers y 295 to 304.
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_EQ(at(475, 150), (Pixel{255, 255, 255})) << "the slider";
  EXPECT_EQ(at(450, 150), (Pixel{0, 0, 0})) << "its outline";
  EXPECT_EQ(at(475, 294), (Pixel{255, 255, 255}));
  EXPECT_EQ(at(475, 295), (Pixel{0, 0, 0})) << "the marker";
  EXPECT_EQ(at(475, 304), (Pixel{0, 0, 0}));
  EXPECT_EQ(at(475, 306), (Pixel{255, 255, 255}));
  EXPECT_EQ(screen.button(kBrightnessSliderButton).rect(), (Rect{411, 97, 128, 382}));
  EXPECT_EQ(screen.button(kBrightnessSampleButton).rect(), (Rect{1, 193, 408, 286}));
  EXPECT_EQ(screen.text_box(1).rect(), (Rect{411, 97, 128, 40}));
}

TEST_F(BrightnessScreenTest, ASliderTouchSetsTheLevelOfTheModeAndTheBacklightFollows) {
  struct Case {
    int mode;
    double y;
    int intensity;
    int adjustment;
  };
  // y 200 gives (465 - 200) / 330 = 80.3 percent, cut to 80. In mode 1 the track spans 40 steps,
  // so one pixel above the middle is 20 / 165 = 0.12, cut to 0. The value of the mode not in use
  // stays as it was.
  const Case cases[] = {
      {0, 135, 100, 0},  {0, 465, 0, 0},     {0, 300, 50, 0},  {0, 200, 80, 0},
      {1, 135, 100, 20}, {1, 465, 100, -20}, {1, 300, 100, 0}, {1, 299, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.y));
    store(c.mode, 100, 0);
    ConfigDisplayBrightnessScreen& screen = open();
    touch_slider(c.y);
    EXPECT_EQ(screen.working().manual_backlight_intensity, c.intensity);
    EXPECT_EQ(screen.working().automatic_backlight_adjustment, c.adjustment);
    if (c.mode == 0) {
      EXPECT_EQ(ThreadComm::backlight_percent(), c.intensity);
    }
    EXPECT_EQ(stored_display_settings().manual_backlight_intensity, 100) << "only Enter stores";
    tap_back();
  }
  // Beside the slider's strip nothing changes.
  store(0, 100, 0);
  ConfigDisplayBrightnessScreen& screen = open();
  // x 440 is left of the slider, which begins at 450.
  touch_slider(300, 440);
  EXPECT_EQ(screen.working().manual_backlight_intensity, 100);
}

TEST_F(BrightnessScreenTest, TheArrowsStepByOneAndHeldByFiveOrTenUpToTheLimits) {
  store(0, 95, 18);
  ConfigDisplayBrightnessScreen& screen = open();
  tap_down();
  EXPECT_EQ(screen.working().manual_backlight_intensity, 94);
  tap_up();
  tap_up();
  EXPECT_EQ(screen.working().manual_backlight_intensity, 96);
  // Held steps are called directly, without waiting for a repeat. The manual step is ten: 96 is
  // held at 100, then drops to 90.
  screen.scroll_repeat(event_box(), +1, 1);
  EXPECT_EQ(screen.working().manual_backlight_intensity, 100);
  screen.scroll_repeat(event_box(), -1, 1);
  EXPECT_EQ(screen.working().manual_backlight_intensity, 90);
  EXPECT_EQ(ThreadComm::backlight_percent(), 90);

  tap_rect(screen.button(kBrightnessModeButton).rect());
  ASSERT_EQ(screen.working().backlight_mode, 1);
  EXPECT_EQ(screen.working().manual_backlight_intensity, 90) << "the other level stays";
  tap_up();
  EXPECT_EQ(screen.working().automatic_backlight_adjustment, 19);
  screen.scroll_repeat(event_box(), +1, 1);
  EXPECT_EQ(screen.working().automatic_backlight_adjustment, 20);
  // At five a step, 20 reaches -20 after eight calls; the ninth shows that it stays there.
  for (int i = 0; i < 9; ++i) screen.scroll_repeat(event_box(), -1, 1);
  EXPECT_EQ(screen.working().automatic_backlight_adjustment, -20);
}

TEST_F(BrightnessScreenTest, EnterStoresTheWorkingCopyAndBackHomeAndTabsDropIt) {
  store(0, 100, 0);
  ConfigDisplayBrightnessScreen& screen = open();
  EXPECT_NE(enter_state(screen), 8) << "nothing changed yet";
  touch_slider(300);
  EXPECT_EQ(enter_state(screen), 8);
  EXPECT_EQ(ThreadComm::backlight_percent(), 50);
  tap_back();
  EXPECT_EQ(get_current_window(), kBrightnessPreviousWindow);
  EXPECT_EQ(ThreadComm::backlight_percent(), 100) << "the stored brightness is back at once";
  EXPECT_EQ(stored_display_settings().manual_backlight_intensity, 100);

  ConfigDisplayBrightnessScreen& again = open();
  EXPECT_EQ(again.working().manual_backlight_intensity, 100) << "a new show starts from the stored copy";
  touch_slider(300);
  tap_home();
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_EQ(ThreadComm::backlight_percent(), 100);

  ConfigDisplayBrightnessScreen& by_tab = open();
  touch_slider(300);
  by_tab.draw(surface_.cr());
  // Tabs are 89 wide from x 2, so 2 + 178 + 40 = 220 falls in the third.
  tap(2 + 89 * 2 + 40, 70);  // the "Crops" tab
  EXPECT_EQ(get_current_window(), 32);
  EXPECT_EQ(ThreadComm::backlight_percent(), 100);

  ConfigDisplayBrightnessScreen& stored = open();
  touch_slider(300);
  // Values of both modes are edited before Enter, which must store the mode, the manual 50 and the
  // automatic -1 together.
  tap_rect(stored.button(kBrightnessModeButton).rect());
  tap_down();
  tap_enter();
  EXPECT_EQ(get_current_window(), kBrightnessPreviousWindow);
  const DisplayConfig saved = stored_display_settings();
  EXPECT_EQ(saved.backlight_mode, 1);
  EXPECT_EQ(saved.manual_backlight_intensity, 50);
  EXPECT_EQ(saved.automatic_backlight_adjustment, -1);
  // The settings must also reach the file, where the mode is written by name and the two levels as
  // numbers.
  const std::string text = read_file_text("config/config.txt");
  EXPECT_NE(text.find("backlight_mode=Automatic\n"), std::string::npos);
  EXPECT_NE(text.find("manual_backlight_intensity=50\n"), std::string::npos);
  EXPECT_NE(text.find("automatic_backlight_adjustment=-1\n"), std::string::npos);
}

TEST_F(BrightnessScreenTest, TheModeButtonAndTheDiagnosticsShowWhatTheyRead) {
  store(0, 40, 0);
  ConfigDisplayBrightnessScreen& screen = open();
  TextBox& mode = screen.button(kBrightnessModeButton).value_box();
  EXPECT_STREQ(mode.text(), "Manual");
  TextBox& diagnostics = screen.button(kBrightnessDiagnosticsButton).label_box();
  EXPECT_FALSE(diagnostics.has_text());
  tap_rect(screen.button(kBrightnessDiagnosticsButton).rect());
  ASSERT_TRUE(screen.diagnostics_shown());
  screen.update(gui_data(), 0);
  EXPECT_STREQ(diagnostics.text(), "Ambient light\nsensor:  0.00 V\nBacklight duty\ncycle:  40%");
  tap_rect(screen.button(kBrightnessModeButton).rect());
  EXPECT_STREQ(mode.text(), "Automatic");
  // The voltage is rounded to two decimals: 1.239 becomes 1.24.
  EXPECT_EQ(format_backlight_diagnostics("A", 1.239f, "B", 7), "A:  1.24 V\nB:  7%");

  // A new show hides them again.
  ConfigDisplayBrightnessScreen& again = open();
  EXPECT_FALSE(again.diagnostics_shown());
  EXPECT_FALSE(again.button(kBrightnessDiagnosticsButton).label_box().has_text());
}

}  // namespace
}  // namespace Gui::test
