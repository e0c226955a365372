// The splash screen hands over to the dashboard at the tick that brings the
// planter configuration; a second show after that hands over at once, from
// inside the switch, which records nothing of its own.
#include "gui/home/splash_screen.h"

#include <gtest/gtest.h>

#include <new>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "packets/gui_config_packets.h"
#include "support/clean_options_test.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {
namespace {

class SplashScreenTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    drain();
    create_gui_data();
    initialize_windows();
  }
  void TearDown() override {
    if (get_main_window() != nullptr) destroy_windows();
    destroy_gui_data();
    drain();
    CleanOptionsTest::TearDown();
  }

  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  }
  static void post_configuration() {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiConfigDataPacket));
    ThreadComm::gui_in_post(new (memory) GuiConfigDataPacket{GUI_DATA_IN_CONFIG, {}});
  }
};

TEST_F(SplashScreenTest, WaitsForThePlanterConfigurationThenShowsTheDashboard) {
  ASSERT_EQ(get_current_window(), kSplashWindow);
  gui_data()->tick();  // the first tick only starts the clock
  gui_data()->tick();
  EXPECT_EQ(get_current_window(), kSplashWindow);
  post_configuration();
  gui_data()->tick();
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_TRUE(window_history().empty());
}

TEST_F(SplashScreenTest, ShownAgainLaterItHandsOverInsideTheSwitch) {
  gui_data()->tick();  // the first tick only starts the clock
  post_configuration();
  gui_data()->tick();
  ASSERT_EQ(get_current_window(), kDashboardWindow);
  show_window(7, 1, 2, 1, 3);
  show_window(kSplashWindow, 0, 0, 1, -1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  // The outer switch recorded window 7; the one the splash asked for from
  // inside it recorded nothing.
  ASSERT_EQ(window_history().size(), 2u);
  EXPECT_EQ(window_history().back(), (WindowEntry{7, 1, 2, 3}));
  EXPECT_EQ(show_previous_window(1), 1);
  EXPECT_EQ(get_current_window(), 7);
}

}  // namespace
}  // namespace Gui
