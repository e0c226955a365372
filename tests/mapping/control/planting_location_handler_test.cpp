/*
 * Samples and packets go straight into a PlantingLocationHandler that shares its state and field
 * map set with the test. The set opens the maps when a field is selected, and the handler draws
 * into the set's planted and overplanted blocks. What leaves the handler is recorded at two ends:
 * PlantingHandlerIo keeps tile writes, tractor positions and tile status changes, and
 * PlantingHandlerView keeps the view's redraw calls. Time moves only when a test advances clock_,
 * which makes the merge interval and the flush deadline exact.
 */
#include "mapping/control/planting_location_handler.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/tiles/tile.h"
#include "geo/view/map_transform.h"
#include "mapping/control/fake_field_map_set_services.h"
#include "mapping/control/field_map_set.h"
#include "mapping/control/map_view_hooks.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/io/mapping_io_thread.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "platform/local_time.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

constexpr char kPlantingHandlerUuid[] = "6f1c2a4e-0000-4000-8000-0000000000a7";

struct PlantingHandlerView : MapViewHooks {
  void mark_map_rect_dirty(std::string_view name, const GenericRectangle<MapPoint>&) override {
    // The name is copied into a string because the view passed in need not outlive the call.
    merged.emplace_back(name);
  }
  void include_dirty_pixels(const GenericRectangle<MapPoint>& area) override { included.push_back(area); }
  void auto_pan_check() override { ++pan_checks; }

  std::vector<std::string> merged;
  std::vector<GenericRectangle<MapPoint>> included;
  int pan_checks = 0;
};

struct PlantingHandlerIo {
  struct Write {
    int32_t slot;
    TilePoint point;
  };
  // The callbacks hold a pointer to this object, so it has to outlive the handler that is given
  // the port.
  CoverageIoPort port() {
    CoverageIoPort result;
    result.write_tile = [this](int32_t slot, std::shared_ptr<Tile> tile) { writes.push_back({slot, tile->point()}); };
    result.tractor_location = [this](MapPoint location) { tractor.push_back(location); };
    result.tile_status = [this](const std::shared_ptr<Tile>&, uint32_t set, uint32_t clear) {
      statuses.push_back({set, clear});
    };
    return result;
  }
  std::vector<Write> writes;
  std::vector<MapPoint> tractor;
  std::vector<std::pair<uint32_t, uint32_t>> statuses;
};

class PlantingLocationHandlerTest : public ::testing::Test {
 protected:
  PlantingLocationHandlerTest()
      : working_(folder_.path()), set_(state_, services_), handler_(state_, set_, io_.port(), clock_) {
    state_.view = &view_;
    // A hold-back of 2 is far below the 12 samples that the drawing tests send, so there is
    // something to draw.
    state_.filter.set_hold_back(2);
  }

  void select_field() {
    MappingControlFieldPacket packet{MAPPING_CONTROL_IN_FIELD_CHANGED, {}};
    packet.selected_field.mutable_field()->set_uuid(kPlantingHandlerUuid);
    // The field packet goes to set_ because the handler does not take that type. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_TRUE(set_.handle(packet.type, &packet));
  }

  // A planting sample 10 ft further east every second.
  std::unique_ptr<SeedSample> record(int index, uint8_t planting = 1) const {
    // Each call makes a new sample, since on_sample() takes ownership. Index 3 gives time 1003 s
    // and 30 ft east.
    auto result = std::make_unique<SeedSample>(testing::drawing_sample(1000.0 + index, 10.0 * index));
    result->planting = planting;
    return result;
  }

  void drive(int records) {
    for (int i = 0; i < records; ++i) {
      handler_.on_sample(record(i));
      // Moving the clock by a full merge interval makes a merge due at each following sample.
      clock_.advance_us(kDirtyMergeIntervalUs);
    }
  }

  // Members are built in this order, and the later ones use the earlier: working_ the folder's
  // path, set_ the state and services, handler_ the set, the I/O recorder and the clock.
  TempDir folder_;
  ScopedWorkingDir working_;
  FakeFieldMapSetServices services_;
  PlantingHandlerView view_;
  PlantingHandlerIo io_;
  ManualClock clock_;
  MappingControlState state_;
  FieldMapSet set_;
  PlantingLocationHandler handler_;
};

TEST_F(PlantingLocationHandlerTest, DisabledMappingMovesTheIconAndSendsTheTractorButDrawsNothing) {
  select_field();
  // The field is selected first, so the null blocks below come from the disabling and not from a
  // lack of open maps.
  state_.mapping_disabled = true;
  drive(12);
  EXPECT_EQ(set_.planted_blocks(), nullptr);
  EXPECT_EQ(set_.overplanted_blocks(), nullptr);
  EXPECT_TRUE(set_.planted_dirty()->empty);
  EXPECT_FALSE(io_.tractor.empty());
  EXPECT_TRUE(state_.overlay.has_position());
  EXPECT_TRUE(io_.writes.empty());
}

