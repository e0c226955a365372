// The map tile's image in the large map cell (class 9), painted into a
// 640 x 480 surface from map updates built as the mapping thread posts
// them: whole images and pieces, a scrolled view, damaged and empty
// updates, the start-up and poor-GPS messages, the tractor and planter
// icon and the region queued for redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/dashboard/map_tiles/dashboard_map_fixture.h"
#include "options/options.h"
#include "packets/gui_live_records.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

constexpr Pixel kGreenBody{0, 255, 0};

// Tile pixels in drawing-area coordinates.
constexpr int tx(int x) { return kMediumMapTile.x + x; }
constexpr int ty(int y) { return kMediumMapTile.y + y; }

class MapTileImageTest : public MapTileTest {
 protected:
  void SetUp() override {
    MapTileTest::SetUp();
    place_map();
  }
  int32_t current() { return map().request_counter(); }
  // One image of a colour for the current request, merged and painted.
  void show_image(uint16_t rgb565) {
    post_full_image(current(), rgb565);
    refresh();
    paint();
  }
  void post_piece(const Rect& rect, uint16_t rgb565, const GuiMapView& view = {}, int implement_size = 0) {
    MapUpdate update;
    update.request_id = current();
    update.rect = rect;
    update.pixels = map_pixels(std::max(rect.w, 1), std::max(rect.h, 1), rgb565);
    update.view = view;
    update.implement_size = implement_size;
    post_map_update(update);
  }
};

TEST_F(MapTileImageTest, BeforeItsFirstImageTheTileSaysItIsStarting) {
  refresh();
  EXPECT_FALSE(map().box(DashboardMap::kInitializing).hidden());
  EXPECT_EQ(paint(), 8);
  EXPECT_EQ(at(tx(50), ty(200)), kGreenBody);
  EXPECT_EQ(at(3, 200), (Pixel{20, 20, 20}));  // the near-black frame of status 8
}

TEST_F(MapTileImageTest, WithMappingDisabledTheStartingMessageNeverShows) {
  ScopedOption off(opt::disable_mapping, 1);
  refresh();
  EXPECT_TRUE(map().box(DashboardMap::kInitializing).hidden());
}

TEST_F(MapTileImageTest, AWholeImageFillsTheTile) {
  show_image(kPlantable565);
  EXPECT_TRUE(map().box(DashboardMap::kInitializing).hidden());
  for (const auto& [x, y] : {std::pair{0, 0}, {379, 371}, {190, 186}, {100, 300}}) {
    EXPECT_EQ(at(tx(x), ty(y)), pixel_of_565(kPlantable565)) << x << ", " << y;
  }
  EXPECT_EQ(at(tx(380), ty(100)), (Pixel{20, 20, 20}));  // the frame, outside the tile
}

TEST_F(MapTileImageTest, PiecesAreMergedIntoTheImage) {
  show_image(kPlantable565);
  post_piece({10, 20, 30, 40}, kPlanted565);
  post_piece({300, 300, 5, 5}, kRed565);
  refresh();
  paint();
  EXPECT_EQ(at(tx(10), ty(20)), pixel_of_565(kPlanted565));
  EXPECT_EQ(at(tx(39), ty(59)), pixel_of_565(kPlanted565));
  EXPECT_EQ(at(tx(40), ty(59)), pixel_of_565(kPlantable565));
  EXPECT_EQ(at(tx(9), ty(20)), pixel_of_565(kPlantable565));
  EXPECT_EQ(at(tx(302), ty(302)), pixel_of_565(kRed565));
  EXPECT_EQ(at(tx(305), ty(305)), pixel_of_565(kPlantable565));
}

TEST_F(MapTileImageTest, AnUpdateLeftOfTheSurfaceScrollsTheStoredImageRight) {
  post_full_image(current(), 0x0000);
  post_piece({0, 0, 5, 372}, kYellow565);  // a yellow column at x 0..4
  refresh();
  map().process_map_messages();
  post_piece({-10, 0, 10, 372}, kBlue565);
  map().process_map_messages();
  // Every pixel moved: the whole surface waits for its redraw.
  EXPECT_FALSE(map().dirty_region().empty);
  EXPECT_EQ(map().dirty_region().x0, 0);
  EXPECT_GE(map().dirty_region().x1, 380);
  EXPECT_GE(map().dirty_region().y1, 372);
  refresh();
  paint();
  EXPECT_EQ(at(tx(0), ty(100)), pixel_of_565(kBlue565));
  EXPECT_EQ(at(tx(9), ty(100)), pixel_of_565(kBlue565));
  EXPECT_EQ(at(tx(10), ty(100)), pixel_of_565(kYellow565));
  EXPECT_EQ(at(tx(14), ty(100)), pixel_of_565(kYellow565));
  EXPECT_EQ(at(tx(15), ty(100)), kMapBlack);
}

