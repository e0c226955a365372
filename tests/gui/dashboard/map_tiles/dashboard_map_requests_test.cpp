// The map tile's view requests: their bytes, when a placement, a move
// between cells, a new field, a hide or a pan sends one, the restored base
// of the large map cell, the images of older requests dropped with their
// pixels, the block at 10 outstanding requests, the redraw pacing by the
// display's load, and the dashboard and the window switch hiding the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "gui/dashboard/map_tiles/dashboard_map_fixture.h"
#include "gui/window/switch_cleanup.h"
#include "mapping/view/map_redraw_period.h"
#include "packets/gui_live_records.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Copies the bytes instead of casting the pointer, because offsets such as 29 and 33 are not
// aligned for an int32_t. The four bytes from offset must lie within the packet.
int32_t word_at(const std::array<uint8_t, kGuiSettingsPacketBytes>& bytes, std::size_t offset) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Adds display settings and a shortcut to the view requests. take_views empties the same record as
// take_map_requests and returns only the views, so a test that also checks bases or raw bytes must
// call take_map_requests instead.
class MapTileRequestTest : public MapTileTest {
 protected:
  // The arguments are narrowed to int8_t, so they must fit in that range; -1 is kept and is used
  // to check sign extension.
  DisplayConfig display_with(int sidedress_lines, int planting_lines, int quad_zoom) {
    DisplayConfig display;
    display.sidedress_lbp_display = static_cast<int8_t>(sidedress_lines);
    display.planting_lbp_display = static_cast<int8_t>(planting_lines);
    display.quad_map_zoom_level = static_cast<int8_t>(quad_zoom);
    return display;
  }
  // The view requests posted since the last call.
  std::vector<GuiViewRequest> take_views() { return take_map_requests().views; }
};

TEST_F(MapTileRequestTest, ADraggedPanTravelsAtItsUnalignedOffsets) {
  post_display(display_with(2, -1, 3));
  place_map();
  // Drops the request sent by the placement, so that only the drag's request is left to inspect.
  take_map_requests();
  press_at(200, 200);
  move_to(180, 195);
  refresh();
  release_at(180, 195);
  refresh();
  const PostedMapRequests posted = take_map_requests();
  // The drag spans two refreshes but yields a single request.
  ASSERT_EQ(posted.view_bytes.size(), 1u);
  const auto& bytes = posted.view_bytes[0];
  EXPECT_EQ(word_at(bytes, 0), MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS);
  EXPECT_EQ(word_at(bytes, 4), map().request_counter());
  EXPECT_EQ(word_at(bytes, 8), 1);
  EXPECT_EQ(word_at(bytes, 12), 0);
  EXPECT_EQ(word_at(bytes, 16), 0);
  EXPECT_EQ(word_at(bytes, 20), 380);
  EXPECT_EQ(word_at(bytes, 24), 372);
  EXPECT_EQ(bytes[28], 0);  // the area is not empty
  // The pan is the press position minus the release position: 200 - 180 = 20 across and 200 - 195
  // = 5 down. The single flag byte at 28 is what shifts these two words off their alignment.
  EXPECT_EQ(word_at(bytes, 29), 20);
  EXPECT_EQ(word_at(bytes, 33), 5);
  // Three zero bytes fill the gap after the pan, 33 + 4 = 37, up to the next aligned word at 40.
  EXPECT_EQ(bytes[37] | bytes[38] | bytes[39], 0);
  EXPECT_EQ(word_at(bytes, 40), 0);
  EXPECT_EQ(word_at(bytes, 44), 0);
  EXPECT_EQ(word_at(bytes, 48), 0);
  // The display settings above ask for quad zoom 3, which must not reach a large cell.
  EXPECT_EQ(std::bit_cast<float>(word_at(bytes, 52)), 1.0f);  // the large cell keeps scale 1
  EXPECT_EQ(word_at(bytes, 56), 2);
  EXPECT_EQ(word_at(bytes, 60), -1);  // sign-extended
}

