// The standard frame as a screen paints it: the title bar, the dark
// navigation cells and their fills, the Enter cell turning yellow in state
// 8, read back from a 640x480 image surface.
#include <cairo.h>
#include <gtest/gtest.h>

#include "gui/gui_data/gui_data.h"
#include "gui/live_seed/live_seed_test_support.h"
#include "gui/screen_base/base_screen.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "packets/gui_config_packets.h"
#include "support/clean_options_test.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::Pixel;

class FrameDrawingTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    create_gui_data();
    initialize_windows();
    show_window(5, 0, 0, 1, -1);
  }
  void TearDown() override {
    test::take_down_windows();
    test::drop_live_seed_player();
    destroy_gui_data();
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    CleanOptionsTest::TearDown();
  }

  void paint(BaseScreen& screen) {
    cairo_set_antialias(surface_.cr(), CAIRO_ANTIALIAS_NONE);
    screen.draw(surface_.cr());
  }

  Pixel pixel(int x, int y) const { return surface_.at(x, y); }

  ImageSurface surface_{CAIRO_FORMAT_RGB24};
};

TEST_F(FrameDrawingTest, TheFramePaintsItsCellsInTheirColours) {
  BaseScreen& screen = test::screen_of_window<BaseScreen>(5);
  paint(screen);
  EXPECT_EQ(pixel(300, 3), (Pixel{102, 27, 24}));    // title bar, dark red
  EXPECT_EQ(pixel(545, 10), (Pixel{20, 20, 20}));    // Home, dark grey
  EXPECT_EQ(pixel(550, 106), (Pixel{20, 20, 20}));   // the Enter cell's fill
  EXPECT_EQ(pixel(544, 150), (Pixel{20, 20, 20}));   // the Enter cell's face
  EXPECT_EQ(pixel(550, 202), (Pixel{20, 20, 20}));   // the up cell's fill
  EXPECT_EQ(pixel(550, 298), (Pixel{20, 20, 20}));   // the down cell's fill
}

TEST_F(FrameDrawingTest, EnterStateEightPaintsTheEnterCellYellowAroundItsFill) {
  BaseScreen& screen = test::screen_of_window<BaseScreen>(5);
  screen.set_enter_button(-1, 8, TextArg());
  paint(screen);
  EXPECT_EQ(pixel(544, 150), (Pixel{255, 255, 0}));
  EXPECT_EQ(pixel(550, 106), (Pixel{20, 20, 20}));
  screen.set_enter_button(-1, 0, TextArg());
  paint(screen);
  EXPECT_EQ(pixel(544, 150), (Pixel{20, 20, 20}));
}

TEST_F(FrameDrawingTest, MissingArrowImagesLeaveTheRestOfTheFrameDrawn) {
  // The test runs where no ./images folder exists.
  BaseScreen& screen = test::screen_of_window<BaseScreen>(5);
  paint(screen);
  EXPECT_EQ(cairo_status(surface_.cr()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(pixel(638, 330), (Pixel{0, 0, 0}));  // the down cell's dark edge, drawn after the up arrow
  EXPECT_EQ(pixel(638, 430), (Pixel{0, 0, 0}));  // the Back cell's, drawn last
}

TEST_F(FrameDrawingTest, TitleStyleThirteenPaintsTheTitleDarkGreen) {
  BaseScreen& screen = test::screen_of_window<BaseScreen>(5);
  screen.set_title_style(13);
  paint(screen);
  EXPECT_EQ(pixel(300, 3), (Pixel{9, 100, 33}));
}

}  // namespace
}  // namespace Gui
