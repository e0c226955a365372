#include "mapping/sharing/coverage_sharing_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "coverage.pb.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "event/event_subscription.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "options/options.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace veltrin::mapping {
namespace {

using event::EventFuture;
using event::EventInfo;
using event::EventObjectWrapper;
using event::EventSubscription;
using protobuf::Coverage;

constexpr uint32_t kSharingMarkerId = 0xCC0F0;
constexpr uint32_t kSharingCompanionTag = 192;
const std::string kSharingField = "field-1";

// Tile at zoom 20 -> the zoom-23 point of its top-left pixel.
MapPoint sharing_point_of_tile(uint32_t x, uint32_t y) { return MapPoint{x << 11, y << 11}; }

std::shared_ptr<MemoryTileMap> sharing_map(uint32_t zoom = 20) {
  return std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, zoom));
}

// The updates the streamer publishes, and a way to publish responses, on
// the streamer's own dispatcher so that a marker shows when all are in.
class SharingBus {
 public:
  SharingBus() : subscription_(EventInfo{}, event::kDefaultEventDispatcher, false) {
    subscription_.subscribe<::ByteBuffer>(updates_, Coverage::UPDATE, [updates = updates_.get()](::ByteBuffer& bytes) {
      Coverage update;
      EXPECT_TRUE(update.ParseFromArray(bytes.pointerAt(0), static_cast<int>(bytes.size())));
      std::lock_guard<std::mutex> hold(updates->lock);
      updates->received.push_back(update);
    });
  }

  std::vector<Coverage> take_updates() {
    auto future = std::make_shared<EventFuture>();
    subscription_.publish(kSharingMarkerId, future);
    EXPECT_FALSE(future->waitFor(20));
    std::lock_guard<std::mutex> hold(updates_->lock);
    return std::exchange(updates_->received, {});
  }

  // Returns once every dispatcher has handled it.
  void publish_response(const Coverage& response) {
    const std::string bytes = response.SerializeAsString();
    auto future = std::make_shared<EventFuture>();
    subscription_.publish(std::make_shared<EventObjectWrapper<::ByteBuffer>>(
        EventInfo{Coverage::RESPONSE, kSharingCompanionTag},
        ::ByteBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), future));
    EXPECT_FALSE(future->waitFor(20));
  }

 private:
  struct Updates {
    std::mutex lock;
    std::vector<Coverage> received;
  };

  std::shared_ptr<Updates> updates_ = std::make_shared<Updates>();
  EventSubscription subscription_;
};

std::vector<TilePoint> sharing_requested_tiles(const std::vector<Coverage>& updates) {
  std::vector<TilePoint> tiles;
  for (const Coverage& update : updates) {
    EXPECT_TRUE(update.data().empty());
    tiles.push_back(TilePoint{update.x(), update.y()});
  }
  return tiles;
}

std::vector<TilePoint> sharing_square(uint32_t cx, uint32_t cy) {
  std::vector<TilePoint> tiles;
  for (uint32_t y = cy - 2; y <= cy + 2; ++y) {
    for (uint32_t x = cx - 2; x <= cx + 2; ++x) tiles.push_back(TilePoint{x, y});
  }
  return tiles;
}

// The redraw rectangles posted, from whichever thread.
struct SharingRedraws {
  std::mutex lock;
  std::vector<GenericRectangle<MapPoint>> posted;

  CoverageSharingManager::RedrawPoster poster() {
    return [this](const GenericRectangle<MapPoint>& area) {
      std::lock_guard<std::mutex> hold(lock);
      posted.push_back(area);
    };
  }
};

class CoverageSharingManagerTest : public BusTest {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    take_log_lines();
  }
  void TearDown() override {
    reset_options_to_defaults();
    take_log_lines();
  }

  SharingBus bus_;
  SharingRedraws redraws_;
};