TEST_F(MapTileRequestTest, ThePlacementOfEachCellSendsItsVisibilityAndStandardZoom) {
  struct Case {
    int layout;
    int slot;
    int visible;
    int standard_zoom;
    int width;
    int height;
  };
  // The first view of the program starts at the standard zoom.
  const Case cases[] = {
      {kSixTileMapLayout, 5, 1, 1, 184, 116},  // class 5
      {0, kCornerSlot, 0, 0, 70, 84},          // class 7: no map
      {kMediumMapLayout, 0, 1, 1, 380, 372},   // class 9
      {kLargeMapLayout, 0, 1, 1, 546, 370},    // class 8
      {kSixTileMapLayout, 10, 0, 0, 154, 84},  // class 1: no map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " slot " << c.slot);
    // A new tile for each case restarts the request numbers at 1 and makes each view the first
    // one, which is what the standard zoom depends on.
    map_ = std::make_unique<DashboardMap>(clock_);
    place_map(c.layout, c.slot);
    const std::vector<GuiViewRequest> views = take_views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].request_id, 1);
    EXPECT_EQ(views[0].visible, c.visible);
    EXPECT_EQ(views[0].max_x, c.width);
    EXPECT_EQ(views[0].max_y, c.height);
    // Cells without a map still send their real size, so the area does not count as empty even
    // when the view is hidden.
    EXPECT_EQ(views[0].area_empty, 0);
    // For hidden cells the zoom column of the table is only a filler and is not compared.
    if (c.visible == 1) {
      EXPECT_EQ(views[0].standard_zoom, c.standard_zoom);
    }
  }
}

TEST_F(MapTileRequestTest, ASmallCellSendsTheQuadZoomLevelAndTheLineSettings) {
  post_display(display_with(1, 0, 3));
  refresh();  // the display settings are known from the first refresh on
  place_map(kSixTileMapLayout, 5);
  const std::vector<GuiViewRequest> views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].scale_adjust, 3.0f);
  EXPECT_EQ(views[0].sidedress_lines, 1);
  EXPECT_EQ(views[0].planting_lines, 0);
}

TEST_F(MapTileRequestTest, AnUnchangedViewSendsNothing) {
  place_map();
  take_views();
  // Repeats the round, so that a request sent with a delay after the first paint would be noticed
  // too.
  for (int i = 0; i < 3; ++i) {
    paint();
    refresh();
  }
  EXPECT_TRUE(take_views().empty());
}

TEST_F(MapTileRequestTest, TheLargeCellRestoresTheBaseItLastReported) {
  place_map();
  MapUpdate report = map_update(map().request_counter());
  // The values are x, y, scale and automatic pan, in the order they are checked again below.
  report.base = {100, 200, 2.0f, 0};
  post_map_update(report);
  refresh();
  take_map_requests();

  place_map(0, 0);  // the quad map: class 0
  std::vector<GuiViewRequest> views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].standard_zoom, 1);
  // Bases reported for the small map are not kept.
  report = map_update(map().request_counter());
  // Differs from the first base in each value, so keeping the small map's base by mistake would
  // show in the checks.
  report.base = {7, 8, 9.0f, 1};
  post_map_update(report);
  refresh();

  place_map();
  const PostedMapRequests posted = take_map_requests();
  ASSERT_EQ(posted.bases.size(), 1u);
  EXPECT_EQ(posted.bases[0].type, MAPPING_CONTROL_IN_SET_GUI_MAP_BASE);
  EXPECT_EQ(posted.bases[0].base_x, 100);
  EXPECT_EQ(posted.bases[0].base_y, 200);
  EXPECT_EQ(posted.bases[0].scale, 2.0f);
  EXPECT_EQ(posted.bases[0].auto_pan, 0);
  ASSERT_EQ(posted.views.size(), 1u);
  // The view must not ask for the standard zoom here, since the restored base brings its own
  // scale.
  EXPECT_EQ(posted.views[0].standard_zoom, 0);
}

TEST_F(MapTileRequestTest, WithoutAReportedScaleTheLargeCellRestoresNothing) {
  // No map update is posted in this test, so the tile has never learnt a scale it could restore.
  place_map(0, 0);
  take_map_requests();
  place_map();
  EXPECT_TRUE(take_map_requests().bases.empty());
}

TEST_F(MapTileRequestTest, ANewFieldZoomsTheLargeMapToAllOnce) {
  place_map();
  take_views();
  post_field("North");
  refresh();
  paint();
  std::vector<GuiViewRequest> views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].zoom_to_all, 1);
  EXPECT_EQ(views[0].standard_zoom, 0);
  // A second round with the same field must not zoom again; only another name, as with "South"
  // below, triggers it.
  paint();
  refresh();
  EXPECT_TRUE(take_views().empty());
  post_field("South");
  refresh();
  paint();
  views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].zoom_to_all, 1);
}

TEST_F(MapTileRequestTest, AHideStopsTheImagesAndDropsTheSurface) {
  place_map();
  // Gives the tile a surface first, as otherwise its removal by the hide could not be observed.
  post_full_image(map().request_counter(), 0x07E0);
  refresh();
  ASSERT_NE(map().map_surface(), nullptr);
  take_views();
  map().deactivate();
  std::vector<GuiViewRequest> views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].visible, 0);
  EXPECT_EQ(views[0].max_x, 0);
  EXPECT_EQ(views[0].max_y, 0);
  EXPECT_EQ(map().map_surface(), nullptr);
  // A second hide in a row posts nothing, so callers may deactivate a tile that is already
  // stopped.
  map().deactivate();
  EXPECT_TRUE(take_views().empty());
  // Back on the dashboard: a visible request for the whole cell.
  place_map();
  views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].visible, 1);
  EXPECT_EQ(views[0].max_x, 380);
}

