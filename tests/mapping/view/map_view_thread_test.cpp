// The map view inside the mapping control thread's handlers: a field's
// planted coverage reaches the map image, and the line settings choose the
// composer's lines layer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geo/view/map_transform.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/field_map_set_coverage.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/control/mapping_control_thread.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/view/map_conv.h"
#include "mapping/view/map_view_test_support.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_location_block.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using map_view_test::take_map_updates;
using map_view_test::TakenUpdate;

// The tests hand raw packets to the mapping thread's handlers and look at two results: the layers
// held by the composer in state_, and the updates collected by take_map_updates(). Each test
// selects a field first; a view request then sets the image size and the line settings, and
// planter samples add coverage. The view transform is reached through a function returning a
// reference, so it outlives a test and is reset on both sides of it.
constexpr char kViewFieldUuid[] = "6f1c2a4e-0000-4000-8000-0000000000d7";

class MapViewThreadTest : public ::testing::Test {
 protected:
  MapViewThreadTest() : working_(folder_.path()), handlers_(state_, services_, io_port(), lifetime(), clock_) {}

  void SetUp() override {
    map_view_transform() = MapTransform{};
    take_map_updates();
  }
  // The maps are closed first, while the state, services and clock the handlers were built on
  // still exist; updates that closing may leave are drained afterwards.
  void TearDown() override {
    handlers_.close_maps();
    map_view_transform() = MapTransform{};
    take_map_updates();
  }

  static CoverageIoPort io_port() {
    CoverageIoPort port;
    port.write_tile = [](int32_t, std::shared_ptr<Tile>) {};
    port.tractor_location = [](MapPoint) {};
    port.tile_status = [](const std::shared_ptr<Tile>&, uint32_t, uint32_t) {};
    return port;
  }
  static MappingIoLifetime lifetime() {
    return MappingIoLifetime{[] { return true; }, [] {}};
  }

  // The packet must begin with its int32_t message id, because that word is read through the
  // untyped pointer and passed on as the id. after_packet() follows every packet, so the tests
  // need no separate step for it.
  void handle(void* packet) {
    handlers_.handle(*static_cast<int32_t*>(packet), packet);
    handlers_.after_packet();
  }
  void select_field() {
    MappingControlFieldPacket packet{MAPPING_CONTROL_IN_FIELD_CHANGED, {}};
    packet.selected_field.mutable_field()->set_uuid(kViewFieldUuid);
    handle(&packet);
  }
  void view_request(int32_t id, int32_t planting_lines = 0, int32_t sidedress_lines = 0) {
    GuiViewRequest request;
    request.request_id = id;
    request.visible = 1;
    request.max_x = 320;
    request.max_y = 240;
    request.area_empty = 0;
    request.standard_zoom = 1;
    request.planting_lines = planting_lines;
    request.sidedress_lines = sidedress_lines;
    MappingControlGuiSettingsPacket packet;
    write_gui_view_request(request, packet);
    handle(&packet);
  }
  // Planting samples of a pass east, 8 ft a second.
  void drive_pass(int records, uint8_t system_mode = 0) {
    // Packet time and clock advance together: sample i is stamped 1000 + i seconds and lies 8 * i
    // ft along, so 12 records end 88 ft from the start.
    for (int i = 0; i < records; ++i) {
      PlanterLocationBlock block = testing::drawing_block(1000.0 + i, 8.0 * i);
      block.system_mode = system_mode;
      MappingControlPlanterLocationPacket packet{MAPPING_CONTROL_IN_PLANTING_LOCATION, {}};
      std::memcpy(packet.location.data(), &block, sizeof(block));
      handle(&packet);
      clock_.advance_us(1'000'000);
    }
  }

  // Declaration order matters: working_ needs folder_'s path, and handlers_ comes last because it
  // is built from services_, clock_ and state_ and is then destroyed before them.
  TempDir folder_;
  ScopedWorkingDir working_;
  FakeFieldMapSetServices services_;
  ManualClock clock_;
  MappingControlState state_;
  MappingControlThreadHandlers handlers_;
};

