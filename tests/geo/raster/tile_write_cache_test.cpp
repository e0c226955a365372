// Tests of the write cache: check-out on entry and again after a write
// back, the writer on eviction and flush but not on destruction, a tile
// painted by two caches at once, clones, the change callback and giving
// tiles up.
#include "geo/cache/tile_write_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "geo/raster/counting_tile_map.h"

namespace veltrin::mapping {
namespace {

using testing::CountingTileMap;

// Paints bytes into tiles of a counting map through write caches, then checks which buffers, bytes
// and notifications come out. get_write_data checks a buffer out and marks it busy; write_back_all
// checks buffers in but keeps the entries. Eviction, flush and giving up also pass the tile to the
// writer, unless another cache still paints it. The map's record lists tiles asked for and
// written, while the inner memory map shows the stored bytes. Call order matters within each test,
// because the oldest entry leaves first and the last check-in merges.
constexpr TilePoint kWriteA{5, 1};
constexpr TilePoint kWriteB{6, 1};
constexpr TilePoint kWriteC{7, 1};

// Passing false gives a map whose clone fails, which the null clone test needs. Pixel type 2 has
// one byte per pixel, so data[0] in these tests is a tile's first pixel.
std::shared_ptr<CountingTileMap> write_map(bool cloneable = true) {
  return std::make_shared<CountingTileMap>(TileMapFormat::from_pixel_type(2, 20), cloneable);
}

// Read from the memory map beneath, so the double counts only the cache's requests.
uint8_t write_first_byte(CountingTileMap& map, TilePoint point) {
  return map.inner().get_tile(point)->get_data()->segment.data[0];
}

TEST(TileWriteCacheTest, EntriesHoldACheckedOutBufferUntilWrittenBack) {
  auto map = write_map();
  TileWriteCache cache(map, 4);
  const std::shared_ptr<TileData> data = cache.get_write_data(kWriteA);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->busy);
  // A second request while the buffer is out must return the same one, or strokes on one tile
  // would split over two buffers.
  EXPECT_EQ(cache.get_write_data(kWriteA), data);
  data->segment.data[0] = 0x11;

  cache.write_back_all();
  EXPECT_FALSE(data->busy);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(write_first_byte(*map, kWriteA), 0x11);
  // Writing back makes the bytes readable in the map but keeps the entry, so the writer has not
  // run yet.
  EXPECT_TRUE(map->record().written.empty());

  // Checked out anew, without asking the map again.
  const std::shared_ptr<TileData> again = cache.get_write_data(kWriteA);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->busy);
  // Two hand-outs but one request: the entry kept its tile through the write back and only needed
  // a new buffer.
  EXPECT_EQ(map->record().asked.size(), 1u);
}

TEST(TileWriteCacheTest, EvictionWritesBackAndHandsTheTileToTheWriterEvenWhenAlreadyWrittenBack) {
  auto map = write_map();
  TileWriteCache cache(map, 2);
  cache.get_write_data(kWriteA)->segment.data[0] = 0x22;
  cache.get_write_data(kWriteB);
  cache.write_back_all();
  // Only B is checked out again, so A is both the oldest entry and without a buffer when C needs
  // room in a cache of two.
  cache.get_write_data(kWriteB);
  cache.get_write_data(kWriteC);  // evicts A, which holds no buffer
  EXPECT_EQ(map->record().written, (std::vector<TilePoint>{kWriteA}));
  EXPECT_EQ(write_first_byte(*map, kWriteA), 0x22);

  cache.get_write_data(kWriteC)->segment.data[0] = 0x33;
  cache.flush();
  // The flush appends to the record: A from the earlier eviction, then B and C, oldest first.
  EXPECT_EQ(map->record().written, (std::vector<TilePoint>{kWriteA, kWriteB, kWriteC}));
  EXPECT_EQ(write_first_byte(*map, kWriteC), 0x33);
  EXPECT_FALSE(map->inner().get_tile(kWriteC)->get_data()->busy);
}

TEST(TileWriteCacheTest, DestructionChecksBuffersInWithoutTheWriter) {
  auto map = write_map();
  // Declared outside the block so that the buffer outlives the cache and its busy flag can still
  // be read.
  std::shared_ptr<TileData> held;
  {
    TileWriteCache cache(map, 4);
    held = cache.get_write_data(kWriteA);
    held->segment.data[0] = 0x44;
    cache.get_write_data(kWriteB);
  }
  EXPECT_FALSE(held->busy);
  EXPECT_FALSE(map->inner().get_tile(kWriteB)->get_data()->busy);
  EXPECT_EQ(write_first_byte(*map, kWriteA), 0x44);
  // The bytes arrived although no writer ran, so a caller who needs the writer has to flush before
  // the cache ends.
  EXPECT_TRUE(map->record().written.empty());
}

TEST(TileWriteCacheTest, AReplacedWriterGetsTheMapAndTile) {
  auto map = write_map();
  TileWriteCache cache(map, 4);
  std::vector<TilePoint> written;
  cache.set_writer([&written, &map](const std::shared_ptr<TileMap>& target, const std::shared_ptr<Tile>& tile) {
    EXPECT_EQ(target, map);
    written.push_back(tile->point());
  });
  // B enters before A, so the expected order below shows that the flush follows age in the cache
  // and not tile coordinates.
  cache.get_write_data(kWriteB);
  cache.get_write_data(kWriteA);
  cache.flush();
  EXPECT_EQ(written, (std::vector<TilePoint>{kWriteB, kWriteA}));
  // The new writer takes the place of the default one, which would have added both tiles to the
  // map's record.
  EXPECT_TRUE(map->record().written.empty());
}

