// The mapping control thread's side of the dashboard map, stepped without
// threads: view requests, pan, zoom, zoom to all, auto-pan, the dirty
// region and the map updates posted to the GUI map queue.
#include "mapping/view/dashboard_map_view.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "geo/tiles/memory_tile_map.h"
#include "geo/view/map_transform.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/field_map_set.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/view/map_color_palette.h"
#include "mapping/view/map_conv.h"
#include "mapping/view/map_view_test_support.h"
#include "mapping/view/map_zoom.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "util/rounding.h"

namespace veltrin::mapping {
namespace {

using map_view_test::take_map_updates;
using map_view_test::TakenUpdate;

constexpr int32_t kTileWidth = 640;
constexpr int32_t kTileHeight = 396;
// A base somewhere in Iowa at zoom 20.
const MapPoint kBase = LatLon{41.5, -93.5}.to_pixel(20);

// Builds a request for an area starting at the origin. The identifier matters: a visible request
// with a new one recreates the surface, while repeating the old one keeps it.
GuiViewRequest request(int32_t id, int32_t visible = 1, int32_t width = kTileWidth, int32_t height = kTileHeight) {
  GuiViewRequest r;
  r.request_id = id;
  r.visible = visible;
  r.max_x = width;
  r.max_y = height;
  r.area_empty = 0;
  return r;
}

MappingControlGuiMapBasePacket base_packet(MapPoint base, float scale, int32_t auto_pan) {
  return MappingControlGuiMapBasePacket{MAPPING_CONTROL_IN_SET_GUI_MAP_BASE, static_cast<int32_t>(base.x),
                                        static_cast<int32_t>(base.y), scale, auto_pan};
}

// Each test drives the view by hand: a request or a state change first, then send_gui_map_update,
// then the queue is emptied to see what was posted.
class DashboardMapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The transform and the update queue are shared by the whole process, so both are reset before
    // and after each test. Otherwise a view or message left by one test would show up in the next.
    map_view_transform() = MapTransform{};
    take_map_updates();
  }
  void TearDown() override {
    map_view_transform() = MapTransform{};
    take_map_updates();
  }

  // The order matters: the request only changes the view's state, and the update that follows
  // turns that state into messages. Emptying the queue each time means the result holds only what
  // this request caused.
  std::vector<TakenUpdate> send(const GuiViewRequest& r) {
    view_.on_view_request(r);
    view_.send_gui_map_update();
    return take_map_updates();
  }
  std::vector<TakenUpdate> update() {
    view_.send_gui_map_update();
    return take_map_updates();
  }
  // The tile shows its first image at kBase, scale 1, auto-pan as given.
  void show_at_base(int32_t auto_pan = 0) {
    // The first request makes the surface and uses up its full update. The base is set afterwards,
    // which sends nothing by itself, so tests start with no pending image.
    send(request(1));
    view_.restore_base(base_packet(kBase, 1.0f, auto_pan));
  }
  // The tractor and planter stand on map point p (zoom 20) and have moved.
  void place_icon(MapPoint p, float width_ft = 0.0f) {
    SeedSample record;
    record.fix_x = -93.5;
    record.fix_y = 41.5;
    // Positions are held in eighths of a zoom 20 pixel, hence the shift by 3. A zoom 20 world is
    // 2^28 pixels wide, so the shifted value stays below 2^31 and fits in 32 bits.
    record.position = MapPoint{p.x << 3, p.y << 3};
    // All points fall on one spot, so the drawn tractor position is exactly p.
    record.point_0 = record.point_1 = record.point_2 = record.position;
    record.outline_points.fill(record.position);
    record.width_ft = width_ft;
    state_.overlay.take_position(record);
    // Set together with the position, because this flag is what makes the next update report the
    // icon.
    state_.icon_moved = true;
  }
  // Ports that take packets from the front of inbox and hold them in held.
  static MapViewPorts ports_over(std::deque<void*>& inbox, std::vector<void*>& held) {
    // The lambdas keep references, so inbox and held must outlive every render that uses these
    // ports. An empty inbox gives null, which lets the render go on.
    return MapViewPorts{[&inbox]() -> void* {
                          if (inbox.empty()) return nullptr;
                          void* packet = inbox.front();
                          inbox.pop_front();
                          return packet;
                        },
                        [&held](void* packet) { held.push_back(packet); }};
  }
  static float scale_for(MapPoint p, float feet_per_pixel) {
    // Scale is screen pixels per map pixel. If a map pixel spans 0.5 ft and the screen shows 1.25
    // ft per pixel, the scale is 0.4. The point matters because ground size per map pixel changes
    // with latitude.
    return static_cast<float>(feet_per_map_pixel(p) / feet_per_pixel);
  }

