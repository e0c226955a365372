// The touch-screen calibration guide (window 3): taps walk through the
// start, five targets and the last step, the first and last steps give up
// after 10 s with a countdown, presses do nothing, and the lines are drawn
// centred without antialiasing.
#include "gui/home/display/touchscreen_cal_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/window/screen_of_window.h"
#include "support/manual_clock.h"

namespace Gui::test {
namespace {

constexpr int kTouchCalWindow = 3;
constexpr Pixel kBlackPixel{0, 0, 0};
// The stub picture is painted with cairo's red 1, 0, 0 at full opacity, which reads back as
// exactly 255, 0, 0, so the pixel checks need no tolerance.
constexpr Pixel kTargetPixel{255, 0, 0};
constexpr Pixel kHeadingPixel{248, 224, 148};
constexpr Pixel kCalibrationWhitePixel{255, 255, 255};

class TouchscreenCalTest : public SettingsScreenTest {
 protected:
  // The clock is put in before the window is shown, so the countdown that begins with the showing
  // is measured on clock_ and moves only when a test advances it.
  TouchscreenCalScreen& open() {
    screen_of_window<TouchscreenCalScreen>(kTouchCalWindow).use_clock(clock_);
    return shown<TouchscreenCalScreen>(kTouchCalWindow);
  }
  // A plain red 20 x 20 target picture where the screen reads it.
  static void install_target_picture() {
    // The path is relative to the working directory, and the folder must exist first because cairo
    // does not create folders when it writes a PNG.
    std::filesystem::create_directories("./images");
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    // The context goes first. The surface keeps its own reference and can still be written, and
    // each of the two needs its own destroy call.
    cairo_destroy(cr);
    cairo_surface_write_to_png(picture, "./images/TouchScreenCalTarget.png");
    cairo_surface_destroy(picture);
  }
  // Moves the clock before calling update(), since the screen sees the new time only there;
  // settle() then lets a window change triggered by the update take effect. The step is in
  // microseconds.
  void tick(TouchscreenCalScreen& screen, int64_t step_us) {
    clock_.advance_us(step_us);
    screen.update(gui_data(), 0);
    settle();
  }
  void draw(TouchscreenCalScreen& screen) {
    // Blue is neither the screen's black nor one of the expected colours, so a spot the screen
    // leaves unpainted fails the pixel checks.
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
  }
  // The x range of the pixels of a band that are not black; every one of
  // them must have the colour (no antialiasing).
  struct Band {
    // The start values make an empty band recognisable: with no lit pixel, right stays at -1 and
    // left at 640, and the callers' right >= left check fails.
    int left = 640;
    int right = -1;
    int others = 0;
  };
  // Scans the full width from row top up to, but not including, row bottom. A pixel of a wrong
  // colour still widens the range and is also counted in others, so one blended edge pixel is
  // enough to fail a caller.
  Band band(int top, int bottom, const Pixel& colour) const {
    Band found;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < 640; ++x) {
        const Pixel pixel = at(x, y);
        if (pixel == kBlackPixel) continue;
        if (pixel != colour) ++found.others;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
      }
    }
    return found;
  }

  // Starts at 5 s rather than 0, so a screen that counted from zero instead of from its opening
  // would show 5 seconds left, not 10.
  ManualClock clock_{5'000'000};
};

TEST_F(TouchscreenCalTest, TapsWalkThroughTheFiveTargetsAndTheLastTapLeaves) {
  install_target_picture();
  TouchscreenCalScreen& screen = open();
  EXPECT_EQ(screen.step(), 0);
  EXPECT_FALSE(screen.framed()) << "no frame, no buttons";
  draw(screen);
  EXPECT_EQ(at(0, 0), kBlackPixel);
  EXPECT_EQ(at(590, 430), kBlackPixel) << "no target before the first tap";
  // Centres of the targets in the order they appear: the corners clockwise from the top left, each
  // 50 pixels from both edges of the 640 x 480 image (640 - 50 = 590, 480 - 50 = 430), then the
  // middle.
  const Point targets[] = {{50, 50}, {590, 50}, {590, 430}, {50, 430}, {320, 240}};
  for (int step = 1; step <= 5; ++step) {
    // The tap lies on none of the targets, which shows that a tap anywhere moves the guide on.
    tap(600, 20);
    ASSERT_EQ(screen.step(), step);
    const Point target = targets[step - 1];
    draw(screen);
    EXPECT_EQ(at(target.x, target.y), kTargetPixel) << step;
    // A 20 x 20 picture centred on 50 covers 40 to 59. The corners at -10 and +9 must be red, and
    // their neighbours at -11 and +10 (39 and 60) black.
    EXPECT_EQ(at(target.x - 10, target.y - 10), kTargetPixel) << step;
    EXPECT_EQ(at(target.x + 9, target.y + 9), kTargetPixel) << step;
    EXPECT_EQ(at(target.x - 11, target.y - 10), kBlackPixel) << step;
    EXPECT_EQ(at(target.x + 10, target.y + 9), kBlackPixel) << step;
  }
  tap(10, 10);
  EXPECT_EQ(screen.step(), 6);
  draw(screen);
  EXPECT_EQ(at(320, 240), kBlackPixel) << "no target in the last step";
  EXPECT_EQ(get_current_window(), kTouchCalWindow);
  tap(10, 10);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_TRUE(take_commands().empty()) << "nothing is stored";
}