TEST_F(MapTileRequestTest, AnImageOfAnOlderRequestIsDropped) {
  place_map();
  paint();
  place_map(kLargeMapLayout);  // a second request
  const int32_t current = map().request_counter();
  ASSERT_EQ(current, 2);
  // The update is otherwise complete, with a full rectangle, pixels and the recreate flag, so its
  // number is the only reason to reject it.
  MapUpdate stale = map_update(current - 1);
  stale.recreate = 1;
  stale.rect = {0, 0, 380, 372};
  stale.pixels = map_pixels(380, 372, kRed565);
  post_map_update(stale);
  refresh();
  // The number is recorded although the pixels are dropped. This matters because the outstanding
  // requests are the request counter minus the last number received.
  EXPECT_EQ(map().last_received(), current - 1);
  EXPECT_EQ(map().map_surface(), nullptr);
  EXPECT_FALSE(map().box(DashboardMap::kInitializing).hidden());
}

// Counts the pixel surfaces cairo finalised.
int finalised_pixels = 0;
// Cairo tells user data apart by the address of the key, so the key needs static storage and its
// content is irrelevant.
const cairo_user_data_key_t kFinaliseKey{};

// Cairo calls the attached function when the surface is finalised, after its last reference is
// gone, and that raises the counter. A leaked reference therefore shows up as a missing count.
cairo_surface_t* counted_pixels(int width, int height) {
  cairo_surface_t* pixels = map_pixels(width, height, kRed565);
  cairo_surface_set_user_data(pixels, &kFinaliseKey, &finalised_pixels,
                              [](void* count) { ++*static_cast<int*>(count); });
  return pixels;
}

TEST_F(MapTileRequestTest, EveryPixelSurfaceIsDestroyedOnceWhateverBecomesOfIt) {
  // The ways a posted image can end: merged into the tile's surface, older than the current
  // request, larger than the tile, arriving before there is a surface, or still queued when the
  // tile is destroyed.
  enum class End { kMerged, kStale, kTooLarge, kNoSurface, kLeftInQueue };
  const End ends[] = {End::kMerged, End::kStale, End::kTooLarge, End::kNoSurface, End::kLeftInQueue};
  for (const End end : ends) {
    SCOPED_TRACE(static_cast<int>(end));
    map_ = std::make_unique<DashboardMap>(clock_);
    place_map();
    // Reset for each case, so that the count covers only the one surface posted below.
    finalised_pixels = 0;
    const int32_t current = map().request_counter();
    if (end != End::kNoSurface) post_full_image(current, kPlanted565);
    MapUpdate update = map_update(end == End::kStale ? current - 1 : current);
    // 400 pixels are wider than the 380 of the cell, while the other cases use a 10 by 10 patch
    // that fits.
    update.rect = end == End::kTooLarge ? Rect{0, 0, 400, 10} : Rect{0, 0, 10, 10};
    update.pixels = counted_pixels(update.rect.w, update.rect.h);
    post_map_update(update);
    if (end == End::kLeftInQueue) {
      // Destroying the tile has to empty the queue and free its pixels, because no refresh will
      // follow.
      map_.reset();
      EXPECT_EQ(ThreadComm::gui_map_in_pop(), nullptr);
    } else {
      refresh();
    }
    EXPECT_EQ(finalised_pixels, 1);
  }
}

TEST_F(MapTileRequestTest, AnUnknownMessageTypeIsLoggedAndFreed) {
  place_map();
  take_log_lines();
  // The packet is only as long as its type word, so nothing beyond that word may be read before
  // the type is recognised.
  auto* type = static_cast<int32_t*>(ThreadComm::gui_map_in_alloc(sizeof(int32_t)));
  *type = 9;
  ThreadComm::gui_map_in_post(type);
  refresh();
  EXPECT_EQ(ThreadComm::gui_map_in_pop(), nullptr);
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Unknown GUI map packet type:  9\n"), lines.end());
}