TEST_F(PlantingLocationHandlerTest, FirstDrawnRecordStampsBothFilesAndPlantedTilesGoToSlotZero) {
  select_field();
  drive(12);
  ASSERT_NE(set_.planted_blocks(), nullptr);
  ASSERT_NE(set_.overplanted_blocks(), nullptr);
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  local_time(now, &today);
  for (const auto& map : {set_.coverage().planted(), set_.coverage().overplanted()}) {
    // std::tm counts years from 1900 and months from 0: June 2026 is 126 and 5 there, but 2026 and
    // 6 in the header.
    EXPECT_EQ(map->header()->year(), today.tm_year + 1900);
    EXPECT_EQ(map->header()->month(), today.tm_mon + 1);
  }
  ASSERT_FALSE(view_.merged.empty());
  EXPECT_EQ(view_.merged.front(), "planted");

  // Drawn tiles wait in the write cache, so the test empties it to see where they go.
  set_.planted_blocks()->get_write_cache()->give_up_all();
  ASSERT_FALSE(io_.writes.empty());
  for (const auto& write : io_.writes) EXPECT_EQ(write.slot, kPlantedMapSlot);
  // drive() advances the clock after its last sample, so a deadline counted from that sample would
  // fall one interval short. The match shows that it counts from the write.
  EXPECT_EQ(state_.flush_deadline_us, clock_.monotonic_us() + kTileFlushDelayUs);
  EXPECT_TRUE(io_.statuses.empty());
}

TEST_F(PlantingLocationHandlerTest, TileStatusBitsFollowChangeAndWriteOnlyWithTheOption) {
  ScopedOption status(opt::d_show_tile_status, 1);
  select_field();
  drive(12);
  ASSERT_NE(set_.planted_blocks(), nullptr);
  set_.planted_blocks()->get_write_cache()->give_up_all();
  ASSERT_FALSE(io_.statuses.empty());
  // Each pair is (bits set, bits cleared). The first change to a tile sets the modified bit and
  // the last write clears it; how many pairs lie between depends on the tiles crossed.
  EXPECT_EQ(io_.statuses.front(), std::make_pair(TILE_STATUS_MODIFIED, 0u));
  EXPECT_EQ(io_.statuses.back(), std::make_pair(0u, TILE_STATUS_MODIFIED));
}

TEST_F(PlantingLocationHandlerTest, ARestartFlagSetsBothTrackersRestartTimeAsTheSampleArrives) {
  select_field();
  drive(12);
  ASSERT_NE(set_.overplanted_blocks(), nullptr);
  for (int flag = 0; flag < 2; ++flag) {
    SCOPED_TRACE(flag);
    // The two rounds use samples at 1020 s and 1021 s, so the second cannot pass on the restart
    // time left by the first.
    auto flagged = record(20 + flag);
    (flag == 0 ? flagged->restart : flagged->restart_pass) = 1;
    // The time is read before the move, which leaves flagged null.
    const uint64_t time_us = flagged->time_us;
    handler_.on_sample(std::move(flagged));
    EXPECT_EQ(set_.planted_blocks()->restart_time_us(), time_us);
    EXPECT_EQ(set_.overplanted_blocks()->restart_time_us(), time_us);
  }
}

