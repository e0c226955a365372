// The mapping I/O thread's life: it handles everything posted before the
// stop, and a second run starts after the first has stopped.
#include "mapping/io/mapping_io_thread.h"

#include <gtest/gtest.h>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/tiles/tile.h"
#include "support/temp_dir.h"
#include "thread_comm/mapping_io_inbox.h"

namespace veltrin::mapping {
namespace {

TEST(MioThreadTest, StopReturnsAfterEveryEarlierPacketIsHandled) {
  TempDir dir;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    std::shared_ptr<FileTileMap> map = open_file_tile_map(dir.file("overplanted.tm"), 20, 1);
    ASSERT_NE(map, nullptr);
    std::shared_ptr<Tile> tile = map->get_tile(TilePoint{100 + static_cast<uint32_t>(run), 7});
    const std::shared_ptr<TileData> buffer = tile->begin_write();
    buffer->segment.data[0] = 1;
    tile->end_write(buffer);
    tile->merge();

    ASSERT_TRUE(start_mapping_io_thread());
    EXPECT_FALSE(start_mapping_io_thread()) << "one thread at a time";
    send_mapping_io_set_map(kOverplantedMapSlot, map, "field-1");
    send_mapping_io_tractor_location(MapPoint{1u << 30, 1u << 30});
    send_mapping_io_write_tile(kOverplantedMapSlot, tile);
    send_mapping_io_set_map(kOverplantedMapSlot, nullptr, "");
    stop_mapping_io_thread();

    EXPECT_EQ(tile.use_count(), 1) << "every packet was freed";
    EXPECT_EQ(ThreadComm::mapping_io_in_pop(), nullptr);
    EXPECT_EQ(open_file_tile_map(dir.file("overplanted.tm"), 20, 1)->data_tile_count(), static_cast<uint32_t>(run) + 1);
  }
}

}  // namespace
}  // namespace veltrin::mapping
