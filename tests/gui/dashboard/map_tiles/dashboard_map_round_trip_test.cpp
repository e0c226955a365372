// The map tile and the mapping control thread's map view stepped together
// without threads: the tile's requests go through the mapping control
// inbox to the view, the view's images come back through the GUI map
// queue. The first image fills the tile; a drag of 10 pixels to the right
// at scale 2 moves the view's base 5 map pixels to the left, and the image
// of that view ends the tile's pending pan. Known coverage, prescription
// and plantable maps show in the tile in their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geo/map_point.h"
#include "geo/view/map_transform.h"
#include "gui/dashboard/map_tiles/dashboard_map_fixture.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/field_map_set.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/view/dashboard_map_view.h"
#include "mapping/view/map_color_palette.h"
#include "mapping/view/map_view_test_support.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::mapping::MapPoint;

// Sets [min, max) of a 1- or 8-bit map to value, one write per tile.
void fill_map_rect(veltrin::mapping::TileMap& map, MapPoint min, MapPoint max, uint8_t value) {
  using namespace veltrin::mapping;
  for (uint32_t ty = min.y >> 8; ty <= (max.y - 1) >> 8; ++ty) {
    for (uint32_t tx = min.x >> 8; tx <= (max.x - 1) >> 8; ++tx) {
      const std::shared_ptr<Tile> tile = map.get_tile(TilePoint{tx, ty});
      map.include_point(TilePoint{tx, ty});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (uint32_t y = std::max(min.y, ty << 8); y < std::min(max.y, (ty + 1) << 8); ++y) {
        for (uint32_t x = std::max(min.x, tx << 8); x < std::min(max.x, (tx + 1) << 8); ++x) {
          const uint32_t index = (y & 255u) * kTileSide + (x & 255u);
          if (map.format.bits_per_pixel == 1) {
            buffer->segment.data[index / 8] |= static_cast<uint8_t>(1u << (index % 8));
          } else {
            buffer->segment.data[index] = value;
          }
        }
      }
      if (tile->end_write(buffer)) tile->merge();
    }
  }
}

constexpr int tx_of(int x) { return kMediumMapTile.x + x; }
constexpr int ty_of(int y) { return kMediumMapTile.y + y; }

class MapTileRoundTripTest : public MapTileTest {
 protected:
  void SetUp() override {
    veltrin::mapping::map_view_transform() = veltrin::mapping::MapTransform{};
    MapTileTest::SetUp();
  }
  void TearDown() override {
    MapTileTest::TearDown();
    veltrin::mapping::map_view_transform() = veltrin::mapping::MapTransform{};
  }
  // The mapping control thread's turn: the requests waiting, then an image.
  void mapping_turn() {
    while (void* packet = ThreadComm::mapping_control_in_pop()) {
      view_.handle_view_packet(packet);
      release_mapping_control_packet(packet);
    }
    view_.send_gui_map_update();
  }

  FakeFieldMapSetServices services_;
  veltrin::mapping::MappingControlState state_;
  veltrin::mapping::FieldMapSet maps_{state_, services_};
  veltrin::mapping::DashboardMapView view_{state_, maps_, services_};
};

