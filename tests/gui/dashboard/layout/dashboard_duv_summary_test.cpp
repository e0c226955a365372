// The chart summary screen (window 87) shown through the window manager
// over a table of recording tiles: the four strip charts placed in their
// order and rectangles, their updates, and the dark page with its line,
// title and tiles, without the standard frame.
#include "gui/dashboard/layout/dashboard_duv_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/dashboard_base/tiles/recording_tiles.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

constexpr int kSummaryWindow = 87;
constexpr Pixel kSummaryPage{102, 27, 24};
constexpr Pixel kSummaryWhite{255, 255, 255};

class DashboardDUVSummaryTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    // The recording tiles take the table's places before the screens are built.
    DashboardButtonCollection::create_buttons(kRecordingBuilders);
    opt::disable_splash = 1;
    initialize_windows();
  }
  void TearDown() override {
    take_down_windows();
    opt::disable_splash = 0;
    TileTest::TearDown();
  }

  DashboardDUVSummary& open() {
    show_window(kDashboardWindow, 0, 0, 1, -1);
    for (const int32_t id : DashboardDUVSummary::kTiles) recording_tile(id).take_calls();
    show_window(kSummaryWindow, 0, 0, 1, -1);
    EXPECT_EQ(get_current_window(), kSummaryWindow);
    return screen_of_window<DashboardDUVSummary>(kSummaryWindow);
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }

  ImageSurface surface_{CAIRO_FORMAT_RGB24};
};

TEST_F(DashboardDUVSummaryTest, TheFourChartsArePlacedStackedInTheirOrder) {
  DashboardDUVSummary& screen = open();
  EXPECT_STREQ(screen.title_box().text(), "DUV Summary");
  const int32_t order[] = {64, 63, 67, 68};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    RecordingTile& tile = recording_tile(order[i]);
    EXPECT_EQ(tile.window(), kSummaryWindow);
    EXPECT_EQ(tile.size_class(), kBottomStripClass);
    EXPECT_EQ(tile.rect(), (Rect{6, 61 + 99 * i, 530, 94}));
    EXPECT_TRUE(tile.framed());
    const std::vector<std::string> calls = tile.take_calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "subscribe 87"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "update force"), calls.end());
  }
  screen.update(gui_data(), 0);
  for (const int32_t id : order) EXPECT_EQ(recording_tile(id).take_calls(), std::vector<std::string>{"update"}) << id;
}

TEST_F(DashboardDUVSummaryTest, ItPaintsTheDarkPageTheLineTheTitleAndTheTilesWithoutTheFrame) {
  DashboardDUVSummary& screen = open();
  recording_tile(63).show_status(4);  // the second chart yellow
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_EQ(at(600, 240), kSummaryPage);  // where the frame's cells would be
  EXPECT_EQ(at(3, 300), kSummaryPage);
  EXPECT_EQ(at(300, 49), kSummaryWhite);
  EXPECT_EQ(at(300, 52), kSummaryPage);
  EXPECT_EQ(at(100, 61 + 60), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(100, 160 + 60), (Pixel{255, 255, 0}));
  EXPECT_EQ(at(100, 259 + 60), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(100, 358 + 60), (Pixel{0, 255, 0}));
}

}  // namespace
}  // namespace Gui::test
