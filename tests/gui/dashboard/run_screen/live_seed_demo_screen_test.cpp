// The live-seed demo window: its window, showing and hiding, pausing, the
// lanes' boxes and redraw areas, and its painting.
#include "gui/dashboard/run_screen/live_seed_demo_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/gui_data/gui_data_fixture.h"
#include "gui/live_seed/live_seed_row_player.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/test_display.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::Pixel;

constexpr Pixel kBackgroundPixel{102, 27, 24};

// GTEST_SKIP() returns from SetUp(), so without a display neither the base's setup nor the test
// body runs.
class LiveSeedDemoScreenTest : public GuiDataTest {
 protected:
  void SetUp() override {
    if (!init_test_display()) GTEST_SKIP() << "no display";
    GuiDataTest::SetUp();
  }
  void TearDown() override {
    // live_seed_demo_show() works on the shared screen that live_seed_demo_screen() returns, not
    // on one a test owns, so it is destroyed here before the base tears down its data.
    live_seed_demo_destroy();
    GuiDataTest::TearDown();
  }

  // Calls the GTK handler directly with an event that has only its type and button set, and hands
  // back the handler's result; FALSE lets GTK pass the event on.
  static gboolean press(LiveSeedDemoScreen& screen, GdkEventType type) {
    GdkEventButton event{};
    event.type = type;
    event.button = 1;
    return on_btnLiveSeedDemoDrawing_button_press_event(screen.event_box(), &event, &screen);
  }

  // Built before SetUp() and destroyed after TearDown(), so both options hold for the whole test.
  // The offset is the window's expected x; the width, 3564, is twice the lanes' 1782.
  ScopedOption offset_{opt::live_seed_demo_offset, 1024};
  ScopedOption width_{opt::live_seed_demo_width, 3564};
};

TEST_F(LiveSeedDemoScreenTest, TheWindowIsAnUndecoratedTopLevelOfTheLargeScreen) {
  LiveSeedDemoScreen screen;
  GtkWindow* window = GTK_WINDOW(screen.window());
  EXPECT_STREQ(gtk_window_get_title(window), "Trelix Orvane");
  EXPECT_FALSE(gtk_window_get_decorated(window));
  int width = 0;
  int height = 0;
  gtk_window_get_default_size(window, &width, &height);
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1200);
  gtk_widget_get_size_request(screen.drawing_area(), &width, &height);
  EXPECT_EQ(width, 1920);
  EXPECT_EQ(height, 1200);
  EXPECT_EQ(gtk_widget_get_parent(screen.drawing_area()), screen.event_box());
  EXPECT_FALSE(gtk_widget_get_visible(screen.window()));
  EXPECT_EQ(screen.player(0), nullptr) << "players come with the first show";
}

TEST_F(LiveSeedDemoScreenTest, ShowingNamesTheFourLanesAndPlacesTheWindowAtTheOffset) {
  live_seed_demo_show();
  LiveSeedDemoScreen* screen = live_seed_demo_screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->shown());
  EXPECT_TRUE(gtk_widget_get_visible(screen->window()));
  const char* names[] = {"Row 1   Veltrin kPrism", "Row 2   Standard Finger Meter", "Row 3   Standard Vac Meter",
                         "Row 4   Veltrin jPrism"};
  for (int lane = 0; lane < kLiveSeedDemoLanes; ++lane) {
    ASSERT_NE(screen->player(lane), nullptr);
    EXPECT_EQ(screen->player(lane)->name(), names[lane]);
  }
  int x = -1;
  int y = -1;
  gtk_window_get_position(GTK_WINDOW(screen->window()), &x, &y);
  EXPECT_EQ(x, 1024);
  EXPECT_EQ(y, 0);
}

TEST_F(LiveSeedDemoScreenTest, PressesPauseWhileShownAndADoubleClickHides) {
  LiveSeedDemoScreen screen;
  EXPECT_FALSE(press(screen, GDK_BUTTON_PRESS));
  EXPECT_FALSE(screen.paused()) << "a press while hidden changes nothing";
  screen.show(Gui::gui_data());
  press(screen, GDK_BUTTON_PRESS);
  EXPECT_TRUE(screen.paused());
  // A second show leaves a running window as it is; the pause is dropped only by hiding and
  // showing again, as the closing test checks.
  screen.show(Gui::gui_data());
  EXPECT_TRUE(screen.paused()) << "showing while shown keeps the pause";
  press(screen, GDK_BUTTON_PRESS);
  EXPECT_FALSE(screen.paused());
  // In real use GTK sends plain presses before this event. Sent alone, it shows that the hiding
  // comes from the double click itself.
  EXPECT_FALSE(press(screen, GDK_2BUTTON_PRESS));
  EXPECT_FALSE(screen.shown());
  EXPECT_FALSE(gtk_widget_get_visible(screen.window()));
  EXPECT_NE(screen.player(3), nullptr) << "the players stay";
}