// Counts exact colour matches over all updates together, so a screen spot sent in two updates
// counts twice; the tests compare the sum only with 0.
int count_pixels(const std::vector<TakenUpdate>& updates, uint16_t color) {
  int count = 0;
  for (const TakenUpdate& update : updates) {
    for (const std::vector<uint16_t>& row : update.rows) {
      for (uint16_t pixel : row) count += pixel == color ? 1 : 0;
    }
  }
  return count;
}

TEST_F(MapViewThreadTest, PlantedCoverageReachesTheMapImageAroundTheIcon) {
  select_field();
  ASSERT_NE(state_.composer.planted_map(), nullptr);
  view_request(1);
  std::vector<TakenUpdate> updates = take_map_updates();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].message.recreate, 1);
  EXPECT_EQ(count_pixels(updates, kDefaultPlantedColor), 0);

  drive_pass(12);
  updates = take_map_updates();
  ASSERT_FALSE(updates.empty());
  EXPECT_GT(count_pixels(updates, kDefaultPlantedColor), 0);
  const GuiMapUpdateMessage& last = updates.back().message;
  EXPECT_EQ(last.view.valid, 1);
  // No second view request was made, so updates caused by planter packets still carry id 1.
  EXPECT_EQ(last.request_id, 1);
  // Auto-pan keeps the tractor on the image.
  EXPECT_GE(last.view.tractor.x, 0);
  EXPECT_LT(last.view.tractor.x, 320);
  EXPECT_GE(last.view.tractor.y, 0);
  EXPECT_LT(last.view.tractor.y, 240);
}

TEST_F(MapViewThreadTest, ThePlantingLineSettingChoosesThePassLines) {
  select_field();
  view_request(1, 0);
  EXPECT_NE(state_.composer.lines(), nullptr);
  view_request(2, 1);
  EXPECT_EQ(state_.composer.lines(), nullptr);
  take_map_updates();
  // TearDown closes the maps again, so close_maps() has to accept a second call.
  handlers_.close_maps();
  EXPECT_EQ(state_.composer.planted_map(), nullptr);
  EXPECT_EQ(state_.composer.lines(), nullptr);
}

struct LinesCase {
  int32_t sidedress_lines;
  bool pass_lines;      // the sidedress pass lines are drawn
  bool planting_lines;  // the planting pass lines are drawn
};

TEST_F(MapViewThreadTest, InSidedressModeTheSidedressSettingChoosesTheLines) {
  select_field();
  // The planting pass lines of the field exist, so sidedress mode loads them.
  protobuf::FieldConfig field;
  field.set_uuid(kViewFieldUuid);
  write_file_text(field_map_set_path(field, coverage_file_names(false).pass_lines), "");
  drive_pass(1, kSwathModeSidedress);
  // The planting setting stays at 1, which outside sidedress mode gives no lines, so lines found
  // here come from the sidedress setting: 0 and 1 give lines, 2 gives none.
  const LinesCase cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  int32_t id = 1;
  const VectorMapAccessor* pass_lines = nullptr;
  for (const LinesCase& c : cases) {
    view_request(id++, 1, c.sidedress_lines);
    const VectorMapAccessor* lines = state_.composer.lines();
    // Kept from the case with setting 0; the loop shows only that lines exist, and the comparison
    // after it tells the two sets apart.
    if (c.pass_lines) pass_lines = lines;
    EXPECT_EQ(lines != nullptr, c.pass_lines || c.planting_lines) << c.sidedress_lines;
  }
  // "Planting" chose other lines than the sidedress default.
  view_request(id++, 1, 1);
  EXPECT_NE(state_.composer.lines(), pass_lines);
  take_map_updates();
}

}  // namespace
}  // namespace veltrin::mapping