  // The declaration order is needed: maps_ is built from state_ and services_, and view_ from all
  // three, so those must exist first.
  FakeFieldMapSetServices services_;
  MappingControlState state_;
  FieldMapSet maps_{state_, services_};
  DashboardMapView view_{state_, maps_, services_};
};

TEST_F(DashboardMapViewTest, TheFirstRequestRecreatesAndSendsTheWholeArea) {
  const std::vector<TakenUpdate> updates = send(request(17));
  ASSERT_EQ(updates.size(), 1u);
  const GuiMapUpdateMessage& m = updates[0].message;
  EXPECT_EQ(m.type, GUI_MAP_IN_MAP_UPDATE);
  EXPECT_EQ(m.request_id, 17);
  EXPECT_EQ(m.recreate, 1);
  EXPECT_EQ(m.format, kGuiMapFormatRgb16);
  EXPECT_EQ(m.width, kTileWidth);
  EXPECT_EQ(m.height, kTileHeight);
  EXPECT_EQ(m.update_x, 0);
  EXPECT_EQ(m.update_y, 0);
  EXPECT_EQ(m.update_width, kTileWidth);
  EXPECT_EQ(m.update_height, kTileHeight);
  EXPECT_EQ(updates[0].pixels_width, kTileWidth);
  EXPECT_EQ(updates[0].pixels_height, kTileHeight);
  // The receiver holds the only reference: the mapping side kept none.
  EXPECT_EQ(updates[0].pixel_references, 1);
  // No position has been taken yet, so there is no icon to show.
  EXPECT_EQ(m.view.valid, 0);
  // Nothing changed since: nothing is sent.
  EXPECT_TRUE(update().empty());
}

TEST_F(DashboardMapViewTest, AHiddenRequestStopsImagesAndTheNextVisibleOneRecreates) {
  send(request(1));
  // A hidden request with an empty area: from here on neither dirty regions nor a moving icon may
  // produce a message.
  EXPECT_TRUE(send(request(2, 0, 0, 0)).empty());
  view_.mark_all_dirty();
  place_icon(kBase);
  EXPECT_TRUE(update().empty());
  const std::vector<TakenUpdate> updates = send(request(3));
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.recreate, 1);
  EXPECT_EQ(updates[0].message.update_width, kTileWidth);
  EXPECT_EQ(updates[0].message.update_height, kTileHeight);
}

// The ladder is 0.25, 0.5, 1.25, 2.5, 5, 10 and 20 feet per pixel. The repeated 0.25 and 20 check
// that a step beyond either end stays on the last rung.
TEST_F(DashboardMapViewTest, ZoomRequestsWalkTheLadderAroundTheViewCentre) {
  show_at_base();
  GuiViewRequest standard = request(2);
  // Standard zoom gives a known rung, 1.25, to start from. A base restored at scale 1 does not set
  // one.
  standard.standard_zoom = 1;
  send(standard);
  ASSERT_EQ(view_.feet_per_pixel(), 1.25f);
  const float steps[] = {0.5f, 0.25f, 0.25f};
  int32_t id = 3;
  for (float expected : steps) {
    GuiViewRequest in = request(id++);
    in.zoom_step = 1;
    send(in);
    EXPECT_EQ(view_.feet_per_pixel(), expected);
  }
  for (float expected : {0.5f, 1.25f, 2.5f, 5.0f, 10.0f, 20.0f, 20.0f}) {
    GuiViewRequest out = request(id++);
    out.zoom_step = -1;
    // The centre must be read before the request is sent, since handling it replaces the
    // transform.
    const MapTransform before = map_view_transform();
    const MapPoint centre = before.screen_to_map(OutputPoint{kTileWidth / 2, kTileHeight / 2});
    const std::vector<TakenUpdate> updates = send(out);
    EXPECT_EQ(view_.feet_per_pixel(), expected);
    const float scale = scale_for(centre, expected);
    EXPECT_FLOAT_EQ(map_view_transform().scale, scale);
    // The centre stays put, so the new origin lies half a tile, 320 screen pixels divided by the
    // new scale, to the left of it.
    EXPECT_EQ(map_view_transform().origin.x,
              centre.x - static_cast<uint32_t>(round_half_away_i32((kTileWidth / 2) / static_cast<double>(scale))));
    // Each step sends a full image, even the last one, which leaves the zoom at 20.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].message.update_width, kTileWidth);  // the whole area again
  }
}