TEST_F(LiveSeedDemoScreenTest, ClosingOnlyHidesAndTheNextShowComesBack) {
  LiveSeedDemoScreen screen;
  screen.show(Gui::gui_data());
  press(screen, GDK_BUTTON_PRESS);
  // TRUE stops GTK's default handling of the close, which would destroy the window and leave
  // nothing for the next show.
  EXPECT_TRUE(on_LiveSeedDemoScreen_delete_event(screen.window(), nullptr, &screen));
  EXPECT_FALSE(screen.shown());
  screen.show(Gui::gui_data());
  EXPECT_TRUE(screen.shown());
  EXPECT_FALSE(screen.paused());
  EXPECT_TRUE(gtk_widget_get_visible(screen.window()));
}

TEST_F(LiveSeedDemoScreenTest, LanesAreStackedOnTheCanvas) {
  LiveSeedDemoScreen screen;
  // Lanes are 92 high, so lane 3 has lane 0's boxes moved down by 3 * 92 = 276, its strip from 38
  // to 314. Four lanes end at 368, where the shared scale line starts.
  const struct {
    int lane;
    Rect lane_box, strip, upper, lower;
  } cases[] = {
      {0, {0, 0, 1782, 92}, {1, 38, 1780, 32}, {0, 10, 1780, 20}, {1, 70, 1780, 20}},
      {3, {0, 276, 1782, 92}, {1, 314, 1780, 32}, {0, 286, 1780, 20}, {1, 346, 1780, 20}},
  };
  for (const auto& c : cases) {
    const LiveSeedLaneBoxes boxes = screen.lane_boxes(c.lane);
    EXPECT_EQ(boxes.lane, c.lane_box) << c.lane;
    EXPECT_EQ(boxes.seed_strip, c.strip) << c.lane;
    EXPECT_EQ(boxes.upper_text, c.upper) << c.lane;
    EXPECT_EQ(boxes.lower_text, c.lower) << c.lane;
    EXPECT_EQ(boxes.scale_line, (Rect{1, 368, 1780, 15})) << c.lane;
    EXPECT_EQ(boxes.half_width, 891) << c.lane;
  }
  // 1920 / 1782 across, 1200 / 384 down, widened by 2, 6, 4 and 8.
  EXPECT_EQ(screen.strip_redraw_area(0, 1920, 1200), (Rect{-1, 112, 1921, 108}));
  // The top is 314 * 3.125 = 981.25, cut to 981 and less 6 gives 975; the height is 32 * 3.125 =
  // 100 plus 8. Across, 1780 becomes 1917 plus 4.
  EXPECT_EQ(screen.strip_redraw_area(3, 1920, 1200), (Rect{-1, 975, 1921, 108}));
}

TEST_F(LiveSeedDemoScreenTest, PaintingFillsTheBackgroundAndNamesTheLanes) {
  LiveSeedDemoScreen screen;
  screen.show(Gui::gui_data());
  ImageSurface image;
  // A colour the screen does not use as its background, so the checks below fail if paint() leaves
  // the area unfilled.
  image.fill(test::kBlue);
  screen.paint(image.cr(), 640, 480);
  // 640 / 1782 across, 480 / 384 down.
  EXPECT_EQ(image.at(639, 479), kBackgroundPixel);
  // Row 183, from 147 * 1.25 = 183.75, lies in lane 1's seed strip, so this also needs the strip
  // to be empty at that point.
  EXPECT_EQ(image.at(320, static_cast<int>((92 + 55) * 1.25)), kBackgroundPixel) << "between the text lines";
  for (int lane = 0; lane < kLiveSeedDemoLanes; ++lane) {
    // The upper text box starts 10 below the lane's top and is 20 high, which is 25 rows after
    // scaling; lane 1 starts at 102 * 1.25 = 127.5, row 127. The background's red is only 102, so
    // pixels above 200 must come from the lettering.
    const int top = static_cast<int>((92 * lane + 10) * 1.25);
    int light = 0;
    for (int y = top; y < top + 25; ++y) {
      for (int x = 0; x < 200; ++x) light += image.at(x, y).red > 200 ? 1 : 0;
    }
    EXPECT_GT(light, 10) << "lane " << lane << "'s name";
  }
}

}  // namespace
}  // namespace Gui
