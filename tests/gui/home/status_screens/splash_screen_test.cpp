// The splash screen: its picture, the tiles built on the first tick after
// the first paint, the hand-over once both configurations are in, a second
// show, and the options that skip it.
#include "gui/home/status_screens/splash_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "packets/gui_config_packets.h"
#include "support/clean_options_test.h"
#include "support/temp_dir.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

constexpr Pixel kGround{232, 236, 224};
// The test's logo: one colour, so that its place shows.
constexpr RgbColor kLogoColour{0.5, 0, 0.5};
// Painted at (71, 83), the logo covers x 71 to 110 and y 83 to 112; the paint test probes the
// pixels on both sides of these edges.
constexpr int kLogoWidth = 40;
constexpr int kLogoHeight = 30;
constexpr Rect kWaitingText{0, 385, 640, 40};

void write_logo(const std::string& path) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kLogoWidth, kLogoHeight);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, kLogoColour.red, kLogoColour.green, kLogoColour.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(image, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(image);
}

// All three channels must be low. The logo's half red and half blue must not pass, because the
// paint test accepts dark pixels only inside the waiting line's box.
bool dark(const Pixel& p) { return p.red < 128 && p.green < 128 && p.blue < 128; }

class SplashScreenTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    // Packets left in the inbox by an earlier test would otherwise be taken in by this test's
    // first ticks.
    drain();
    // The working directory is this temporary folder, so the screen finds the test's logo under
    // the relative path "images/VeltrinLogo.png".
    std::filesystem::create_directory(folder_.file("images"));
    write_logo(folder_.file("images/VeltrinLogo.png"));
    // The windows are not made here but in start(), so that a test can set its options first.
    create_gui_data();
  }
  void TearDown() override {
    // The windows go before the model they show, the reverse of the order in which they were made.
    take_down_windows();
    destroy_gui_data();
    drain();
    CleanOptionsTest::TearDown();
  }

  // The windows up, on the splash screen unless an option says otherwise;
  // the model's first tick only starts its clock.
  void start() {
    initialize_windows();
    gui_data()->tick();
  }

  // Reaches the screen object whichever window is current, so tests can still look at it after the
  // hand-over.
  SplashScreen& splash() { return screen_of_window<SplashScreen>(kSplashWindow); }
  // Draws straight onto the test's own surface. Tests choose with this when the first paint
  // happens, which the building of the tiles waits for.
  void paint() { splash().draw(surface_.cr()); }

  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  }
  static void post_planter_configuration() {
    // The packet is built in memory from the inbox's own allocator. Once posted it belongs to the
    // inbox, and whoever pops it gives it back through release_gui_packet(), not delete.
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiConfigDataPacket));
    ThreadComm::gui_in_post(new (memory) GuiConfigDataPacket{GUI_DATA_IN_CONFIG, {}});
  }
  static void post_display_configuration() {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiDisplayConfigPacket));
    ThreadComm::gui_in_post(new (memory) GuiDisplayConfigPacket{GUI_DATA_IN_DISPLAY_CONFIG, {}});
  }
  static void tick(int times) {
    for (int i = 0; i < times; ++i) gui_data()->tick();
  }

  TempDir folder_;
  // Must stay below folder_: members are built in order and destroyed in reverse, so the folder
  // exists before it is entered and is left before it goes.
  ScopedWorkingDir in_folder_{folder_.path()};
  ImageSurface surface_;
};

