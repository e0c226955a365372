// Touching the map tile: a tap shows the zoom buttons, which zoom and hide
// 4 s after the last touch; "Next\nMap" steps the layers; a tap on a small
// map opens the map layout; drags over 10 pixels pan the map (the image
// follows the finger, the request carries the opposite movement) and a drag
// on the legend moves it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "config/display/display_config.h"
#include "gui/dashboard/map_tiles/dashboard_map_fixture.h"
#include "support/temp_dir.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// The zoom images of the test, 40 x 30, one colour each.
constexpr int kButtonW = 40;
constexpr int kButtonH = 30;
// Entry i belongs to kZoomButtonImages[i]. The four colours have to differ, because a test tells
// which button was painted where by its colour alone.
constexpr std::array<RgbColor, 4> kButtonColours = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}}};
// Their row in the medium map cell: x = 5 + (380 - 160) / 2, y = 5 + 372 - 30.
constexpr int kButtonsX = 115;
constexpr int kButtonsY = 347;

// The whole surface gets one opaque colour, so a test may sample any pixel inside the button and
// find it.
void write_button_image(const std::string& path, const RgbColor& colour) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kButtonW, kButtonH);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(image, path.c_str());
  cairo_surface_destroy(image);
}

// Runs the map tile with a temporary folder as the working directory, since the tile finds its
// button images by a path relative to it.
class MapTileTouchTest : public MapTileTest {
 protected:
  // The order matters: the images are written and the working directory is switched before the
  // base fixture starts, so that whatever the tile loads later finds the files.
  void SetUp() override {
    // The tile reads "./images/Zoom*.png" at its first visible layout.
    std::filesystem::create_directories(dir_.file("images"));
    for (std::size_t i = 0; i < kZoomButtonImages.size(); ++i) {
      // The + 2 drops the leading "./" of the image name, so "./images/..." becomes "images/..."
      // and can be joined to the folder's absolute path.
      write_button_image(dir_.path() + "/" + std::string(kZoomButtonImages[i] + 2), kButtonColours[i]);
    }
    working_.emplace(dir_.path());
    MapTileTest::SetUp();
  }
  // The reverse of SetUp: the base fixture ends while the relative paths still resolve, then the
  // working directory is given back. The folder itself goes later, with the members.
  void TearDown() override {
    MapTileTest::TearDown();
    working_.reset();
  }
  // The middle of zoom button i in the medium map cell.
  Point button_centre(int i) const { return {kButtonsX + kButtonW * i + kButtonW / 2, kButtonsY + kButtonH / 2}; }
  // For button 0 the tap lands at (115 + 20, 347 + 15) = (135, 362), for button 3 at (255, 362).
  void tap_button(int i) { tap_at(button_centre(i).x, button_centre(i).y); }
  // The tap at y 200 is well above the button row at y 347, so it cannot hit a zoom button. A
  // failed ASSERT leaves this helper only; the calling test runs on.
  void show_buttons() {
    tap_at(200, 200);
    ASSERT_TRUE(map().buttons_shown());
  }

  // Declared before working_, so it is destroyed after it: the folder is not removed while it is
  // still the working directory.
  TempDir dir_;
  std::optional<ScopedWorkingDir> working_;
};

TEST_F(MapTileTouchTest, ATapOnTheLargeMapShowsTheZoomButtons) {
  place_map();
  EXPECT_EQ(map().zoom_button_rect(kZoomIn), (Rect{kButtonsX, kButtonsY, kButtonW, kButtonH}));
  EXPECT_EQ(map().zoom_button_rect(kZoomAll), (Rect{kButtonsX + 3 * kButtonW, kButtonsY, kButtonW, kButtonH}));
  // A plain image in one colour lets the same pixel tell "map" before the tap from "button" after
  // it.
  post_full_image(map().request_counter(), kPlantable565);
  refresh();
  paint();
  EXPECT_EQ(at(button_centre(kZoomIn).x, button_centre(kZoomIn).y), pixel_of_565(kPlantable565));
  // Drops the requests made so far, so that the next check sees just what the tap causes.
  take_map_requests();
  show_buttons();
  // Showing the buttons changes nothing in the view and therefore sends no request.
  EXPECT_TRUE(take_map_requests().views.empty());
  refresh();
  paint();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(at(button_centre(i).x, button_centre(i).y), pixel_of(kButtonColours[static_cast<std::size_t>(i)])) << i;
  }
}