struct StandardZoomCase {
  float width_ft;
  float scale_adjust;
  float expected;
};

// The result is a figure chosen by width, multiplied by scale_adjust: 12 and 15 ft give 0.625, so
// 15 ft with 2 is 1.25 and 12 ft with 3 is 1.875. It need not be a rung of the zoom ladder.
TEST_F(DashboardMapViewTest, StandardZoomFollowsTheImplementAndTurnsAutoPanOn) {
  const StandardZoomCase cases[] = {
      {15.0f, 2.0f, 1.25f}, {30.0f, 1.0f, 1.25f}, {8.0f, 1.0f, 0.25f}, {12.0f, 3.0f, 1.875f}};
  int32_t id = 2;
  // Auto-pan starts off, so the first case proves that standard zoom turns it on.
  show_at_base(0);
  for (const StandardZoomCase& c : cases) {
    state_.current_width_ft = c.width_ft;
    GuiViewRequest standard = request(id++);
    standard.standard_zoom = 1;
    standard.scale_adjust = c.scale_adjust;
    send(standard);
    EXPECT_EQ(view_.feet_per_pixel(), c.expected) << c.width_ft;
    EXPECT_TRUE(view_.auto_pan()) << c.width_ft;
  }
}

TEST_F(DashboardMapViewTest, APanMovesTheBaseByThePixelsOverTheScale) {
  // Before any view exists a pan moves nothing.
  GuiViewRequest early = request(1);
  // With no base or position the transform is still the default, and a pan applied to it would
  // give a meaningless origin.
  early.pan_dx = -10;
  send(early);
  EXPECT_EQ(map_view_transform().origin, (MapPoint{0, 0}));

  // Scale 2 makes the division visible: -10 screen pixels become -5 map pixels. Auto-pan starts on
  // here so that the pan can be seen to turn it off.
  view_.restore_base(base_packet(kBase, 2.0f, 1));
  GuiViewRequest pan = request(2);
  pan.pan_dx = -10;
  const std::vector<TakenUpdate> updates = send(pan);
  EXPECT_EQ(map_view_transform().origin, (MapPoint{kBase.x - 5, kBase.y}));
  EXPECT_FALSE(view_.auto_pan());
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.update_width, kTileWidth);
  EXPECT_EQ(updates[0].message.base_x, static_cast<int32_t>(kBase.x - 5));
  EXPECT_EQ(updates[0].message.auto_pan, 0);

  GuiViewRequest standard = request(3);
  standard.standard_zoom = 1;
  // Standard zoom is the way back to following the tractor after a pan.
  send(standard);
  EXPECT_TRUE(view_.auto_pan());
}