TEST(TileWriteCacheTest, TwoCachesPaintOneTileAndTheLastWriteBackMerges) {
  auto map = write_map();
  TileWriteCache first(map, 4);
  TileWriteCache second(map, 4);
  first.get_write_data(kWriteA)->segment.data[0] = 0x01;
  const std::shared_ptr<TileData> extra = second.get_write_data(kWriteA);
  // The first cache holds the tile's own data, so the second must get a separate buffer; sharing
  // one would leave nothing to merge.
  ASSERT_NE(extra, map->inner().get_tile(kWriteA)->get_data());
  extra->segment.data[0] = 0x80;

  // The first cache still holds the tile's data: no merge, no writer.
  second.flush();
  EXPECT_TRUE(map->record().written.empty());
  // The 0x80 stroke waits unseen: the tile still shows the 0x01 drawn straight into its own data.
  EXPECT_EQ(write_first_byte(*map, kWriteA), 0x01);

  first.flush();
  EXPECT_EQ(map->record().written, (std::vector<TilePoint>{kWriteA}));
  // 0x81 holds the bits of both strokes, 0x01 and 0x80, so the merge kept each of them.
  EXPECT_EQ(write_first_byte(*map, kWriteA), 0x81);
}

TEST(TileWriteCacheTest, CloneCarriesTheWriterOverTheMapsClone) {
  auto map = write_map();
  TileWriteCache cache(map, 3);
  int writes = 0;
  cache.set_writer([&writes](const std::shared_ptr<TileMap>&, const std::shared_ptr<Tile>&) { ++writes; });
  const auto clone = std::dynamic_pointer_cast<TileWriteCache>(cache.clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->capacity(), 3u);
  EXPECT_NE(clone->source(), cache.source());
  clone->get_write_data(kWriteA)->segment.data[0] = 0x55;
  clone->flush();
  EXPECT_EQ(writes, 1);
  // The clone painted through its own source, yet the byte shows in the first map: both maps hand
  // out the same tiles.
  EXPECT_EQ(write_first_byte(*map, kWriteA), 0x55);
}

TEST(TileWriteCacheTest, CloneOverAMapWithoutCloneIsNull) {
  TileWriteCache over_memory(std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20)), 4);
  EXPECT_EQ(over_memory.clone(), nullptr);
  TileWriteCache over_double(write_map(false), 4);
  EXPECT_EQ(over_double.clone(), nullptr);
}

TEST(TileWriteCacheTest, ChangeCallbackRunsOncePerEntryUntilWrittenBackOrGivenUp) {
  auto map = write_map();
  TileWriteCache cache(map, 2);
  std::vector<TilePoint> changed;
  // The cache still holds A when the test ends and outlives the vector this callback captures.
  // That works because the callback runs on a hand-out and not on destruction.
  cache.set_change_callback([&changed](const std::shared_ptr<Tile>& tile) { changed.push_back(tile->point()); });

  cache.get_write_data(kWriteA);
  cache.get_write_data(kWriteA);
  cache.get_write_data(kWriteB);
  cache.get_write_data(kWriteA);
  // Four hand-outs give two reports. Both tiles fit the capacity of two, so none is evicted and
  // reported again on its return.
  EXPECT_EQ(changed, (std::vector<TilePoint>{kWriteA, kWriteB}));

  // A write back makes the next hand-out a first change again.
  cache.write_back_all();
  cache.get_write_data(kWriteB);
  EXPECT_EQ(changed, (std::vector<TilePoint>{kWriteA, kWriteB, kWriteB}));

  // So does leaving the cache and entering it again; a lookup alone is no change.
  cache.give_up_all();
  cache.lookup(kWriteA);
  // The lookup brought A back as an entry without a buffer to paint, so the count stays at three
  // until the next hand-out.
  EXPECT_EQ(changed.size(), 3u);
  cache.get_write_data(kWriteA);
  EXPECT_EQ(changed, (std::vector<TilePoint>{kWriteA, kWriteB, kWriteB, kWriteA}));
}

TEST(TileWriteCacheTest, GivingUpTheOldestWritesOneTileAndGivingUpAllWritesTheRest) {
  auto map = write_map();
  TileWriteCache cache(map, 4);
  // On an empty cache this has to be a harmless no-op that calls no writer.
  cache.give_up_oldest();
  EXPECT_TRUE(map->record().written.empty());

  cache.get_write_data(kWriteA)->segment.data[0] = 0x44;
  cache.get_write_data(kWriteB);
  cache.get_write_data(kWriteC);
  cache.give_up_oldest();
  EXPECT_EQ(map->record().written, (std::vector<TilePoint>{kWriteA}));
  EXPECT_EQ(write_first_byte(*map, kWriteA), 0x44);
  EXPECT_EQ(cache.size(), 2u);

  cache.give_up_all();
  EXPECT_EQ(map->record().written, (std::vector<TilePoint>{kWriteA, kWriteB, kWriteC}));
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace veltrin::mapping