// On the test clock: tap at 0 s, touch at 3.0 s, check at 6.9 s, which is 3.9 s after the touch
// though 6.9 s after the tap, and again at 7.1 s, which is 4.1 s after the touch. The first check
// would fail if the time ran from the tap.
TEST_F(MapTileTouchTest, TheButtonsHideFourSecondsAfterTheLastTouch) {
  place_map();
  show_buttons();
  clock_.advance_us(3'000'000);
  move_to(100, 100);  // a touch keeps them
  clock_.advance_us(3'900'000);
  refresh();
  EXPECT_TRUE(map().buttons_shown());
  clock_.advance_us(200'000);
  refresh();
  EXPECT_FALSE(map().buttons_shown());
}

TEST_F(MapTileTouchTest, TheButtonsHideWhenTheMapLeavesTheLargeCells) {
  place_map();
  show_buttons();
  // The same tile is placed again, now in slot 5 of the six-tile layout, where the map is small
  // and has no zoom buttons.
  place_map(kSixTileMapLayout, 5);
  refresh();
  EXPECT_FALSE(map().buttons_shown());
}

TEST_F(MapTileTouchTest, EachZoomButtonSendsItsRequest) {
  struct Case {
    int button;
    int zoom_step;
    int standard_zoom;
    int zoom_to_all;
  };
  // Each button sets one field and leaves the other two at 0; zooming in and out share zoom_step
  // with opposite signs.
  const Case cases[] = {{kZoomIn, 1, 0, 0}, {kZoomOut, -1, 0, 0}, {kZoomStandard, 0, 1, 0}, {kZoomAll, 0, 0, 1}};
  place_map();
  show_buttons();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Emptied in each round, so the size check below counts the requests of this tap alone.
    take_map_requests();
    tap_button(c.button);
    const std::vector<GuiViewRequest> views = take_map_requests().views;
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].visible, 1);
    EXPECT_EQ(views[0].zoom_step, c.zoom_step);
    EXPECT_EQ(views[0].standard_zoom, c.standard_zoom);
    EXPECT_EQ(views[0].zoom_to_all, c.zoom_to_all);
    // The request carries the width of the map in the medium cell along with the zoom.
    EXPECT_EQ(views[0].max_x, 380);
  }
}

TEST_F(MapTileTouchTest, TenOutstandingRequestsIgnoreZoomTaps) {
  place_map();
  show_buttons();
  for (int i = 0; i < 9; ++i) tap_button(kZoomIn);
  // Nine taps make ten outstanding requests because one was already unanswered before the first
  // tap.
  ASSERT_EQ(map().request_counter() - map().last_received(), 10);
  take_map_requests();
  tap_button(kZoomIn);
  EXPECT_TRUE(take_map_requests().views.empty());
  // The answer is for the request five before the newest, so five remain outstanding and the next
  // tap is sent again.
  post_map_update(map_update(map().request_counter() - 5));
  refresh();
  tap_button(kZoomOut);
  EXPECT_EQ(take_map_requests().views.size(), 1u);
}

TEST_F(MapTileTouchTest, APressHeldOverASecondIsNoTap) {
  place_map();
  // The times are those of the touch events in milliseconds: 2001 - 1000 = 1001, just over the
  // second a tap may last.
  press_at(200, 200, 1000);
  release_at(200, 200, 2001);
  EXPECT_FALSE(map().buttons_shown());
}