TEST_F(MapTileRequestTest, TenOutstandingRequestsBlockPansUntilAnImageArrives) {
  place_map();
  // Nine more requests without an answer: ten outstanding.
  for (int i = 0; i < 9; ++i)
    map().update_mapping_control_settings(1, 0, kMapTileClass, kMediumMapTile, {.zoom_step = 1});
  take_views();
  // The placement plus nine updates, none of them answered: 10 - 0 = 10.
  ASSERT_EQ(map().request_counter() - map().last_received(), 10);
  press_at(200, 200);
  move_to(240, 200);
  refresh();
  EXPECT_FALSE(map().dragging());
  release_at(240, 200, 5000);
  refresh();
  EXPECT_TRUE(take_views().empty());

  // One answer carrying the newest number clears the whole backlog, because the difference between
  // the two counters falls to zero.
  post_map_update(map_update(map().request_counter()));
  refresh();
  press_at(200, 200);
  move_to(240, 200);
  refresh();
  EXPECT_TRUE(map().dragging());
  release_at(240, 200, 5000);
  refresh();
  const std::vector<GuiViewRequest> views = take_views();
  ASSERT_EQ(views.size(), 1u);
  // Dragging right gives a negative pan: 200 - 240 = -40.
  EXPECT_EQ(views[0].pan_dx, -40);
  EXPECT_EQ(views[0].pan_dy, 0);
}

TEST_F(MapTileRequestTest, TheRefreshFollowsTheDisplayLoad) {
  struct Case {
    float load;
    int64_t period;
  };
  // The steps run in order on the same tile. Loads 2.3 and 2.1 lie on either side of the change to
  // the shortest period, and the final 2.6 shows that the period also grows again.
  const Case steps[] = {{3.6f, 1'000'000}, {3.0f, 333'000}, {2.3f, 333'000}, {2.1f, 166'000}, {2.6f, 333'000}};
  place_map();
  for (const Case& step : steps) {
    SCOPED_TRACE(step.load);
    GuiSystemStatsRecord stats{};
    stats.load[0] = step.load;
    post_block(GUI_DATA_IN_SYSTEM_STATS, stats);
    apply_waiting();
    refresh();
    EXPECT_EQ(map().redraw_period_us(), step.period);
  }
}

TEST_F(MapTileRequestTest, TheRefreshWaitsForItsPeriod) {
  place_map();
  post_full_image(map().request_counter(), 0x07E0);
  clock_.advance_us(100'000);
  map().update(gui_data(), false);
  EXPECT_EQ(map().map_surface(), nullptr);  // the queue waits
  // 100,000 + 66,000 = 166,000 microseconds, the shortest period of the test above. Reaching the
  // period exactly is enough for the queue to be read.
  clock_.advance_us(66'000);
  map().update(gui_data(), false);
  EXPECT_NE(map().map_surface(), nullptr);
}

TEST_F(MapTileRequestTest, TheDashboardHidesTheMapWhenItsLayoutHasNone) {
  DashboardButtonCollection::create_buttons();
  DashboardMap* tile = dashboard_map_tile();
  ASSERT_NE(tile, nullptr);
  DisplayConfig display;
  display.dashboard_layout = kMediumMapLayout;
  post_display(display);
  dashboard_collection().place_for_window(0, nullptr, 62, gui_data(), nullptr, false, 0, 0);
  std::vector<GuiViewRequest> views = take_views();
  ASSERT_FALSE(views.empty());
  // The placement may post more than one view, so only the last one has to be visible.
  EXPECT_EQ(views.back().visible, 1);
  // Placing the same layout again keeps the map.
  dashboard_collection().place_for_window(0, nullptr, 62, gui_data(), nullptr, false, 0, 0);
  EXPECT_TRUE(take_views().empty());
  display.dashboard_layout = 0;  // four tiles, no map
  post_display(display);
  dashboard_collection().place_for_window(0, nullptr, 62, gui_data(), nullptr, false, 0, 0);
  views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].visible, 0);
}

class MapTileSwitchTest : public MapTileRequestTest {
 protected:
  void SetUp() override {
    // The test opens a GTK window and so needs a display. GTEST_SKIP returns from here before the
    // base class is set up, and the test body is not run.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    MapTileRequestTest::SetUp();
  }
};

TEST_F(MapTileSwitchTest, EverySwitchDeactivatesTheDashboardsMap) {
  DashboardButtonCollection::create_buttons();
  DashboardMap* tile = dashboard_map_tile();
  ASSERT_NE(tile, nullptr);
  const DashboardCell cell = dashboard_cell(kMediumMapLayout, 0);
  // Places the dashboard's own tile rather than the fixture's, since that is the one the window
  // switch has to reach.
  tile->place(0, nullptr, gui_data(), cell.size_class, tile_rect_of_cell(cell.rect));
  take_views();
  GtkWidget* base_screen = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  clean_up_after_window(0, base_screen);
  const std::vector<GuiViewRequest> views = take_views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].visible, 0);
  // Another window number, but the map was stopped by the first call, so no second hide request
  // may follow.
  clean_up_after_window(5, base_screen);  // already stopped
  EXPECT_TRUE(take_views().empty());
  // GTK keeps its own reference to a toplevel window, so it has to be destroyed explicitly.
  gtk_widget_destroy(base_screen);
}

}  // namespace
}  // namespace Gui::test