TEST_F(MapTileImageTest, AnUpdatePastTheBottomScrollsTheImageUp) {
  post_full_image(current(), 0x0000);
  post_piece({0, 371, 380, 1}, kYellow565);  // the bottom row
  post_piece({0, 372, 380, 4}, kBlue565);    // 4 rows below the bottom
  refresh();
  paint();
  EXPECT_EQ(at(tx(50), ty(367)), pixel_of_565(kYellow565));  // the old bottom row, 4 rows up
  EXPECT_EQ(at(tx(50), ty(366)), kMapBlack);
  EXPECT_EQ(at(tx(50), ty(368)), pixel_of_565(kBlue565));
  EXPECT_EQ(at(tx(50), ty(371)), pixel_of_565(kBlue565));
}

TEST_F(MapTileImageTest, AnUpdateLargerThanTheSurfaceIsDroppedAndLogged) {
  show_image(kPlantable565);
  take_log_lines();
  post_piece({0, 0, 381, 10}, kRed565);
  post_piece({0, 0, 10, -5}, kRed565);
  refresh();
  paint();
  EXPECT_EQ(at(tx(5), ty(5)), pixel_of_565(kPlantable565));
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Visual map update data too large\n"), 2);
}

TEST_F(MapTileImageTest, ARecreateWithoutASizeLeavesTheTileStarting) {
  show_image(kPlantable565);
  MapUpdate update;
  update.request_id = current();
  update.recreate = 1;
  update.width = 0;
  post_map_update(update);
  refresh();
  EXPECT_EQ(map().map_surface(), nullptr);
  EXPECT_FALSE(map().box(DashboardMap::kInitializing).hidden());
}

TEST_F(MapTileImageTest, ARecreateOfAFormatCairoRefusesLeavesNoSurface) {
  MapUpdate update;
  update.request_id = current();
  update.recreate = 1;
  post_map_update(update);
  auto* message = static_cast<GuiMapUpdateMessage*>(ThreadComm::gui_map_in_pop());
  message->format = 77;
  ThreadComm::gui_map_in_post(message);
  refresh();
  EXPECT_EQ(map().map_surface(), nullptr);
}

