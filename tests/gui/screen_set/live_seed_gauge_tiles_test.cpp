// The run screen's gauge tiles paint with the painters that the level-2
// screens, built with the screen set, install.
#include <gtest/gtest.h>

#include "gui/dashboard/map_tiles/dashboard_live_seed_tiles.h"
#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

// The content's dark red where no bar is.
constexpr Pixel kGaugeContent{102, 27, 24};

using LiveSeedGaugeTilesTest = Level2ScreenFixture;

TEST_F(LiveSeedGaugeTilesTest, TheGaugeTilesPaintThePaintersTheScreensInstalled) {
  post_record(GUI_DATA_IN_ROW_SINGULATION, singulation(4));
  DashboardDrawing tile(64);
  place_and_paint(tile);
  // The tile's chart: x 46 to 550 in 8 slots of 63; the middle at y 431.
  EXPECT_EQ(at(46 + 31, 431 - 5), kGreenPixel);
  EXPECT_EQ(at(46 + 31, 431 + 5), kGreenPixel);
  EXPECT_EQ(at(46 + 4 * 63 + 31, 431 - 5), kGaugeContent);
}

}  // namespace
}  // namespace Gui::test