TEST_F(DashboardMapViewTest, OnlyTheDirtyRegionGrownByThreePixelsIsRenderedAndSent) {
  show_at_base();
  EXPECT_TRUE(update().empty());  // a restored base sends nothing by itself

  // At scale 1 map offsets equal screen pixels. The margin of 3 on each side turns 100 to 120 into
  // 97 to 123, which is 26 wide, and 50 to 60 into 47 to 63, which is 16 high.
  view_.mark_map_rect_dirty("planted", GenericRectangle<MapPoint>{kBase.moved_by(100, 50), kBase.moved_by(120, 60)});
  std::vector<TakenUpdate> updates = update();
  ASSERT_EQ(updates.size(), 1u);
  const GuiMapUpdateMessage& m = updates[0].message;
  EXPECT_EQ(m.recreate, 0);
  EXPECT_EQ(m.update_x, 97);
  EXPECT_EQ(m.update_y, 47);
  EXPECT_EQ(m.update_width, 26);
  EXPECT_EQ(m.update_height, 16);
  EXPECT_EQ(updates[0].pixels_width, 26);
  EXPECT_EQ(updates[0].pixels_height, 16);
  // No maps are loaded, so the painted area shows the default plantable colour.
  EXPECT_EQ(updates[0].rows[0][0], kDefaultPlantableColor);

  // Two merges make one region; at the edge it is clamped into the area.
  view_.mark_map_rect_dirty("planted", GenericRectangle<MapPoint>{kBase.moved_by(1, 1), kBase.moved_by(5, 5)});
  // Merged with the first rectangle this spans 1 to 700 by 1 to 500. The clamp cuts it to 640 by
  // 396, and the margin's -2 at the other end becomes 0.
  view_.mark_map_rect_dirty("cloud", GenericRectangle<MapPoint>{kBase.moved_by(630, 380), kBase.moved_by(700, 500)});
  updates = update();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.update_x, 0);
  EXPECT_EQ(updates[0].message.update_y, 0);
  EXPECT_EQ(updates[0].message.update_width, kTileWidth);
  EXPECT_EQ(updates[0].message.update_height, kTileHeight);

  // A rectangle wholly outside the area adds nothing.
  view_.mark_map_rect_dirty("planted", GenericRectangle<MapPoint>{kBase.moved_by(900, 0), kBase.moved_by(950, 10)});
  EXPECT_TRUE(view_.dirty_region().empty);

  // The icon moving alone sends a message without pixels.
  place_icon(kBase.moved_by(300, 200));
  updates = update();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.pixels, nullptr);
  EXPECT_EQ(updates[0].message.update_width, 0);
  EXPECT_EQ(updates[0].message.view.valid, 1);
  EXPECT_EQ(updates[0].message.view.tractor, (OutputPoint{300, 200}));
}

TEST_F(DashboardMapViewTest, TileStatusCornersGrowTheDirtyRegionBeforeClamping) {
  show_at_base();
  // The region is kept without the 3 pixel margin, which comes in only when the update is made.
  // That is why the corners read back exactly as given.
  view_.include_dirty_pixels(GenericRectangle<MapPoint>{kBase.moved_by(10, 20), kBase.moved_by(266, 276)});
  EXPECT_EQ(view_.dirty_region().min, (OutputPoint{10, 20}));
  EXPECT_EQ(view_.dirty_region().max, (OutputPoint{266, 276}));
}

TEST_F(DashboardMapViewTest, ANewerViewRequestStopsTheRenderAfterItsRow) {
  // A packet starts with its type, so a bare integer can stand for one whose body is not read.
  int32_t nop = MAPPING_CONTROL_IN_NOP;
  int32_t reset = MAPPING_CONTROL_IN_RESET_SWATH_MAPS;
  MappingControlGuiSettingsPacket newer;
  write_gui_view_request(request(9), newer);
  // The order is the point: the render takes packets until it meets the newer view request, keeps
  // them in order, and leaves the reset in the inbox.
  std::deque<void*> inbox{&nop, &newer, &reset};
  std::vector<void*> held;
  view_.set_ports(ports_over(inbox, held));
  const std::vector<TakenUpdate> updates = send(request(8));
  EXPECT_EQ(held, (std::vector<void*>{&nop, &newer}));
  EXPECT_EQ(inbox, (std::deque<void*>{&reset}));
  // The image still goes out, as far as it was painted: the first row only.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.update_y, 0);
  // The inbox is looked at after a row is painted, so one finished row is sent rather than thrown
  // away.
  EXPECT_EQ(updates[0].message.update_height, 1);
  EXPECT_EQ(updates[0].rows[0][5], kDefaultPlantableColor);
  // The rows not painted stay to be drawn.
  EXPECT_EQ(view_.dirty_region().min, (OutputPoint{0, 1}));
  EXPECT_EQ(view_.dirty_region().max, (OutputPoint{kTileWidth, kTileHeight}));

  // With the inbox empty the render runs to the end.
  const std::vector<TakenUpdate> rest = update();
  ASSERT_EQ(rest.size(), 1u);
  // The remaining region starts at row 1. The margin takes it to -2 and the clamp to 0, so the row
  // already sent is painted again.
  EXPECT_EQ(rest[0].message.update_y, 0) << "grown by the margin";
  EXPECT_EQ(rest[0].message.update_height, kTileHeight);
  EXPECT_EQ(rest[0].rows.back().back(), kDefaultPlantableColor);
  EXPECT_TRUE(view_.dirty_region().empty);
}

