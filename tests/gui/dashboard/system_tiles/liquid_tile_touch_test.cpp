// What a touch on the liquid tiles opens: the kDose Meridox detail screen
// of the product, the row details of the lowest or highest row from the
// lower part of the large status tile, and the Lintrel liquid control
// window, which sidedress mode keeps closed.
#include <gtest/gtest.h>

#include <memory>

#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_duv.h"
#include "gui/dashboard/system_tiles/dashboard_kdose_meridox_status.h"
#include "gui/dashboard/system_tiles/lintrel_liquid_tiles.h"
#include "gui/dashboard_base/tiles/liquid_tile_fixture.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "support/recording_config_manager.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

class LiquidTileTouchTest : public LiquidTileTest {
 protected:
  void SetUp() override {
    LiquidTileTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    opt::disable_splash = 1;
    initialize_windows();
    show_window(kDashboardWindow, 0, 0, 0, -1);
  }
  void TearDown() override {
    take_down_windows();
    opt::disable_splash = 0;
    LiquidTileTest::TearDown();
  }

  // The detail screens switch a product beyond the list off when shown.
  ScopedConfigManager manager_;

  // Releases the touch on the tile and tells which window it opened with
  // which parameters (the dashboard, 0, 0 when none), then goes back.
  WindowEntry touch(DashboardButton& tile, double x, double y) {
    GdkEventButton event = button_event_at(x, y);
    tile.dispatch_release(nullptr, &event);
    const int opened = get_current_window();
    if (opened == kDashboardWindow) return {kDashboardWindow, 0, 0, 0};
    show_window(kDashboardWindow, 0, 0, 1, -1);
    WindowEntry entry = window_history().back();
    show_window(kDashboardWindow, 0, 0, 0, -1);
    return entry;
  }
};

TEST_F(LiquidTileTouchTest, TheChartOpensItsProductsDetailScreen) {
  DashboardKDoseMeridoxDUV first(0);
  DashboardKDoseMeridoxDUV second(1);
  paint(first, kBottomStripClass);
  paint(second, kBottomStripClass);
  EXPECT_EQ(touch(first, 100, 420), (WindowEntry{167, -1, -1, -1}));
  EXPECT_EQ(touch(second, 100, 420), (WindowEntry{168, -1, -1, -1}));
}

TEST_F(LiquidTileTouchTest, TheLargeStatusTileOpensTheRowOnTheTouchedSideBelowItsFigures) {
  post_config(fertility_config({kHd, kHd}));
  auto owned = std::make_unique<KDoseStatusRecord>();
  KDoseStatusRecord& block = *owned;
  for (KDoseProductStatus& p : block.products) {
    p.enabled = 1;
    p.running_modules = 1;
    p.section_count = 1;
    p.sections[0].first_row = 0;
    kdose_test_row(p, 0, 1, 6);
    kdose_test_row(p, 1, 1, 2);
    kdose_test_row(p, 2, 1, 9);
    p.rows[0].vr_target = 10;
  }
  post_kdose(block);
  DashboardKDoseMeridoxStatus tile(1);
  paint(tile, kLargeTileClass);  // tile 5, 5, 184 x 180; its middle at x 97
  struct Case {
    double x, y;
    WindowEntry opened;
  };
  const Case cases[] = {
      {20, 127, {kRowDetailsWindow, 1, 0, -1}},  // the lowest row, at y + 122
      {96, 170, {kRowDetailsWindow, 1, 0, -1}},
      {97, 170, {kRowDetailsWindow, 2, 0, -1}},  // the middle counts as right
      {180, 140, {kRowDetailsWindow, 2, 0, -1}},
      {20, 126, {168, -1, -1, -1}},  // above the rows: the product's screen
      {150, 40, {168, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(touch(tile, c.x, c.y), c.opened);
  }

  // Without rows the lower part opens the product's screen too; in the
  // six-tile cell every touch does.
  for (KDoseRowStatus& row : block.products[1].rows) row.section = -1;
  post_kdose(block);
  tile.update(gui_data(), false);
  EXPECT_EQ(touch(tile, 20, 170), (WindowEntry{168, -1, -1, -1}));
  post_kdose(KDoseStatusRecord{});
  paint(tile, kLargeTileClass);
  EXPECT_EQ(tile.status(), 0);
  EXPECT_EQ(touch(tile, 20, 40), (WindowEntry{kDashboardWindow, 0, 0, 0}));
}

TEST_F(LiquidTileTouchTest, TheLintrelTilesOpenTheLiquidControlOutsideSidedressMode) {
  DashboardLNLiquid liquid_tile;
  DashboardLNLiquidStatus status_tile;
  paint(liquid_tile, kWideTileClass);
  paint(status_tile, kWideTileClass);
  EXPECT_EQ(touch(liquid_tile, 450, 40), (WindowEntry{kLintrelLiquidControlWindow, 0, 0, -1}));
  EXPECT_EQ(touch(status_tile, 450, 40), (WindowEntry{kLintrelLiquidControlWindow, 0, 0, -1}));
  post_system_info(2);
  liquid_tile.update(gui_data(), false);
  status_tile.update(gui_data(), false);
  EXPECT_EQ(touch(liquid_tile, 450, 40), (WindowEntry{kDashboardWindow, 0, 0, 0}));
  EXPECT_EQ(touch(status_tile, 450, 40), (WindowEntry{kDashboardWindow, 0, 0, 0}));
}

}  // namespace
}  // namespace Gui::test