TEST_F(MapTileTouchTest, NextMapStepsThroughTheNamedLayers) {
  place_map();
  show_two_layers();
  paint();  // the new layer tables lay the buttons out again
  // The button is the 72 x 72 square in the top right corner, x = 313. The label lies beside it,
  // 36 high, with 72 pixels left free at both ends: 380 - 144 = 236 wide.
  EXPECT_EQ(map().next_map_rect(), (Rect{5 + 380 - 72, 5, 72, 72}));
  EXPECT_EQ(map().layer_label_rect(), (Rect{5 + 72, 5, 380 - 144, 36}));
  show_buttons();
  refresh();
  paint();
  EXPECT_EQ(at(5 + 72 + 5, 5 + 18), (Pixel{102, 27, 24}));  // the label's dark red
  // Two layers and three taps: the third tap shows that stepping past the last layer returns to
  // the first.
  const char* labels[] = {"P1: Liquid", "M2: Seed A", "P1: Liquid"};
  for (const char* label : labels) {
    // The middle of the next-map square, (349, 41).
    tap_at(5 + 380 - 36, 5 + 36);
    EXPECT_EQ(map().current_layer_label(), label);
  }
  // A tap on the label itself changes nothing.
  tap_at(200, 20);
  EXPECT_EQ(map().current_layer_label(), "P1: Liquid");
}

TEST_F(MapTileTouchTest, WithOneLayerColumnThereIsNoNextMap) {
  place_map();
  post_layered_config();
  // A copy of the table is cut down to one column, so the shared one stays as it was.
  auto table = std::make_shared<GuiMapLayerTable>(*two_layer_table());
  table->columns.resize(1);
  post_gui_map_layers(table, legend_colour_table());
  refresh();
  paint();
  EXPECT_TRUE(map().next_map_rect().empty());
  EXPECT_TRUE(map().layer_label_rect().empty());
}

TEST_F(MapTileTouchTest, ATapOnTheSmallMapOpensTheMapLayout) {
  DisplayConfig display;
  display.dashboard_layout = kSixTileMapLayout;
  {
    // The block ends the lock before the tap, which changes display_config. The same settings are
    // also posted to the GUI below, so both sides start from the six-tile layout.
    std::lock_guard lock(display_config_mutex);
    display_config = display;
  }
  post_display(display);
  const Rect tile = place_map(kSixTileMapLayout, 5);
  tap_at(tile.x + 50, tile.y + 50);
  EXPECT_FALSE(map().buttons_shown());
  std::lock_guard lock(display_config_mutex);
  EXPECT_EQ(display_config.dashboard_layout, kMediumMapLayout);
  // The layout that was left is remembered beside the new one.
  EXPECT_EQ(display_config.dashboard_layout_without_map, kSixTileMapLayout);
}

// Makes the shift of the painted map measurable: an image with one bright column, and a search for
// where that column appears.
class MapTileDragTest : public MapTileTouchTest {
 protected:
  // A black image with a yellow column at x 100..104.
  void show_marked_image() {
    post_full_image(map().request_counter(), 0x0000);
    MapUpdate column;
    // The column is a second, partial update under the same request number as the black image, so
    // it is drawn into that image.
    column.request_id = map().request_counter();
    column.rect = {100, 0, 5, 372};
    column.pixels = map_pixels(5, 372, kYellow565);
    post_map_update(column);
    refresh();
  }
  // The tile x of the first yellow pixel on row 200, or -1.
  int marker_x() {
    paint();
    // Scans the 380 pixels of the map from its left edge at x 5 and takes that 5 off again, so an
    // unshifted image gives 100.
    for (int x = 5; x < 385; ++x) {
      if (at(x, 200) == pixel_of_565(kYellow565)) return x - 5;
    }
    return -1;
  }
};