TEST_F(DashboardMapViewTest, ARenderStoppedBeforeItsFirstRowSendsNoPixels) {
  // A zone map makes the index surface; the newer request arrives while it is resampled.
  auto zones = map_view_test::memory_map(8);
  auto palette = std::make_shared<MapColorPalette>(3);
  ASSERT_TRUE(palette->load_map_colors(ORV_MAP_COLORS_PNG));
  // Without an index map there is no resampling step, and the render could not be stopped before
  // its first row.
  state_.composer.set_index_map(zones, palette);
  show_at_base();
  MappingControlGuiSettingsPacket newer;
  write_gui_view_request(request(9), newer);
  std::deque<void*> inbox{&newer};
  std::vector<void*> held;
  view_.set_ports(ports_over(inbox, held));
  // Restoring the base left nothing to draw, so the whole area is marked to make the render start.
  view_.mark_all_dirty();
  const std::vector<TakenUpdate> stopped = update();
  // A message still goes out, but without pixels and with height 0.
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].message.pixels, nullptr);
  EXPECT_EQ(stopped[0].message.update_height, 0);
  EXPECT_EQ(held, (std::vector<void*>{&newer}));
  // The half-filled index surface must not be used. Leaving it invalid and the whole area dirty
  // makes the next update resample and paint everything.
  EXPECT_FALSE(state_.composer.index_valid());
  EXPECT_EQ(view_.dirty_region().max, (OutputPoint{kTileWidth, kTileHeight}));

  const std::vector<TakenUpdate> whole = update();
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].message.update_height, kTileHeight);
  EXPECT_TRUE(state_.composer.index_valid());
}

class ZoomToAllTest : public DashboardMapViewTest {
 protected:
  GuiViewRequest zoom_all(int32_t id) {
    GuiViewRequest all = request(id);
    all.zoom_to_all = 1;
    return all;
  }
  // Builds a map with extents but no tile contents. The two points are tiles, and both count as
  // part of the extent.
  static std::shared_ptr<MemoryTileMap> tiles(uint32_t zoom, TilePoint first, TilePoint last) {
    auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, zoom));
    map->include_point(first);
    map->include_point(last);
    return map;
  }
  // Uses the same fitting code as the view, so the tests check which rectangle was chosen, not the
  // fitting arithmetic.
  static MapTransform fitted(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    MapTransform expected;
    expected.fit_rect(x0, y0, x1, y1, kTileWidth, kTileHeight);
    return expected;
  }
};

TEST_F(ZoomToAllTest, FitsThePlantableExtentsBeforeThePrescription) {
  const TilePoint first = to_tile_point(kBase);
  // From the first tile to 3 across and 1 down is 4 by 2 tiles with both ends included, hence the
  // far edges at + 4 and + 2 below.
  state_.composer.set_plantable_map(tiles(20, first, first.moved_by(3, 1)), false);
  // The prescription reaches 50 tiles further out, so taking it into account would give a clearly
  // different fit.
  state_.composer.set_index_map(tiles(20, first.moved_by(-50, -50), first), nullptr);
  send(zoom_all(1));
  const MapTransform expected = fitted(first.x * 256, first.y * 256, (first.x + 4) * 256, (first.y + 2) * 256);
  EXPECT_EQ(map_view_transform().origin, expected.origin);
  EXPECT_FLOAT_EQ(map_view_transform().scale, expected.scale);
  EXPECT_FALSE(view_.auto_pan());
  // After a fit the feet per pixel are measured at the view's origin, while a zoom step uses the
  // centre.
  EXPECT_FLOAT_EQ(view_.feet_per_pixel(), static_cast<float>(feet_per_map_pixel(expected.origin) / expected.scale));
  EXPECT_TRUE(services_.popups.empty());
}

TEST_F(ZoomToAllTest, APrescriptionAloneFindsNoAreaAndLeavesTheView) {
  state_.composer.set_index_map(tiles(20, to_tile_point(kBase), to_tile_point(kBase)), nullptr);
  // Finding no area leaves both the origin and auto-pan as they were, unlike a successful fit,
  // which turns auto-pan off.
  send(zoom_all(1));
  EXPECT_EQ(map_view_transform().origin, (MapPoint{0, 0}));
  EXPECT_TRUE(view_.auto_pan());
}