TEST_F(SplashScreenTest, PaintsTheGroundTheLogoAndTheWaitingLine) {
  start();
  surface_.fill(kBlue);
  paint();
  // Corners of the screen, then the pixels just left of, above, right of and below the logo, then
  // rows just above and below the waiting line's box, which spans y 385 to 424.
  for (const auto& [x, y] : {std::pair{0, 0},
                             {639, 479},
                             {300, 20},
                             {590, 50},
                             {70, 83},
                             {71, 82},
                             {71 + kLogoWidth, 83},
                             {71, 83 + kLogoHeight},
                             {0, 384},
                             {639, 426}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(near(surface_.at(x, y), kGround)) << surface_.at(x, y);
  }
  const Pixel logo = pixel_of(kLogoColour);
  EXPECT_TRUE(near(surface_.at(71, 83), logo)) << surface_.at(71, 83);
  // The logo's last pixel, (110, 112). With the first one at (71, 83), this fixes its place and
  // its size.
  EXPECT_TRUE(near(surface_.at(70 + kLogoWidth, 82 + kLogoHeight), logo));
  // Black letters centred in their box, none outside it.
  int first = 640;
  int last = -1;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (!dark(surface_.at(x, y))) continue;
      // The box is as wide as the screen, so only its top and bottom can really be overstepped.
      EXPECT_TRUE(x >= kWaitingText.x && y >= kWaitingText.y && y < kWaitingText.y + kWaitingText.h) << x << "," << y;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  ASSERT_LT(first, last);
  EXPECT_GT(last - first, 300);  // the whole line, at its full size
  EXPECT_NEAR((first + last) / 2.0, 320.0, 4.0);
  EXPECT_TRUE(splash().initial_image_drawn());
  EXPECT_TRUE(splash().logo().holds_image());
}

TEST_F(SplashScreenTest, StaysWhileOnlyThePlanterConfigurationHasArrived) {
  start();
  paint();
  post_planter_configuration();
  // More ticks than a hand-over takes once both configurations are in, so staying here is due to
  // the missing one and not to timing.
  tick(3);
  EXPECT_TRUE(splash().dashboard_prepared());
  EXPECT_EQ(get_current_window(), kSplashWindow);
  post_display_configuration();
  tick(1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  // The hand-over leaves no entry for the splash screen, so going back from the dashboard cannot
  // lead to it.
  EXPECT_TRUE(window_history().empty());
  EXPECT_FALSE(splash().logo().holds_image());
}

TEST_F(SplashScreenTest, StaysWhileOnlyTheDisplayConfigurationHasArrived) {
  start();
  paint();
  post_display_configuration();
  tick(3);
  EXPECT_EQ(get_current_window(), kSplashWindow);
  // The same two packets in the other order: neither is enough alone, and the second to arrive
  // triggers the hand-over.
  post_planter_configuration();
  tick(1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
}

TEST_F(SplashScreenTest, BuildsTheTilesOnceOnTheFirstTickAfterTheFirstPaintAndHandsOverLater) {
  // Set before start() for the log lines from which the list of steps is read further down.
  opt::profile = 1;
  opt::d_window = 1;
  start();
  post_planter_configuration();
  post_display_configuration();
  tick(3);
  // Not painted yet: nothing prepared, no hand-over.
  EXPECT_FALSE(splash().dashboard_prepared());
  EXPECT_EQ(get_current_window(), kSplashWindow);
  paint();
  // Throws away the lines logged so far, so that the steps hold only what happens after the paint.
  take_log_lines();
  // Both configurations are already in, yet this tick only builds the tiles; the hand-over waits
  // for the next one.
  tick(1);
  EXPECT_TRUE(splash().dashboard_prepared());
  EXPECT_EQ(get_current_window(), kSplashWindow);
  tick(1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  std::vector<std::string> steps;
  for (const std::string& line : take_log_lines()) {
    const bool profiled = line.rfind("Profile:", 0) == 0 && line.find("SplashScreen") != std::string::npos;
    if (profiled || line.rfind("Splash: ", 0) == 0) {
      // Cuts off whatever stands before the first "Splash", so profile lines and plain splash
      // lines can be compared in one list.
      steps.push_back(line.substr(line.find("Splash")));
    }
  }
  const std::vector<std::string> expected = {
      "SplashScreen  Start\n",
      "SplashScreen  Creating dashboard buttons...",
      "SplashScreen  Loading dashboard window...",
      "SplashScreen  Preload done.",
      "Splash: Waiting for configuration to load\n",
      "Splash: Configuration loaded, proceeding to dashboard\n",
  };
  ASSERT_EQ(steps.size(), expected.size());
  // Only the start of each line is compared; what follows the expected words may vary.
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].rfind(expected[i], 0), 0u) << steps[i];
}

TEST_F(SplashScreenTest, WithDisableSplashTheDashboardComesFirst) {
  opt::disable_splash = 1;
  start();
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  post_planter_configuration();
  post_display_configuration();
  tick(3);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_FALSE(splash().initial_image_drawn());
  EXPECT_FALSE(splash().dashboard_prepared());
}

TEST_F(SplashScreenTest, WithGuiStressTheFirstTickGoesToTheDashboardUnprepared) {
  opt::d_gui_stress = 1;
  start();
  // No paint and no configuration came before this tick, so the stress option alone causes the
  // hand-over.
  tick(1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_FALSE(splash().dashboard_prepared());
  // The dashboard started the stress timer, which ends with the main window.
  const guint timer = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(get_main_window()), "gui-stress-timer"));
  // Proves that the timer runs before its end is tested. If the window held no timer, the id would
  // be 0, which matches no source.
  ASSERT_NE(g_main_context_find_source_by_id(nullptr, timer), nullptr);
  destroy_windows();
  EXPECT_EQ(g_main_context_find_source_by_id(nullptr, timer), nullptr);
}

TEST_F(SplashScreenTest, TouchesDoNothingEvenWhereAFrameWouldHaveItsHomeCell) {
  start();
  GtkWidget* event_box = nullptr;
  get_screen_widgets(&event_box, nullptr);
  for (const auto& [x, y] : {std::pair{590.0, 50.0}, {590.0, 430.0}, {320.0, 240.0}}) {
    // No tick follows and no configuration is posted, so only the touch itself could change the
    // window. The handlers are called directly, press then release, as for a full tap.
    GdkEventButton event{};
    event.type = GDK_BUTTON_PRESS;
    event.x = x;
    event.y = y;
    on_btnBaseScreenDrawing_button_press_event(event_box, &event, nullptr);
    event.type = GDK_BUTTON_RELEASE;
    on_btnBaseScreenDrawing_button_release_event(event_box, &event, nullptr);
    EXPECT_EQ(get_current_window(), kSplashWindow);
  }
}

TEST_F(SplashScreenTest, ShownAgainLaterItHandsOverInsideTheSwitch) {
  start();
  paint();
  post_planter_configuration();
  post_display_configuration();
  // One tick to build the tiles and one to hand over.
  tick(2);
  ASSERT_EQ(get_current_window(), kDashboardWindow);
  show_window(7, 1, 2, 1, 3);
  // The tiles are built and both configurations are in, so nothing is left to wait for and the
  // splash screen passes on at once.
  show_window(kSplashWindow, 0, 0, 1, -1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  // The outer switch recorded window 7; the one the splash asked for from
  // inside it recorded nothing.
  ASSERT_EQ(window_history().size(), 2u);
  EXPECT_EQ(window_history().back(), (WindowEntry{7, 1, 2, 3}));
  // Going back takes the newest entry, so it leads to window 7 and not to the splash screen.
  EXPECT_EQ(show_previous_window(1), 1);
  EXPECT_EQ(get_current_window(), 7);
}

TEST(SplashLogoTest, TheShippedLogoLiesBetweenTheTopAndTheWaitingLine) {
  cairo_surface_t* logo = cairo_image_surface_create_from_png(ORV_RUNTIME_IMAGES "/VeltrinLogo.png");
  // Cairo reports an unreadable file through the surface's status rather than a null pointer, so
  // this must come before the size is read.
  ASSERT_EQ(cairo_surface_status(logo), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(logo);
  const int height = cairo_image_surface_get_height(logo);
  cairo_surface_destroy(logo);
  EXPECT_GT(width, 0);
  // Leaves the same margin of 71 on the right as on the left, so the logo may be up to 498 wide.
  EXPECT_LE(71 + width, 640 - 71);
  EXPECT_GT(height, 0);
  // The waiting line's box starts at y 385, which allows a height of up to 302.
  EXPECT_LE(83 + height, kWaitingText.y);
}

}  // namespace
}  // namespace Gui::test