TEST_F(MapTileDragTest, ShortDragsSendNothingAndLongOnesSendTheOppositeMovement) {
  struct Case {
    int dx;
    int dy;
    bool pans;
  };
  // The limit is a distance of 10: (7, 7) is 9.9 pixels long and does not pan, although its parts
  // add up to 14. (0, -11) is just beyond the limit.
  const Case cases[] = {{8, 0, false}, {7, 7, false}, {20, 0, true}, {-15, 30, true}, {0, -11, true}};
  place_map();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    take_map_requests();
    press_at(200, 200, 1000);
    move_to(200 + c.dx, 200 + c.dy);
    refresh();
    EXPECT_EQ(map().dragging(), c.pans);
    // Two seconds after the press, so a short drag cannot count as a tap either.
    release_at(200 + c.dx, 200 + c.dy, 3000);
    refresh();
    const std::vector<GuiViewRequest> views = take_map_requests().views;
    if (!c.pans) {
      EXPECT_TRUE(views.empty());
      continue;
    }
    ASSERT_EQ(views.size(), 1u);
    // A finger moving right by 20 uncovers what lies to the left, so the view moves by -20.
    EXPECT_EQ(views[0].pan_dx, -c.dx);
    EXPECT_EQ(views[0].pan_dy, -c.dy);
    EXPECT_EQ(views[0].request_id, map().request_counter());
    paint();  // the drag ends with the paint
    EXPECT_FALSE(map().dragging());
    // Answers the request, so that neither a pending pan nor an outstanding request reaches the
    // next case.
    post_map_update(map_update(map().request_counter()));
    refresh();
  }
}

TEST_F(MapTileDragTest, APanOfTenPixelsLeftFollowsADragBackToTen) {
  place_map();
  take_map_requests();
  press_at(200, 200, 1000);
  move_to(211, 200);
  refresh();
  ASSERT_TRUE(map().dragging());
  // The limit only decides when a drag begins. It began at 11, so going back to 10 still pans, and
  // the request carries the final distance.
  move_to(210, 200);
  release_at(210, 200, 3000);
  refresh();
  const std::vector<GuiViewRequest> views = take_map_requests().views;
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].pan_dx, -10);
  EXPECT_EQ(views[0].pan_dy, 0);
  // The tile keeps the movement it has asked for until the image of the new view arrives.
  EXPECT_EQ(map().pending_pan(), (Point{-10, 0}));
}

TEST_F(MapTileDragTest, TheImageFollowsTheFingerUntilTheNewImageComes) {
  place_map();
  show_marked_image();
  ASSERT_EQ(marker_x(), 100);
  press_at(200, 200, 1000);
  move_to(230, 200);
  refresh();
  // 100 plus the 30 pixels the finger has moved.
  EXPECT_EQ(marker_x(), 130);
  EXPECT_TRUE(map().dragging());
  // An image still in flight for the view before the drag is not shown.
  const int32_t before_drag = map().request_counter() - 1;
  // This image is black without a column: if it were shown, marker_x() would return -1.
  post_full_image(before_drag, 0x0000);
  refresh();
  EXPECT_EQ(marker_x(), 130);
  release_at(230, 200, 3000);
  refresh();
  EXPECT_EQ(marker_x(), 130);  // now through the pending pan
  EXPECT_FALSE(map().dragging());
  show_marked_image();  // the image of the panned view
  // The column is again at 100 inside the new image. A pending pan that was not cleared would
  // paint it at 130.
  EXPECT_EQ(map().pending_pan(), (Point{}));
  EXPECT_EQ(marker_x(), 100);
}

