// Tests of the memory tile maps: one tile per point, extents, blank pixels
// of the format's depth, the weak map's release, and a tile that outlives
// its map.
#include "geo/tiles/memory_tile_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "geo/tiles/tile.h"

namespace veltrin::mapping {
namespace {

// Drives the in-memory maps through their public calls. A format made from a pixel type and a
// level builds a map, get_tile makes tiles on demand, and the counts, the list and the extents are
// compared with the points asked for. Pixels are drawn between begin_write and end_write on a
// tile. The ordinary map goes on counting tiles that no caller holds, while the weak one depends
// on callers' shared pointers, so the moment a pointer is dropped matters in these tests.
TEST(MemoryTileMapTest, OneTilePerPointAndExtentsOfTheTilesMade) {
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20));
  EXPECT_TRUE(map->extents().empty);
  const auto first = map->get_tile(TilePoint{3, 7});
  EXPECT_EQ(map->get_tile(TilePoint{3, 7}), first);
  map->get_tile(TilePoint{1, 9});
  EXPECT_EQ(map->tile_count(), 2u);
  EXPECT_EQ(map->data_tile_count(), 2u);
  // Each axis is widened by itself: tiles (3, 7) and (1, 9) give min (1, 7) and max (3, 9), and
  // neither corner is a tile that was made.
  const TileExtents extents = map->extents();
  EXPECT_FALSE(extents.empty);
  EXPECT_EQ(extents.min, (TilePoint{1, 7}));
  EXPECT_EQ(extents.max, (TilePoint{3, 9}));

  // list_tiles appends to what the vector holds, so one unrelated point plus two tiles gives 3.
  // The order of the map's own points is left open, hence the searches.
  std::vector<TilePoint> points{TilePoint{100, 100}};
  map->list_tiles(points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], (TilePoint{100, 100}));  // kept
  EXPECT_NE(std::find(points.begin(), points.end(), TilePoint{1, 9}), points.end());
  EXPECT_NE(std::find(points.begin(), points.end(), TilePoint{3, 7}), points.end());

  EXPECT_TRUE(map->write_tile(first));
  EXPECT_EQ(map->clone(), nullptr);
}

TEST(MemoryTileMapTest, DrawingIntoATileWidensTheExtents) {
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20));
  map->get_tile(TilePoint{5, 5});
  // x grows from 5 to 9 and y shrinks from 5 to 2, so max changes in x alone and min in y alone.
  map->include_point(TilePoint{9, 2});
  EXPECT_EQ(map->extents().max, (TilePoint{9, 5}));
  EXPECT_EQ(map->extents().min, (TilePoint{5, 2}));
}

TEST(MemoryTileMapTest, NewTilesAreBlankAtTheFormatsDepth) {
  struct Case {
    int32_t pixel_type;
    uint32_t bits;
  };
  // Types 0 and 6 have no depth. Their format still carries the type, but no map is built for
  // them.
  const Case cases[] = {{1, 1}, {2, 8}, {5, 16}, {4, 32}, {3, 32}, {0, 0}, {6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel_type);
    const TileMapFormat format = TileMapFormat::from_pixel_type(c.pixel_type, 19);
    EXPECT_EQ(format, (TileMapFormat{0, 1024, 0, c.pixel_type, 19, c.bits}));
    if (c.bits == 0) continue;
    auto map = std::make_shared<MemoryTileMap>(format);
    const auto data = map->get_tile(TilePoint{0, 0})->get_data();
    EXPECT_FALSE(data->solid);
    // A tile has 65536 pixels, which is 8192 bytes for each bit of depth: 8 bits take 65536 bytes,
    // 32 bits take 262144.
    EXPECT_EQ(data->segment.length, c.bits * 8192u);
    EXPECT_TRUE(std::all_of(data->segment.data, data->segment.data + data->segment.length,
                            [](uint8_t byte) { return byte == 0; }));
  }
}

TEST(MemoryTileMapTest, BitsToPixelTypeTable) {
  // Not the inverse of from_pixel_type: type 5 has 16 bits, yet 16 gives -1 here, and 24 gives
  // type 3, whose format has 32.
  const std::pair<uint32_t, int32_t> cases[] = {{1, 1}, {8, 2}, {24, 3}, {32, 4}, {16, -1}, {0, -1}};
  for (const auto& [bits, type] : cases) EXPECT_EQ(pixel_type_for_bits(bits), type) << bits;
}

TEST(MemoryTileMapTest, ATileKeptAfterItsMapIsGoneCanStillBeDrawn) {
  std::shared_ptr<Tile> kept;
  {
    auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20));
    kept = map->get_tile(TilePoint{4, 4});
  }
  // The test's reference to the map ended with the scope above, so drawing has to work from the
  // tile alone.
  const auto buffer = kept->begin_write();
  buffer->segment.data[0] = 1;
  kept->end_write(buffer);
  EXPECT_TRUE(kept->merge());
  EXPECT_EQ(kept->get_data()->segment.data[0], 1);
}

TEST(MemoryTileMapTest, WeakMapReleasesTilesAndKeepsNoRecord) {
  auto map = std::make_shared<WeakMemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
  auto tile = map->get_tile(TilePoint{6, 6});
  EXPECT_EQ(map->get_tile(TilePoint{6, 6}), tile);
  const auto buffer = tile->begin_write();
  buffer->segment.data[10] = 9;
  tile->end_write(buffer);
  // buffer is still alive here and holds pixel data, but it must not keep the tile itself alive,
  // or the next get_tile would find the 9.
  tile.reset();

  const auto fresh = map->get_tile(TilePoint{6, 6});
  EXPECT_EQ(fresh->get_data()->segment.data[10], 0);  // a new blank tile

  std::vector<TilePoint> points{TilePoint{1, 1}};
  map->list_tiles(points);
  EXPECT_EQ(points.size(), 1u);
  // fresh is still held at this point, so the zeros show that even a living tile is not counted.
  EXPECT_EQ(map->tile_count(), 0u);
  EXPECT_EQ(map->data_tile_count(), 0u);
  const TileExtents extents = map->extents();
  EXPECT_TRUE(extents.empty);
  EXPECT_EQ(extents.max, (TilePoint{0, 0}));
  EXPECT_EQ(map->clone(), nullptr);
  EXPECT_TRUE(map->write_tile(fresh));
}

}  // namespace
}  // namespace veltrin::mapping
