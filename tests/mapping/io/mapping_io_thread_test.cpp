// The mapping I/O thread's life: it handles everything posted before the
// stop, a second run starts after the first has stopped, and a tile from
// the cloud comes back to the mapping control thread as a redraw.
#include "mapping/io/mapping_io_thread.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "coverage.pb.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "event/event_subscription.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "packets/mapping_control_packets.h"
#include "packets/mapping_io_packets.h"
#include "support/clean_bus.h"
#include "support/temp_dir.h"
#include "thread_comm/mapping_io_inbox.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

// Uses the real thread and a real file. The second run shows that stopping leaves the thread ready
// to be started again.
TEST(MioThreadTest, StopReturnsAfterEveryEarlierPacketIsHandled) {
  TempDir dir;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    std::shared_ptr<FileTileMap> map = open_file_tile_map(dir.file("overplanted.tm"), 20, 1);
    ASSERT_NE(map, nullptr);
    // The x is 100 in the first run and 101 in the second, so each run adds a new tile to the same
    // file.
    std::shared_ptr<Tile> tile = map->get_tile(TilePoint{100 + static_cast<uint32_t>(run), 7});
    // Gives the tile a set pixel, so that writing it stores data which the final count can see.
    const std::shared_ptr<TileData> buffer = tile->begin_write();
    buffer->segment.data[0] = 1;
    tile->end_write(buffer);
    tile->merge();

    ASSERT_TRUE(start_mapping_io_thread());
    EXPECT_FALSE(start_mapping_io_thread()) << "one thread at a time";
    // The map has to be in its slot before the write arrives, because a write to an empty slot is
    // dropped.
    send_mapping_io_set_map(kOverplantedMapSlot, map, "field-1");
    send_mapping_io_tractor_location(MapPoint{1u << 30, 1u << 30});
    send_mapping_io_write_tile(kOverplantedMapSlot, tile);
    // Follows the write as a barrier, so the tile is stored before the map leaves the slot.
    send_mapping_io_set_map(kOverplantedMapSlot, nullptr, "");
    // Returns once the thread has worked through the packets above, so the checks below need no
    // lock or wait.
    stop_mapping_io_thread();

    // The remaining reference is the test's own; a leaked write packet would hold another.
    EXPECT_EQ(tile.use_count(), 1) << "every packet was freed";
    EXPECT_EQ(ThreadComm::mapping_io_in_pop(), nullptr);
    // The file keeps the tile of the earlier run: 1 after the first run, 2 after the second.
    EXPECT_EQ(open_file_tile_map(dir.file("overplanted.tm"), 20, 1)->data_tile_count(), static_cast<uint32_t>(run) + 1);
  }
}

class MioThreadCloudTest : public BusTest {};

TEST_F(MioThreadCloudTest, TileFromTheCloudAsksTheMappingControlThreadToRedrawIt) {
  using protobuf::Coverage;
  // Shared by the test and the bus callback, which may run on another thread; lock guards the
  // flag.
  struct Requests {
    std::mutex lock;
    std::condition_variable asked;
    bool any = false;
  };
  const auto requests = std::make_shared<Requests>();
  // Declared after requests and so destroyed before it, which keeps the raw pointer captured by
  // the callback valid for as long as the subscription exists.
  event::EventSubscription bus(event::EventInfo{}, event::kDefaultEventDispatcher, false);
  bus.subscribe<::ByteBuffer>(requests, Coverage::UPDATE, [seen = requests.get()](::ByteBuffer&) {
    std::lock_guard<std::mutex> hold(seen->lock);
    // Set under the lock, so the change cannot slip in between the waiter's check of the flag and
    // its going to sleep.
    seen->any = true;
    seen->asked.notify_all();
  });

  ASSERT_TRUE(start_mapping_io_thread());
  ThreadComm::mapping_io_in_post(new ThreadComm::mapping_io_in_streaming_coverage_state(true));
  send_mapping_io_set_map(kPlantedMapSlot, std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20)),
                          "field-1");
  // Shifting right by 11 gives back 4096 and 4097, the tile that the response below delivers.
  send_mapping_io_tractor_location(MapPoint{4096u << 11, 4097u << 11});
  {
    // The tiles around the tractor are asked for once the map is attached.
    std::unique_lock<std::mutex> hold(requests->lock);
    // The predicate covers a request that came before the wait as well as a spurious wakeup, and
    // the time limit turns a missing request into a failure instead of a hang.
    ASSERT_TRUE(requests->asked.wait_for(hold, std::chrono::seconds(10), [&] { return requests->any; }));
  }
  Coverage response;
  response.set_x(4096);
  response.set_y(4097);
  response.set_z(20);
  response.set_data(std::string("\x0F", 1));
  // The same uuid that the planted map was attached with.
  response.set_uuid("field-1");
  const std::string bytes = response.SerializeAsString();
  auto handled = std::make_shared<event::EventFuture>();
  bus.publish(std::make_shared<event::EventObjectWrapper<::ByteBuffer>>(
      event::EventInfo{Coverage::RESPONSE, 192}, ::ByteBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())),
      handled));
  EXPECT_FALSE(handled->waitFor(20));
  // Stopping first means that whatever the thread posts for the response is already in the control
  // inbox when it is read.
  stop_mapping_io_thread();

  void* packet = ThreadComm::mapping_control_in_pop();
  ASSERT_NE(packet, nullptr);
  const auto* redraw = static_cast<const MappingControlRectPacket*>(packet);
  EXPECT_EQ(redraw->type, MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED);
  // The rectangle is the tile's position times 256: 4096*256 = 1048576 and 4097*256 = 1048832 for
  // the near corner, then one tile further, 4097*256 and 4098*256, for the far one.
  EXPECT_EQ((std::array<uint32_t, 4>{redraw->min_x, redraw->min_y, redraw->max_x, redraw->max_y}),
            (std::array<uint32_t, 4>{1048576, 1048832, 1048832, 1049088}));
  EXPECT_EQ(redraw->empty, 0);
  release_mapping_control_packet(packet);
  // One received tile leads to one redraw request.
  EXPECT_EQ(ThreadComm::mapping_control_in_pop(), nullptr);
}

}  // namespace
}  // namespace veltrin::mapping