TEST_F(PlantingLocationHandlerTest, DirtyAreasAreMergedAtMostEvery350Milliseconds) {
  select_field();
  // Samples arrive at 0, 100, up to 900 ms. The first merges at once, and the next ones at least
  // 350 ms later fall at 400 and 800 ms, which makes three pan checks, while the tractor position
  // goes out with all ten.
  for (int i = 0; i < 10; ++i) {
    handler_.on_sample(record(i, 0));
    clock_.advance_us(100'000);
  }
  EXPECT_EQ(io_.tractor.size(), 10u);
  EXPECT_EQ(view_.pan_checks, 3);
}

TEST_F(PlantingLocationHandlerTest, CloudTileGrowsTheCloudAreaOnlyWhileAMapIsOpen) {
  // The numbers are left, top, right and bottom of one 256-unit square: 4096 * 256 = 1048576 and
  // 4097 * 256 = 1048832. With no map open the packet still counts as handled, though there is no
  // area to grow.
  MappingControlRectPacket packet{MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED, 1048576, 1048832, 1048832, 1049088, 0};
  EXPECT_TRUE(handler_.handle(packet.type, &packet));
  EXPECT_EQ(set_.cloud_dirty(), nullptr);

  select_field();
  ASSERT_NE(set_.cloud_dirty(), nullptr);
  EXPECT_TRUE(handler_.handle(packet.type, &packet));
  // The area was empty before, so it becomes exactly the packet's rectangle.
  const GenericRectangle<MapPoint> grown = *set_.cloud_dirty();
  EXPECT_FALSE(grown.empty);
  EXPECT_EQ(grown.min, (MapPoint{1048576, 1048832}));
  EXPECT_EQ(grown.max, (MapPoint{1048832, 1049088}));
}

TEST_F(PlantingLocationHandlerTest, TileStatusPacketRedrawsTheTileOnlyWithTheOption) {
  auto tile = std::make_shared<Tile>(nullptr, TilePoint{4096, 4097}, 0u, 8192u, 1u);
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    ScopedOption status(opt::d_show_tile_status, option);
    MappingControlTilePacket packet{MAPPING_CONTROL_IN_TILE_STATUS_CHANGED, tile};
    EXPECT_TRUE(handler_.handle(packet.type, &packet));
  }
  // Both packets were handled, but only the round with the option on reached the view. Tile (4096,
  // 4097) covers 256 units each way from (1048576, 1048832).
  ASSERT_EQ(view_.included.size(), 1u);
  EXPECT_EQ(view_.included[0].min, (MapPoint{1048576, 1048832}));
  EXPECT_EQ(view_.included[0].max, (MapPoint{1048832, 1049088}));
}

TEST_F(PlantingLocationHandlerTest, SeedSpacingReachesTheStateAndBothBlocksAndOtherTypesAreLeft) {
  select_field();
  drive(12);
  ASSERT_NE(set_.planted_blocks(), nullptr);
  // The blocks exist by now, so the packet has to reach them as well as the state. 0.5 is exact in
  // a float, which allows plain equality.
  MappingControlFloatPacket spacing{MAPPING_CONTROL_IN_TARGET_SEED_SPACING, 0.5f};
  EXPECT_TRUE(handler_.handle(spacing.type, &spacing));
  EXPECT_EQ(state_.target_seed_spacing_ft, 0.5f);
  EXPECT_EQ(set_.planted_blocks()->history_distance_ft(), 0.5f);
  EXPECT_EQ(set_.overplanted_blocks()->history_distance_ft(), 0.5f);

  // Returning false leaves the packet to another handler; field changes belong to the field map
  // set.
  MappingControlValuePacket other{MAPPING_CONTROL_IN_FIELD_CHANGED, 0};
  EXPECT_FALSE(handler_.handle(other.type, &other));
}

TEST_F(PlantingLocationHandlerTest, RowLocLineGivesEachIconPointOnTheMapAndOnTheViewOnlyWithTheOptions) {
  // map_view_transform() returns a reference to shared state, so a copy is kept and put back at
  // the end.
  const MapTransform saved = map_view_transform();
  const std::unique_ptr<SeedSample> sample = record(0, 0);
  const MapPoint at = sample->position;
  // The view's origin lies 10 left of and 20 above the sample, at the sample's own zoom and a
  // scale of 1, so the sample shows at 10,20. Both icon points stand on the sample's position,
  // hence the same pair twice in the expected text.
  map_view_transform() = MapTransform{23, MapPoint{at.x - 10, at.y - 20}, 1.0f};
  const std::string expected_start = "RowLoc:  " + std::to_string(at.x) + "," + std::to_string(at.y) + " 10,20  " +
                                     std::to_string(at.x) + "," + std::to_string(at.y) + " 10,20  ";
  struct Row {
    int mapping;
    int detailed;
    int lines;
  };
  for (const Row& row : {Row{0, 0, 0}, Row{1, 0, 1}, Row{0, 1, 1}}) {
    SCOPED_TRACE(row.mapping * 2 + row.detailed);
    ScopedOption mapping(opt::d_mapping, row.mapping);
    ScopedOption detailed(opt::d_detailed_log, row.detailed);
    // Lines logged earlier are thrown away, so the count covers this sample alone.
    take_log_lines();
    handler_.on_sample(record(0, 0));
    const std::vector<std::string> lines = take_log_line_texts();
    ASSERT_EQ(count_lines_containing(lines, "RowLoc:"), row.lines);
    for (const std::string& line : lines) {
      if (line.find("RowLoc:") != std::string::npos) {
        // rfind() with position 0 can match only at the start of the line, so this tests a prefix
        // and allows more text after it.
        EXPECT_EQ(line.rfind(expected_start, 0), 0u) << line;
      }
    }
  }
  map_view_transform() = saved;
}

}  // namespace
}  // namespace veltrin::mapping