TEST_F(TouchscreenCalTest, TheLinesAreCentredInTheirColoursWithoutAntialiasing) {
  TouchscreenCalScreen& screen = open();
  // One step of each kind: the start, a target and the last step. The values must rise, because
  // the loop below can only tap forward.
  for (const int taps : {0, 1, 6}) {
    while (screen.step() < taps) tap(320, 240);
    draw(screen);
    const Band heading = band(100, 132, kHeadingPixel);
    ASSERT_GE(heading.right, heading.left) << "step " << taps << " has a first line";
    EXPECT_EQ(heading.others, 0) << "step " << taps;
    // Columns left to right cover the span from left to right + 1, hence the + 1: columns 220 to
    // 419 have their middle at 320. The 3 pixels of slack allow for the uneven space around the
    // glyphs.
    EXPECT_NEAR((heading.left + heading.right + 1) / 2.0, 320.0, 3.0) << "step " << taps;
    const Band second = band(132, 160, kCalibrationWhitePixel);
    ASSERT_GE(second.right, second.left) << "step " << taps << " has a second line";
    EXPECT_EQ(second.others, 0) << "step " << taps;
    EXPECT_NEAR((second.left + second.right + 1) / 2.0, 320.0, 3.0) << "step " << taps;
  }
  EXPECT_EQ(at(50, 50), kBlackPixel) << "a missing picture leaves the target unpainted";
}

TEST_F(TouchscreenCalTest, TheFirstStepCountsDownAndGivesUpAfterTenSeconds) {
  TouchscreenCalScreen& screen = open();
  EXPECT_EQ(screen.seconds_left(), 10);
  for (int expected = 9; expected >= 1; --expected) {
    tick(screen, 1'000'000);
    EXPECT_EQ(screen.seconds_left(), expected);
  }
  // 9 s have passed already, so this step brings the total to 9.999999 s. The next microsecond
  // makes exactly 10 s, which already counts as expired.
  tick(screen, 999'999);
  EXPECT_EQ(get_current_window(), kTouchCalWindow) << "just under 10 s";
  tick(screen, 1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
}

TEST_F(TouchscreenCalTest, TargetsWaitWithoutLimitAndTheLastStepCountsDownAgain) {
  TouchscreenCalScreen& screen = open();
  // Uses up 9 of the first step's 10 s, so a countdown that kept running past the tap would run
  // out during the first target.
  tick(screen, 9'000'000);
  tap(320, 240);
  for (int step = 1; step <= 5; ++step) {
    // Each target is left alone for 60 s, six times the limit of the first and last steps.
    tick(screen, 60'000'000);
    ASSERT_EQ(get_current_window(), kTouchCalWindow) << step;
    EXPECT_EQ(screen.step(), step);
    tap(320, 240);
  }
  EXPECT_EQ(screen.step(), 6);
  EXPECT_EQ(screen.seconds_left(), 10) << "the countdown starts again";
  tick(screen, 9'999'999);
  // One microsecond remains and still reads 1, so the seconds left are rounded up.
  EXPECT_EQ(screen.seconds_left(), 1);
  EXPECT_EQ(get_current_window(), kTouchCalWindow);
  tick(screen, 1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
}

TEST_F(TouchscreenCalTest, PressesDoNothingAndEachShowStartsAtStepZero) {
  TouchscreenCalScreen& screen = open();
  // Only the press is delivered, with no release after it, so a change of step could have come
  // from nothing else.
  GdkEventButton press = button_event(GDK_BUTTON_PRESS, 320, 240);
  on_btnBaseScreenDrawing_button_press_event(event_box(), &press, nullptr);
  settle();
  EXPECT_EQ(screen.step(), 0);
  tap(320, 240);
  tap(320, 240);
  EXPECT_EQ(screen.step(), 2);
  // The guide is left at step 2, so the reopened window has a step to reset.
  show_window(kDashboardWindow, 0, 0, 1, -1);
  TouchscreenCalScreen& again = open();
  EXPECT_EQ(again.step(), 0);
  EXPECT_EQ(again.seconds_left(), 10);
}

}  // namespace
}  // namespace Gui::test