TEST_F(ZoomToAllTest, AnAreaTooLargeIsToldAndItsMinCornerSquareShown) {
  const TilePoint first = to_tile_point(kBase);
  // 300 tiles of 256 pixels are 76,800 across, over the 60,000 shown at most. The height is only
  // 5,120, yet the fitted area is a full 60,000 square from the minimum corner.
  state_.composer.set_plantable_map(tiles(20, first, first.moved_by(299, 19)), false);
  view_.on_view_request(zoom_all(1));
  EXPECT_EQ(services_.popups, (std::vector<std::string>{"Map is too large to display all."}));
  const MapTransform expected = fitted(first.x * 256, first.y * 256, first.x * 256 + 60'000, first.y * 256 + 60'000);
  EXPECT_EQ(map_view_transform().origin, expected.origin);
  EXPECT_FLOAT_EQ(map_view_transform().scale, expected.scale);
}

TEST_F(DashboardMapViewTest, AutoPanKeepsTheTractorInsideTheMiddleThreeQuarters) {
  send(request(1));
  // At the scale of the stored feet per pixel, so that only the centre moves.
  const float start_scale = scale_for(kBase, view_.feet_per_pixel());
  view_.restore_base(base_packet(kBase, start_scale, 1));
  const GenericRectangle<MapPoint> shown = map_view_transform().screen_to_map_rect(view_.area());
  // An eighth of the width on each side leaves the middle three quarters in which the tractor may
  // move freely.
  const uint32_t margin = (shown.max.x - shown.min.x) >> 3;
  // Inside the band: nothing moves.
  place_icon(MapPoint{shown.max.x - margin - 1, shown.centre().y + 100});
  view_.check_auto_pan();
  EXPECT_EQ(map_view_transform().origin, kBase);

  // Past the right margin: x is re-centred on the tractor, y stays centred
  // where it was.
  const MapPoint tractor{shown.max.x - margin + 1, shown.centre().y + 100};
  place_icon(tractor);
  view_.check_auto_pan();
  // Only the axis that left its band follows the tractor; the other keeps the old centre.
  const MapPoint centre{tractor.x, shown.centre().y};
  const float scale = scale_for(centre, view_.feet_per_pixel());
  // The whole width is rounded first and then halved as an integer. Halving first could differ by
  // one map pixel.
  const auto half = [scale](int32_t pixels) {
    return static_cast<uint32_t>(round_half_away_i32(pixels / static_cast<double>(scale))) / 2;
  };
  EXPECT_EQ(map_view_transform().origin, (MapPoint{centre.x - half(kTileWidth), centre.y - half(kTileHeight)}));
  // The same rounding can shift y by one although its centre did not move.
  EXPECT_LE(std::abs(static_cast<int64_t>(map_view_transform().origin.y) - kBase.y), 1);

  // With auto-pan off the tractor may leave the view.
  view_.restore_base(base_packet(kBase, start_scale, 0));
  place_icon(kBase.moved_by(50000, 50000));
  view_.check_auto_pan();
  EXPECT_EQ(map_view_transform().origin, kBase);
}

TEST_F(DashboardMapViewTest, WithoutABaseTheFirstAreaCentresOnTheTractor) {
  // The position has to be known before the first request, because no base is restored here and
  // the tractor is the only point to centre on. The expected scale uses 1 foot per pixel.
  place_icon(kBase);
  send(request(1));
  const float scale = scale_for(kBase, 1.0f);
  const uint32_t half_x = static_cast<uint32_t>(round_half_away_i32(kTileWidth / static_cast<double>(scale))) / 2;
  EXPECT_EQ(map_view_transform().origin.x, kBase.x - half_x);
}

TEST_F(DashboardMapViewTest, ARecreateHidesTheIconUntilTheNextPosition) {
  show_at_base();
  place_icon(kBase.moved_by(10, 10), 15.0f);
  state_.current_width_ft = 15.0f;
  std::vector<TakenUpdate> updates = update();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.view.valid, 1);
  // 15 ft is this many map pixels at scale 1.
  EXPECT_EQ(updates[0].message.implement_size, static_cast<int32_t>(15.0 / feet_per_map_pixel(kBase)));

  // The new identifier recreates the surface. The stored position is still there, but the message
  // must not show it until a fresh one arrives.
  updates = send(request(2));
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.recreate, 1);
  EXPECT_EQ(updates[0].message.view.valid, 0);
  place_icon(kBase.moved_by(10, 10));
  updates = update();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.view.valid, 1);
}