TEST_F(MapTileDragTest, TheDashboardsMapReportsItsDrag) {
  DashboardButtonCollection::create_buttons();
  // The tile of the program's own collection, not the fixture's: dashboard_map_dragging() asks
  // about this one, so the events go to it directly.
  DashboardMap* tile = dashboard_map_tile();
  ASSERT_NE(tile, nullptr);
  const DashboardCell cell = dashboard_cell(kMediumMapLayout, 0);
  tile->place(0, nullptr, gui_data(), cell.size_class, tile_rect_of_cell(cell.rect));
  EXPECT_FALSE(dashboard_map_dragging());
  GdkEventButton down = touch_at(200, 200, 1000);
  tile->press(0, nullptr, &down);
  GdkEventMotion moved = motion_event_at(240, 200);
  tile->motion(0, nullptr, &moved);
  tile->update_drawing(gui_data(), true);
  EXPECT_TRUE(dashboard_map_dragging());
  GdkEventButton up = touch_at(240, 200, 3000);
  tile->release(0, nullptr, &up);
  tile->update_drawing(gui_data(), true);
  EXPECT_FALSE(dashboard_map_dragging());
}

TEST_F(MapTileDragTest, AGaugeTileRepaintsDuringAPanOnlyWhenForced) {
  // The gauge needs a real widget to queue redraws on, so the test cannot run without a display.
  if (!init_test_display()) GTEST_SKIP() << "no display";
  DashboardButtonCollection::create_buttons();
  DashboardMap* map_tile = dashboard_map_tile();
  DashboardButton* gauge = DashboardButtonCollection::button(64);
  ASSERT_TRUE(map_tile != nullptr && gauge != nullptr);
  const DashboardCell map_cell = dashboard_cell(kMediumMapLayout, 0);
  map_tile->place(0, nullptr, gui_data(), map_cell.size_class, tile_rect_of_cell(map_cell.rect));
  RedrawProbe probe;
  const DashboardCell strip = dashboard_cell(kMediumMapLayout, 16);
  gauge->place(0, probe.widget(), gui_data(), strip.size_class, tile_rect_of_cell(strip.rect));
  // Discards what placing the gauge has queued.
  probe.take_area();
  // take_area() empties the probe, so each call tells about its own update alone.
  auto queued_after_update = [&](bool force) {
    gauge->update(gui_data(), force);
    return !probe.take_area().empty();
  };
  // The baseline: with no pan going on, an unforced update repaints.
  EXPECT_TRUE(queued_after_update(false));
  GdkEventButton down = touch_at(200, 200, 1000);
  map_tile->press(0, nullptr, &down);
  GdkEventMotion moved = motion_event_at(240, 200);
  map_tile->motion(0, nullptr, &moved);
  map_tile->update_drawing(gui_data(), true);
  ASSERT_TRUE(dashboard_map_dragging());
  EXPECT_FALSE(queued_after_update(false));
  EXPECT_TRUE(queued_after_update(true));
  GdkEventButton up = touch_at(240, 200, 3000);
  map_tile->release(0, nullptr, &up);
  map_tile->update_drawing(gui_data(), true);
  EXPECT_TRUE(queued_after_update(false));
}

TEST_F(MapTileDragTest, TheLegendMovesWhereItIsDraggedAndTheMapStays) {
  place_map();
  show_two_layers();
  paint();
  ASSERT_EQ(map().legend_position(), (Point{325, 317}));
  take_map_requests();
  // The finger takes hold at (5, 3) inside the legend, and this offset is kept: (100, 120) puts
  // the corner at (95, 117).
  press_at(330, 320, 1000);
  move_to(100, 120);
  EXPECT_EQ(map().legend_position(), (Point{95, 117}));
  refresh();
  EXPECT_FALSE(map().dragging());
  // The release point counts as a last movement: (110, 130) less (5, 3) is (105, 127).
  release_at(110, 130, 3000);
  refresh();
  EXPECT_EQ(map().legend_position(), (Point{105, 127}));
  EXPECT_TRUE(take_map_requests().views.empty());
  paint();
  EXPECT_EQ(at(105, 140), (Pixel{0, 0, 0}));  // its frame at the new place
  EXPECT_EQ(map().legend_position(), (Point{105, 127}));
}

}  // namespace
}  // namespace Gui::test
