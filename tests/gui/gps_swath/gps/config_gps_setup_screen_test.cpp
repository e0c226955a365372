// The GPS setup hub (window 22) on the real main window: its three buttons,
// the sidedress bar in sidedress mode and the offset check refused for
// articulated tractors.
#include "gui/gps_swath/gps/config_gps_setup_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using HubScreen = ConfigGPSSetupScreen;

// Opens the hub from a caller window, taps it at real screen positions and reads back which window
// is current. The configuration and the system mode go in before the screen is shown, because the
// planter label, the planter button's target and the Up key's colour depend on them. A refused
// action shows itself as one popup with the window unchanged.
constexpr int kGpsHubTestWindow = 22;
constexpr int kGpsHubCallerWindow = 63;

class GpsSetupScreenTest : public CropScreenTest {
 protected:
  static HubScreen& shown_screen() { return shown_from<HubScreen>(kGpsHubCallerWindow, kGpsHubTestWindow, -1, -1); }
  // Taps the centre of the button's own rectangle, so the tests keep working when a button moves.
  static void tap_button(HubScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
};

TEST_F(GpsSetupScreenTest, TheButtonsOpenTractorPlanterOrSidedressBarAndCommunication) {
  // The picture check below runs with the working directory at the parent of the runtime images
  // path, for as long as this object lives.
  const ScopedWorkingDir runtime(ORV_RUNTIME_IMAGES "/..");
  struct Case {
    uint8_t mode;
    int button;
    const char* planter_label;
    int window;
  };
  // Mode 2 changes both the label and the target of the same button: the planter button opens 34
  // in mode 0 and 111 in mode 2.
  const Case cases[] = {
      {0, HubScreen::kTractorButton, "Planter", 25},
      {0, HubScreen::kPlanterButton, "Planter", 34},
      {2, HubScreen::kPlanterButton, "Sidedress Bar", 111},
      {0, HubScreen::kCommunicationButton, "Planter", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    use_config(PlanterConfig());
    post_system_mode(c.mode);
    HubScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "GPS Setup Selection");
    EXPECT_EQ(text_in(screen.button(HubScreen::kPlanterButton).label_box()), c.planter_label);
    EXPECT_EQ(screen.sidedress(), c.mode == 2);
    // The button number is printed on failure to tell which picture did not load.
    for (int row = 0; row < kGpsSetupSelectionButtonCount; ++row) EXPECT_NE(screen.picture(row), nullptr) << row;
    tap_button(screen, c.button);
    EXPECT_EQ(get_current_window(), c.window);
  }
}

TEST_F(GpsSetupScreenTest, UpStartsTheOffsetCheckUnlessTheTractorIsArticulated) {
  use_config(PlanterConfig());
  HubScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.up_box()), "GPS\nOffset\nCheck");
  const Pixel white = pixel_of(palette_color(1));
  EXPECT_EQ(screen.up_box().fg(), palette_color(1));
  tap_up();
  EXPECT_EQ(get_current_window(), 112);
  PlanterConfig articulated;
  articulated.mutable_tractor()->set_steering_type(veltrin::config::PlanterConfig_Tractor::STEERING_TYPE_ARTICULATED);
  use_config(articulated);
  // The hub is opened afresh, as the first tap left for window 112.
  HubScreen& again = shown_screen();
  EXPECT_EQ(again.up_box().fg(), palette_color(3));
  EXPECT_NE(pixel_of(again.up_box().fg()), white);
  tap_up();
  // The tap is still taken, but it ends in a popup and the hub stays current.
  EXPECT_EQ(get_current_window(), kGpsHubTestWindow);
  const std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "GPS Offset Check is not avaiable for articulated tractors.");
  // Enter leaves the hub for the window it was opened from.
  tap_enter();
  EXPECT_EQ(get_current_window(), kGpsHubCallerWindow);
}

}  // namespace
}  // namespace Gui::test