TEST_F(MapTileRoundTripTest, ADragPansTheMappingThreadsViewAndItsImageComesBack) {
  place_map();
  mapping_turn();
  refresh();
  paint();
  ASSERT_NE(map().map_surface(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(map().map_surface()), 380);
  EXPECT_EQ(cairo_image_surface_get_height(map().map_surface()), 372);
  EXPECT_EQ(at(100, 100), pixel_of_565(kPlantable565));  // no plantable map: all ground is plantable

  const veltrin::mapping::MapPoint base = veltrin::mapping::LatLon{41.5, -93.5}.to_pixel(20);
  view_.restore_base(MappingControlGuiMapBasePacket{MAPPING_CONTROL_IN_SET_GUI_MAP_BASE, static_cast<int32_t>(base.x),
                                                    static_cast<int32_t>(base.y), 2.0f, 0});
  press_at(200, 200);
  move_to(211, 200);
  refresh();
  move_to(210, 200);
  release_at(210, 200, 3000);
  refresh();
  EXPECT_EQ(map().pending_pan(), (Point{-10, 0}));
  mapping_turn();
  EXPECT_EQ(veltrin::mapping::map_view_transform().origin.x, base.x - 5);
  EXPECT_EQ(veltrin::mapping::map_view_transform().origin.y, base.y);
  refresh();
  EXPECT_EQ(map().last_received(), map().request_counter());
  EXPECT_EQ(map().pending_pan(), (Point{}));
  EXPECT_EQ(map().map_base().x, static_cast<int32_t>(base.x - 5));
  EXPECT_EQ(map().map_base().auto_pan, 0);
}

TEST_F(MapTileRoundTripTest, AHiddenTileGetsNoImagesUntilItIsShownAgain) {
  place_map();
  mapping_turn();
  refresh();
  map().hide();
  mapping_turn();
  EXPECT_EQ(ThreadComm::gui_map_in_pop(), nullptr);
  place_map();
  mapping_turn();
  refresh();
  ASSERT_NE(map().map_surface(), nullptr);
  EXPECT_TRUE(map().box(DashboardMap::kInitializing).hidden());
}

TEST_F(MapTileRoundTripTest, KnownMapsShowInTheTileInTheirColours) {
  // A ramp of six columns; entries 1 and 2 of a four-entry map sample two of them.
  TempDir folder;
  std::vector<std::array<uint32_t, 3>> columns;
  for (uint32_t x = 0; x < 6; ++x)
    columns.push_back({0x000040u + 0x20u * x, 0x004000u + 0x2000u * x, 0x400000u + 0x200000u * x});
  map_view_test::write_ramp_png(folder.file("ramp.png"), columns);
  auto colors = std::make_shared<veltrin::mapping::MapColorPalette>(4);
  ASSERT_TRUE(colors->load_map_colors(folder.file("ramp.png")));

  const MapPoint base{256 * 1000, 256 * 800};
  const auto at_map = [&base](uint32_t x, uint32_t y) { return MapPoint{base.x + x, base.y + y}; };
  auto zones = map_view_test::memory_map(8);
  fill_map_rect(*zones, at_map(0, 0), at_map(380, 372), 1);
  fill_map_rect(*zones, at_map(0, 200), at_map(150, 372), 2);
  auto plantable = map_view_test::memory_map(1);
  fill_map_rect(*plantable, at_map(0, 0), at_map(300, 372), 1);
  auto planted = map_view_test::memory_map(1);
  fill_map_rect(*planted, at_map(50, 60), at_map(80, 90), 1);
  auto overplanted = map_view_test::memory_map(1);
  fill_map_rect(*overplanted, at_map(200, 100), at_map(210, 110), 1);
  state_.composer.set_index_map(zones, colors);
  state_.composer.set_plantable_map(plantable, false);
  state_.composer.set_planted_map(planted);
  state_.composer.set_overplanted_map(overplanted);
  // The tile's first view, then the maps at scale 1 from the base, as after
  // loading them; the tractor stands at (150, 150).
  place_map();
  mapping_turn();
  view_.restore_base(MappingControlGuiMapBasePacket{MAPPING_CONTROL_IN_SET_GUI_MAP_BASE, static_cast<int32_t>(base.x),
                                                    static_cast<int32_t>(base.y), 1.0f, 0});
  veltrin::mapping::SeedSample record;
  record.fix_x = -93.6;
  record.fix_y = 41.5;
  record.position = MapPoint{at_map(150, 150).x << 3, at_map(150, 150).y << 3};
  record.point_0 = record.point_1 = record.point_2 = record.position;
  record.outline_points.fill(record.position);
  state_.overlay.take_position(record);
  state_.icon_moved = true;
  view_.mark_all_dirty();
  view_.send_gui_map_update();
  refresh();
  paint();
  using veltrin::mapping::kOverplantedColor;
  using veltrin::mapping::kPlantableColor;
  using veltrin::mapping::kPlantedColor;
  struct Case {
    int x;
    int y;
    uint16_t rgb565;
    const char* what;
  };
  const Case cases[] = {
      {100, 30, colors->colour(1, kPlantableColor), "zone 1, plantable"},
      {60, 70, colors->colour(1, kPlantedColor), "zone 1, planted"},
      {205, 105, colors->colour(1, kOverplantedColor), "zone 1, overplanted"},
      {100, 250, colors->colour(2, kPlantableColor), "zone 2, plantable"},
      {350, 30, 0x8410, "outside the plantable ground"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(at(tx_of(c.x), ty_of(c.y)), pixel_of_565(c.rgb565)) << c.what;
  }
  EXPECT_NE(colors->colour(1, kPlantableColor), colors->colour(2, kPlantableColor));
  // The icon where the mapping thread put the tractor, pointing along its heading.
  const GuiMapView& view = map().map_view();
  ASSERT_EQ(view.valid, 1);
  EXPECT_EQ(view.tractor.x, 150);
  EXPECT_EQ(view.tractor.y, 150);
  const int ahead = map().icon_sizes().arrow_base_offset + 4;
  const int x = view.tractor.x + static_cast<int>(std::lround(ahead * std::cos(view.tractor_heading)));
  const int y = view.tractor.y - static_cast<int>(std::lround(ahead * std::sin(view.tractor_heading)));
  EXPECT_EQ(at(tx_of(x), ty_of(y)), kMapBlack);
}

}  // namespace
}  // namespace Gui::test