TEST_F(CoverageSharingManagerTest, TractorTileIsTheLocationRoundedToTheMapZoom) {
  struct Row {
    uint32_t zoom;
    uint32_t location;  // both axes, zoom 23
    uint32_t tile;      // both axes, at the map's zoom
  } rows[] = {
      {20, 1073741824, 524288},   // pixel 134217728
      {20, 1073743867, 524288},   // pixel 134217983
      {20, 1073743868, 524289},   // rounds up to pixel 134217984
      {23, 1073743868, 4194311},  // zoom 23 keeps the pixel
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.location);
    CoverageSharingManager manager(redraws_.poster());
    manager.set_streaming_coverage_mode(true);
    manager.set_map(sharing_map(row.zoom), kSharingField);
    manager.set_tractor_location(MapPoint{row.location, row.location});
    const std::vector<Coverage> updates = bus_.take_updates();
    EXPECT_EQ(sharing_requested_tiles(updates), sharing_square(row.tile, row.tile));
    for (const Coverage& update : updates) {
      EXPECT_EQ(update.z(), row.zoom);
      EXPECT_EQ(update.uuid(), kSharingField);
    }
  }
}

TEST_F(CoverageSharingManagerTest, AsksForTheTilesAroundTheTractorOnlyWhileAMapIsAttached) {
  CoverageSharingManager manager(redraws_.poster());
  manager.set_streaming_coverage_mode(true);
  const std::shared_ptr<MemoryTileMap> map = sharing_map();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<TilePoint> requested;
  } steps[] = {
      {"location without a map", [&] { manager.set_tractor_location(sharing_point_of_tile(700, 800)); }, {}},
      {"attach before any location with a map", [&] { manager.set_map(map, kSharingField); }, {}},
      {"first location", [&] { manager.set_tractor_location(sharing_point_of_tile(100, 100)); },
       sharing_square(100, 100)},
      {"same tile", [&] { manager.set_tractor_location(sharing_point_of_tile(100, 100).moved_by(1000, 1000)); }, {}},
      {"one column east",
       [&] { manager.set_tractor_location(sharing_point_of_tile(101, 100)); },
       {{103, 98}, {103, 99}, {103, 100}, {103, 101}, {103, 102}}},
      {"same map again", [&] { manager.set_map(map, kSharingField); }, sharing_square(101, 100)},
      {"detached", [&] { manager.set_map(nullptr, kSharingField); }, {}},
      {"location while detached", [&] { manager.set_tractor_location(sharing_point_of_tile(300, 300)); }, {}},
      {"attach again: the square of the last tile with a map", [&] { manager.set_map(map, kSharingField); },
       sharing_square(101, 100)},
  };
  for (Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(sharing_requested_tiles(bus_.take_updates()), step.requested);
  }
}

TEST_F(CoverageSharingManagerTest, ModeIsLoggedOnChangeOnlyAndEveryNewStreamerStartsWithIt) {
  CoverageSharingManager manager(redraws_.poster());
  const std::shared_ptr<MemoryTileMap> map = sharing_map();
  uint32_t column = 100;
  auto step_east = [&] {
    manager.set_tractor_location(sharing_point_of_tile(++column, 100));
    return bus_.take_updates().size();
  };
  // The streamer's own default is on; the manager's mode starts off.
  manager.set_map(map, kSharingField);
  manager.set_tractor_location(sharing_point_of_tile(column, 100));
  EXPECT_TRUE(bus_.take_updates().empty());

  manager.set_streaming_coverage_mode(false);
  EXPECT_TRUE(take_log_line_texts().empty());

  manager.set_streaming_coverage_mode(true);
  manager.set_streaming_coverage_mode(true);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"MIO: Changing streaming coverage mode to enabled"});
  EXPECT_EQ(step_east(), 5u);

  manager.set_map(nullptr, kSharingField);
  manager.set_streaming_coverage_mode(false);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"MIO: Changing streaming coverage mode to disabled"});
  manager.set_map(map, kSharingField);
  EXPECT_TRUE(bus_.take_updates().empty());
  EXPECT_EQ(step_east(), 0u);

  manager.set_streaming_coverage_mode(true);
  EXPECT_EQ(step_east(), 5u);
}

