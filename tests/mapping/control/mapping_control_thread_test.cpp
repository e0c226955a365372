/*
 * These tests call MappingControlThreadHandlers on the test's own thread, so what a packet causes
 * can be checked as soon as the call returns. The fixture gives the handlers callbacks that record
 * instead of act: a written tile leaves its slot in written_slots, and the I/O thread's start and
 * stop leave words in io_events. A test that watches the view hooks puts a ControlThreadView into
 * the shared state_, where the handlers find it. Packets go in through handle(), while
 * after_packet() and give_up_oldest_tiles() are called by hand.
 */
#include "mapping/control/mapping_control_thread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/tiles/tile.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/io/mapping_io_thread.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_location_block.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

constexpr char kControlThreadUuid[] = "6f1c2a4e-0000-4000-8000-0000000000c3";

struct ControlThreadView : MapViewHooks {
  // Only the leading int32_t is read, which holds the type, so one hook can record packets of
  // different layouts.
  void handle_view_packet(void* packet) override { view_types.push_back(*static_cast<int32_t*>(packet)); }
  void send_gui_map_update() override { ++updates; }
  std::vector<int32_t> view_types;
  int updates = 0;
};

class MappingControlThreadTest : public ::testing::Test {
 protected:
  MappingControlThreadTest() : working_(folder_.path()), handlers_(state_, services_, io_port(), lifetime(), clock_) {}

  CoverageIoPort io_port() {
    CoverageIoPort port;
    port.write_tile = [this](int32_t slot, std::shared_ptr<Tile>) { written_slots.push_back(slot); };
    port.tractor_location = [](MapPoint) {};
    port.tile_status = [](const std::shared_ptr<Tile>&, uint32_t, uint32_t) {};
    return port;
  }
  MappingIoLifetime lifetime() {
    return MappingIoLifetime{[this] {
                               io_events.push_back("start");
                               return true;
                             },
                             [this] { io_events.push_back("stop"); }};
  }

  // The packet lives on the stack and handle() only borrows it. A packet taken from the inbox
  // would have to be released by whoever popped it.
  void select_field() {
    MappingControlFieldPacket packet{MAPPING_CONTROL_IN_FIELD_CHANGED, {}};
    packet.selected_field.mutable_field()->set_uuid(kControlThreadUuid);
    handlers_.handle(packet.type, &packet);
  }

  // Planting location packets of a straight pass east, one a second.
  void drive_pass(int records) {
    // Twenty records reach 19 * 40 = 760 ft east. At the fixture's latitude a 256-pixel tile of
    // zoom 20 is about 95 ft wide, so such a pass crosses several tiles.
    for (int i = 0; i < records; ++i) {
      const PlanterLocationBlock block = testing::drawing_block(1000.0 + i, 40.0 * i);
      MappingControlPlanterLocationPacket packet{MAPPING_CONTROL_IN_PLANTING_LOCATION, {}};
      std::memcpy(packet.location.data(), &block, sizeof(block));
      handlers_.handle(packet.type, &packet);
      clock_.advance_us(1'000'000);
    }
  }

  // Declaration order matters: working_ needs the path of folder_, and handlers_ comes last
  // because its callbacks write to written_slots and io_events.
  TempDir folder_;
  ScopedWorkingDir working_;
  FakeFieldMapSetServices services_;
  ManualClock clock_;
  MappingControlState state_;
  std::vector<int32_t> written_slots;
  std::vector<std::string> io_events;
  MappingControlThreadHandlers handlers_;
};

TEST_F(MappingControlThreadTest, OpenStartsTheIoThreadAndCloseStopsIt) {
  handlers_.open();
  handlers_.close_maps();
  handlers_.close();
  EXPECT_EQ(io_events, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(MappingControlThreadTest, FarAwayNoticeIsPostedOncePerDisabling) {
  ControlThreadView view;
  state_.view = &view;
  // Mapping is still enabled here, so this call updates the map but posts no notice.
  handlers_.after_packet();
  EXPECT_TRUE(services_.popups.empty());
  state_.mapping_disabled = true;
  handlers_.after_packet();
  // The second call with mapping still disabled must not repeat the notice, though it counts as
  // the third map update.
  handlers_.after_packet();
  ASSERT_EQ(services_.popups.size(), 1u);
  EXPECT_EQ(services_.popups[0], kFarAwayNotice);
  EXPECT_EQ(view.updates, 3);
}

TEST_F(MappingControlThreadTest, ViewPacketsGoToTheMapViewAndMapLoadsToTheFieldMapSet) {
  ControlThreadView view;
  state_.view = &view;
  for (int32_t type : {MAPPING_CONTROL_IN_LOAD_PRESCRIPTION, MAPPING_CONTROL_IN_LOAD_BOUNDARY,
                       MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS, MAPPING_CONTROL_IN_SET_GUI_MAP_BASE,
                       MAPPING_CONTROL_IN_SWATH_MAPS_BUSY, MAPPING_CONTROL_IN_DRAW_COVERAGE_ALWAYS}) {
    MappingControlValuePacket packet{type, 0};
    handlers_.handle(type, &packet);
  }
  EXPECT_EQ(view.view_types, (std::vector<int32_t>{7, 15}));
  // Without a field there is no boundary: the plantable map is closed; the
  // busy coverage maps are closed too.
  EXPECT_EQ(services_.released_kinds, (std::vector<int32_t>{kPlanterControlMapPlantable, kPlanterControlMapSwath}));
}

TEST_F(MappingControlThreadTest, EachTrickleStepGivesUpOneTileOfTheCacheUntilItIsEmpty) {
  handlers_.open();
  select_field();
  EXPECT_FALSE(handlers_.has_tile_caches());
  drive_pass(20);
  ASSERT_TRUE(handlers_.has_tile_caches());
  // Drawing alone writes nothing: the changed tiles stay in the cache until a trickle step gives
  // them up.
  EXPECT_TRUE(written_slots.empty());

  int steps = 0;
  // The limit of 100 ends the loop even if the cache never runs dry. Normally it ends at the first
  // step that writes no tile.
  while (steps < 100) {
    const std::size_t before = written_slots.size();
    handlers_.give_up_oldest_tiles();
    if (written_slots.size() == before) break;
    EXPECT_EQ(written_slots.size(), before + 1);
    ++steps;
  }
  // With a single step, giving up one tile at a time could not be told from giving up the whole
  // cache.
  EXPECT_GE(steps, 2);
  for (int32_t slot : written_slots) EXPECT_EQ(slot, kPlantedMapSlot);
  handlers_.close_maps();
  handlers_.close();
}

}  // namespace
}  // namespace veltrin::mapping