TEST_F(DashboardMapViewTest, ALineSettingChangeRedrawsTheArea) {
  show_at_base();
  GuiViewRequest lines = request(1);  // the same request again: no area change
  lines.planting_lines = 1;
  const std::vector<TakenUpdate> updates = send(lines);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.update_width, kTileWidth);
  EXPECT_EQ(updates[0].message.recreate, 0);
}

TEST_F(DashboardMapViewTest, TheGuiSwitchLogsRequestsZoomsAndUpdates) {
  ScopedOption gui_log(opt::d_mapping_gui, 1);
  take_log_lines();
  GuiViewRequest r = request(5);
  // The request asks for a pan, a zoom step and zoom to all at once. Zoom to all wins over the
  // step, so the log shows ZA and no step. The pan changes no base, as there is no view yet, but
  // it does turn auto-pan off.
  r.pan_dx = -3;
  r.pan_dy = 4;
  r.zoom_step = 1;
  r.zoom_to_all = 1;
  send(r);
  const std::vector<std::string> lines = take_log_line_texts();
  const std::vector<std::string> expected = {
      "Map: GUI Request: seq=5, visible=1, area=[0,0],[640,396], pan=[-3,4], zoom=ZA, scale_adjust=1.000000",
      "MAPPING GUI: recreate the GUI map surface",
      "GUI map base set by user pan request, -3,4",
      "Map: Zoom All: No area",
      "GUI map update 640x396",
      "Map: Display Update: seq=5, init=1, width=640, height=396, region=[0,0],[640x396], base=[0,0], "
      "scale=1.000000, autopan=0",
  };
  EXPECT_EQ(lines, expected);
  // Without the switch nothing is logged.
  ScopedOption quiet(opt::d_mapping_gui, 0);
  send(request(6));
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(DashboardMapViewTest, DamagedRequestsSendNoPixelsAndBreakNothing) {
  // The minimum lies beyond the maximum on both axes. The size must come out as 0, not negative.
  GuiViewRequest reversed = request(1, 1, -5, -7);
  reversed.min_x = 10;
  std::vector<TakenUpdate> updates = send(reversed);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.width, 0);
  EXPECT_EQ(updates[0].message.pixels, nullptr);

  // The width from INT32_MIN to INT32_MAX does not fit in 32 signed bits, and neither does the
  // negated pan.
  GuiViewRequest huge = request(2, 1, INT32_MAX, INT32_MAX);
  huge.min_x = INT32_MIN;
  huge.pan_dx = INT32_MIN;
  huge.zoom_step = 1;
  updates = send(huge);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.pixels, nullptr);

  // Restored views of no scale, a tiny one and not a number: updates carry no
  // pixels or pixels of the view, and nothing overflows.
  for (float scale : {0.0f, -1.0f, 1e-30f, std::nanf("")}) {
    view_.restore_base(base_packet(kBase, scale, 0));
    view_.mark_all_dirty();
    updates = update();
    ASSERT_EQ(updates.size(), 1u) << scale;
    // Written as a negation so that not-a-number is covered too: each comparison with it is false,
    // so scale <= 0 would miss it. The tiny positive scale may still send pixels.
    if (!(scale > 0.0f)) {
      EXPECT_EQ(updates[0].message.pixels, nullptr) << scale;
    }
    // Pans and zooms out on the damaged view as well, since both work with the scale.
    GuiViewRequest pan = request(30);
    pan.pan_dx = 7;
    pan.zoom_step = -1;
    send(pan);
  }

  for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x7F}, uint8_t{0x80}}) {
    MappingControlGuiSettingsPacket packet;
    // Fills each field with one repeated byte, which gives extreme values: 0xFF makes integers of
    // -1 and floats that are not numbers. The type is then set right so that the packet is handled
    // as a view request.
    std::memset(&packet, fill, sizeof packet);
    packet.type = MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS;
    view_.handle_view_packet(&packet);
    view_.send_gui_map_update();
    // A message with pixels must hold the only reference, and one without has none.
    for (const TakenUpdate& taken : take_map_updates()) EXPECT_EQ(taken.pixel_references <= 1, true);
  }
}

}  // namespace
}  // namespace veltrin::mapping