TEST_F(CoverageSharingManagerTest, PlantedTileIsSentWithTheMapZoomWhileAMapIsAttached) {
  CoverageSharingManager manager(redraws_.poster());
  manager.set_streaming_coverage_mode(true);
  const std::shared_ptr<MemoryTileMap> map = sharing_map();
  const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{4096, 4097});
  std::shared_ptr<TileData> buffer = tile->begin_write();
  buffer->segment.data[0] = 0x5A;
  if (tile->end_write(buffer)) tile->merge();

  manager.write_tile(tile);
  EXPECT_TRUE(bus_.take_updates().empty());

  manager.set_map(map, kSharingField);
  manager.write_tile(tile);
  const std::vector<Coverage> updates = bus_.take_updates();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].x(), 4096u);
  EXPECT_EQ(updates[0].y(), 4097u);
  EXPECT_EQ(updates[0].z(), 20u);
  EXPECT_EQ(updates[0].uuid(), kSharingField);
  ASSERT_EQ(updates[0].data().size(), tile_bytes(1));
  EXPECT_EQ(static_cast<uint8_t>(updates[0].data()[0]), 0x5A);
  EXPECT_EQ(tile.use_count(), 2);  // the map's and this test's: the manager kept none

  manager.set_map(nullptr, kSharingField);
  manager.write_tile(tile);
  EXPECT_TRUE(bus_.take_updates().empty());
}

TEST_F(CoverageSharingManagerTest, ReceivedTileIsMergedAndItsAreaPostedForRedraw) {
  const std::shared_ptr<MemoryTileMap> map = sharing_map();
  CoverageSharingManager manager(redraws_.poster());
  manager.set_streaming_coverage_mode(true);
  manager.set_map(map, kSharingField);
  Coverage response;
  response.set_x(4096);
  response.set_y(4097);
  response.set_z(20);
  response.set_data(std::string("\x0F", 1));
  response.set_uuid(kSharingField);
  bus_.publish_response(response);

  ASSERT_EQ(redraws_.posted.size(), 1u);
  const GenericRectangle<MapPoint>& area = redraws_.posted[0];
  EXPECT_FALSE(area.empty);
  EXPECT_EQ(area.min, (MapPoint{1048576, 1048832}));
  EXPECT_EQ(area.max, (MapPoint{1048832, 1049088}));
  EXPECT_EQ(map->get_tile(TilePoint{4096, 4097})->get_data()->segment.data[0], 0x0F);

  manager.set_map(nullptr, kSharingField);
  bus_.publish_response(response);
  EXPECT_EQ(redraws_.posted.size(), 1u);
}

TEST_F(CoverageSharingManagerTest, RequestsAndRedrawsAreLoggedOnlyWithDebugMapping) {
  for (const int debug_mapping : {0, 1}) {
    SCOPED_TRACE(debug_mapping);
    ScopedOption option(opt::d_mapping, debug_mapping);
    CoverageSharingManager manager(redraws_.poster());
    manager.set_streaming_coverage_mode(true);
    manager.set_map(sharing_map(), kSharingField);
    manager.set_tractor_location(sharing_point_of_tile(100, 100));
    bus_.take_updates();
    Coverage response;
    response.set_x(100);
    response.set_y(100);
    response.set_z(20);
    response.set_uuid(kSharingField);
    bus_.publish_response(response);

    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "MIO: Changing streaming coverage mode to enabled"), 1);
    EXPECT_EQ(count_lines_containing(lines, "MIO: Requesting tile from cloud: "), debug_mapping * 25);
    EXPECT_EQ(count_lines_containing(lines, "MIO: Requesting tile from cloud: 98, 98 @ 20"), debug_mapping);
    EXPECT_EQ(count_lines_containing(lines, "MIO: Redrawing tile from cloud: 100, 100"), debug_mapping);
    EXPECT_EQ(lines.size(), 1u + 26u * debug_mapping);
  }
}

}  // namespace
}  // namespace veltrin::mapping
