// The Lintrel module orientation screen (window 62) on the real main
// window: the configured position in yellow, a press storing i + 1 and
// returning, a refusal staying, and the health check on the up cell.
#include "gui/lintrel/setup/config_lnm_orientation_screen.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Orientation = ConfigLNMOrientationScreen;
using LnmOrientation = veltrin::config::PlanterConfig_Lintrel_ModuleOrientation;

constexpr int kLnmOrientationWindow = 62;
constexpr int kOrientationHubWindow = 26;

class LintrelOrientationTest : public LintrelSetupTest {
 protected:
  // Puts the position into the Lintrel configuration before the window opens, so the screen starts
  // from it. The cast also lets a test pass 0, which stands for no button because button i holds
  // position i + 1.
  Orientation& orientation(int configured) {
    PlanterConfig config;
    config.mutable_lintrel()->set_orientation(static_cast<LnmOrientation>(configured));
    use_config(config);
    return shown<Orientation>(kLnmOrientationWindow, -1, -1, kOrientationHubWindow);
  }
};

TEST_F(LintrelOrientationTest, OnlyTheConfiguredPositionIsYellow) {
  for (int configured : {0, 8, 12}) {
    SCOPED_TRACE(configured);
    Orientation& screen = orientation(configured);
    for (int i = 0; i < Orientation::kButtons; ++i) {
      // With 8 configured only button 7 may be yellow, since 7 + 1 = 8. With 0 configured no index
      // matches, so the whole set must be white.
      EXPECT_EQ(screen.button(i).label_box().fg(), configured == i + 1 ? kYellow : kWhite) << i;
    }
  }
}

TEST_F(LintrelOrientationTest, EveryButtonStoresItsPositionAndReturns) {
  for (int i = 0; i < Orientation::kButtons; ++i) {
    SCOPED_TRACE(i);
    // The tap of the previous pass has left for the hub window, so the screen has to be opened
    // again for each button.
    Orientation& screen = orientation(0);
    tap_rect(screen.button(i).rect());
    const auto changes = committed();
    // Stops the test here if the tap stored nothing, because the next line indexes the first
    // change.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].lintrel().orientation(), i + 1);
    EXPECT_EQ(get_current_window(), kOrientationHubWindow);
  }
}

TEST_F(LintrelOrientationTest, TheUpCellOpensTheOrientationHealthCheck) {
  Orientation& screen = orientation(3);
  EXPECT_EQ(text_in(screen.up_box()), "LNM\nOrientation\nHealth\nCheck");
  // Readable on the cell's dark face.
  EXPECT_EQ(screen.up_box().fg(), palette_color(1));
  tap_up();
  EXPECT_EQ(get_current_window(), 129);
}

TEST_F(LintrelOrientationTest, TheGroupsAreOutlinedInWhite) {
  Orientation& screen = orientation(0);
  ImageSurface surface;
  screen.draw(surface.cr());
  // Both sampled pixels lie on a group's outline, so moving or resizing a group means moving these
  // points too.
  EXPECT_EQ(surface.at(1, 125 + 100), kWhitePixel);
  EXPECT_EQ(surface.at(19 + 250, 335), kWhitePixel);
}

}  // namespace
}  // namespace Gui::test