TEST_F(MapTileImageTest, PoorGpsBlinksWhilePlantingOnTheMove) {
  system_info_data info{};
  info.planting = 1;
  post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
  gps_status gps{};
  gps.current_speed = 4.5f;
  post_block(GUI_DATA_IN_GPS_STATE, gps);
  apply_waiting();
  post_full_image(current(), kPlantable565);
  MapUpdate poor_gps = map_update(current());
  poor_gps.mapping_possible = 0;
  post_map_update(poor_gps);
  refresh();
  EXPECT_FALSE(map().box(DashboardMap::kPoorGps).hidden());
  paint();
  EXPECT_EQ(at(tx(8), ty(45)), (Pixel{255, 255, 0}));  // the yellow warning below the top edge
  clock_.advance_us(1'100'000);
  refresh();
  EXPECT_TRUE(map().box(DashboardMap::kPoorGps).hidden());
  clock_.advance_us(500'000);
  refresh();
  EXPECT_TRUE(map().box(DashboardMap::kPoorGps).hidden());
  clock_.advance_us(600'000);
  refresh();
  EXPECT_FALSE(map().box(DashboardMap::kPoorGps).hidden());
  // Standing still, it does not show.
  gps.current_speed = 0.05f;
  post_block(GUI_DATA_IN_GPS_STATE, gps);
  apply_waiting();
  refresh();
  EXPECT_TRUE(map().box(DashboardMap::kPoorGps).hidden());
  // Mapping possible again.
  gps.current_speed = 4.5f;
  post_block(GUI_DATA_IN_GPS_STATE, gps);
  apply_waiting();
  post_map_update(map_update(current()));
  refresh();
  EXPECT_TRUE(map().box(DashboardMap::kPoorGps).hidden());
}

TEST_F(MapTileImageTest, TheIconIsDrawnOverTheMapAtItsImplementsSize) {
  show_image(kPlantable565);
  post_piece({0, 0, 0, 0}, kPlantable565, east_heading_view(200, 150));
  refresh();
  paint();
  EXPECT_EQ(at(tx(210), ty(150)), kMapBlack);  // inside the arrow
  EXPECT_EQ(at(tx(214), ty(150)), kMapBlack);  // towards its tip at 220
  EXPECT_EQ(at(tx(223), ty(150)), pixel_of_565(kPlantable565));
  EXPECT_EQ(at(tx(210), ty(140)), pixel_of_565(kPlantable565));  // beside it
  EXPECT_EQ(at(tx(192), ty(150)), kMapBlack);                    // the drawbar
  EXPECT_EQ(at(tx(192), ty(153)), pixel_of_565(kPlantable565));
  EXPECT_EQ(at(tx(170), ty(145)), kMapBlack);  // the toolbar
  EXPECT_EQ(at(tx(170), ty(165)), pixel_of_565(kPlantable565));
  EXPECT_EQ(map().icon_sizes(), MapIconSizes{});

  // A 100-pixel implement: arrow 40 long from 10 ahead of the tractor.
  post_piece({0, 0, 0, 0}, kPlantable565, east_heading_view(200, 150), 100);
  refresh();
  paint();
  EXPECT_EQ(map().icon_sizes(), (MapIconSizes{40, 12, 5, 10, 6}));
  EXPECT_EQ(at(tx(245), ty(150)), kMapBlack);
  EXPECT_EQ(at(tx(215), ty(158)), kMapBlack);  // the arrow's base is 12 wide on each side
  EXPECT_EQ(at(tx(192), ty(154)), kMapBlack);  // the drawbar is 5 wide on each side
}

TEST_F(MapTileImageTest, NoIconWithoutAPosition) {
  show_image(kPlantable565);
  GuiMapView view = east_heading_view(200, 150);
  view.valid = 0;
  post_piece({0, 0, 0, 0}, kPlantable565, view);
  refresh();
  paint();
  EXPECT_EQ(at(tx(210), ty(150)), pixel_of_565(kPlantable565));
}

TEST_F(MapTileImageTest, ATwoFramePlanterHitchesAtItsSecondToolbar) {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->mutable_planter()->set_frame_type(veltrin::config::PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR);
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
  post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
  apply_waiting();
  show_image(kPlantable565);
  GuiMapView view = east_heading_view(200, 150);
  view.toolbar2 = {{{120, 140}, {120, 150}, {120, 160}}};
  post_piece({0, 0, 0, 0}, kPlantable565, view);
  refresh();
  paint();
  EXPECT_EQ(at(tx(120), ty(145)), kMapBlack);  // the second toolbar
  EXPECT_EQ(at(tx(150), ty(150)), kMapBlack);  // the tongue from its hitch to the joint
  EXPECT_EQ(at(tx(170), ty(145)), kMapBlack);  // the first toolbar too
}

TEST_F(MapTileImageTest, AMovedPlanterMarksItsOldAndNewPlaceForRedraw) {
  show_image(kPlantable565);
  post_piece({0, 0, 0, 0}, kPlantable565, east_heading_view(200, 150));
  refresh();
  post_piece({10, 20, 30, 40}, kPlanted565, east_heading_view(200, 150));
  map().process_map_messages();
  // The same view: only the new pixels.
  EXPECT_EQ(map().dirty_region().x0, 10);
  EXPECT_EQ(map().dirty_region().y0, 20);
  EXPECT_EQ(map().dirty_region().x1, 40);
  EXPECT_EQ(map().dirty_region().y1, 60);
  refresh();
  post_piece({0, 0, 0, 0}, kPlantable565, east_heading_view(250, 100));
  map().process_map_messages();
  // Old toolbar end (170, 160), new arrow tip (270, 100), grown by the
  // arrow's half width and one.
  EXPECT_EQ(map().dirty_region().x0, 170 - 5);
  EXPECT_EQ(map().dirty_region().y1, 160 + 5);
  EXPECT_EQ(map().dirty_region().x1, 270 + 5);
  EXPECT_EQ(map().dirty_region().y0, 90 - 5);
}

TEST_F(MapTileImageTest, AnImageInAClassFiveCellFillsThatCell) {
  map_ = std::make_unique<DashboardMap>(clock_);
  const Rect tile = place_map(kSixTileMapLayout, 5);
  post_full_image(map().request_counter(), kPlanted565, tile.w, tile.h);
  refresh();
  paint();
  EXPECT_EQ(at(tile.x + 2, tile.y + tile.h - 2), pixel_of_565(kPlanted565));
  EXPECT_EQ(at(tile.x + tile.w - 1, tile.y + 60), pixel_of_565(kPlanted565));
  EXPECT_EQ(at(tile.x + tile.w + 1, tile.y + 60), (Pixel{20, 20, 20}));
}

// In a class 5 cell the figure boxes have zero rows and stay undrawn; the
// start notice keeps its row.
TEST_F(MapTileImageTest, TheFigureBoxesHaveNoPlaceInAClassFiveCell) {
  map_ = std::make_unique<DashboardMap>(clock_);
  const Rect tile = place_map(kSixTileMapLayout, 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(map().box(i).rect().w, 0) << i;
    EXPECT_EQ(map().box(i).rect().h, 0) << i;
  }
  EXPECT_EQ(map().box(3).rect(), placed_in(tile, {12, 0, 160, 24}));
}

}  // namespace
}  // namespace Gui::test
