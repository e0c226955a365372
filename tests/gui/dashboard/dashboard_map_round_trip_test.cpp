// The map tile and the mapping control thread's map view stepped together
// without threads: the tile's requests go through the mapping control
// inbox to the view, the view's images come back through the GUI map
// queue. The first image fills the tile; a drag of 10 pixels to the right
// at scale 2 moves the view's base 5 map pixels to the left, and the image
// of that view ends the tile's pending pan.
#include <gtest/gtest.h>

#include "geo/map_point.h"
#include "geo/view/map_transform.h"
#include "gui/dashboard/dashboard_map_fixture.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/field_map_set.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/view/dashboard_map_view.h"

namespace Gui::test {
namespace {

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
    view_.send_update();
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

}  // namespace
}  // namespace Gui::test
