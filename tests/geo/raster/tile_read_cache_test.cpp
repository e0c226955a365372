// Tests of the read cache: pixel reads at each depth, solid and missing
// tiles, drawing into a tile that was solid when the cache took it, the
// dominant value of a rectangle (early end, ties, missing and solid tiles,
// areas beyond 32 bits) and clones.
#include "geo/cache/tile_read_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/counting_tile_map.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using testing::CountingTileMap;

std::shared_ptr<CountingTileMap> read_map(int32_t pixel_type) {
  return std::make_shared<CountingTileMap>(TileMapFormat::from_pixel_type(pixel_type, 20));
}

// Writes bytes at offset into the tile's pixels.
void read_put_bytes(TileMap& map, TilePoint point, uint32_t offset, const std::vector<uint8_t>& bytes) {
  const std::shared_ptr<Tile> tile = map.get_tile(point);
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  std::copy(bytes.begin(), bytes.end(), buffer->segment.data + offset);
  if (tile->end_write(buffer)) tile->merge();
}

// Sets 8-bit pixels of tile (0, 0), row by row from the first.
void read_put_pixels(TileMap& map, uint32_t x0, uint32_t y0, uint32_t width, const std::vector<uint8_t>& values) {
  const std::shared_ptr<Tile> tile = map.get_tile(TilePoint{0, 0});
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const uint32_t x = x0 + static_cast<uint32_t>(i) % width;
    const uint32_t y = y0 + static_cast<uint32_t>(i) / width;
    buffer->segment.data[y * kTileSide + x] = values[i];
  }
  if (tile->end_write(buffer)) tile->merge();
}

struct ReadPixelCase {
  const char* name;
  int32_t pixel_type;
  MapPoint point;
  uint32_t offset;  // of the written bytes in the point's tile
  std::vector<uint8_t> bytes;
  uint32_t expected;
};

TEST(TileReadCacheTest, PixelsAreReadAtTheMapsDepth) {
  const std::vector<ReadPixelCase> cases = {
      {"1 bit (5, 0) is bit 5 of word 0", 1, {5, 0}, 0, {0x20}, 1},
      {"1 bit neighbour of a set bit", 1, {6, 0}, 0, {0x20}, 0},
      {"1 bit (256k, 1) is bit 0 of word 8", 1, {256 * 3, 1}, 32, {0x01}, 1},
      {"1 bit high bit of a word", 1, {256 * 3 + 31, 1}, 35, {0x80}, 1},
      {"8 bit", 2, {3, 2}, 2 * 256 + 3, {0xAB}, 0xAB},
      {"16 bit little-endian", 5, {256 + 1, 256 * 7 + 1}, 257 * 2, {0x34, 0x12}, 0x1234},
      {"32 bit last pixel", 4, {255, 255}, 65535 * 4, {0xEF, 0xBE, 0xAD, 0xDE}, 0xDEADBEEF},
  };
  for (const ReadPixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto map = read_map(c.pixel_type);
    read_put_bytes(*map, to_tile_point(c.point), c.offset, c.bytes);
    TileReadCache cache(4, map);
    EXPECT_EQ(cache.tile_map_get_pixel(c.point), c.expected);
  }
}

TEST(TileReadCacheTest, SolidTilesGiveTheirValueAndMissingTilesZero) {
  for (int32_t pixel_type : {1, 2, 5, 4}) {
    SCOPED_TRACE(pixel_type);
    auto map = read_map(pixel_type);
    map->record().solid[TilePoint{1, 1}] = 1;
    map->record().absent.insert(TilePoint{2, 1});
    TileReadCache cache(4, map);
    EXPECT_EQ(cache.tile_map_get_pixel(MapPoint{256 + 17, 256 + 200}), 1u);
    EXPECT_EQ(cache.tile_map_get_pixel(MapPoint{512 + 3, 256}), 0u);
    EXPECT_EQ(cache.get_data(TilePoint{2, 1}), nullptr);
  }
}

TEST(TileReadCacheTest, ReadsSeeLaterChangesOfTheTilesData) {
  auto map = read_map(2);
  TileReadCache cache(4, map);
  EXPECT_EQ(cache.tile_map_get_pixel(MapPoint{4, 0}), 0u);
  read_put_bytes(*map, TilePoint{0, 0}, 4, {9});
  EXPECT_EQ(cache.tile_map_get_pixel(MapPoint{4, 0}), 9u);
}

struct DrawnAfterReadCase {
  const char* name;
  std::function<uint32_t(TileReadCache&)> read;  // of pixel (300, 40), in tile (1, 0)
};

TEST(TileReadCacheTest, PixelsDrawnIntoATileThatWasSolidWhenCachedAreRead) {
  // A tile file holds no bytes of a tile never drawn: it hands out solid
  // data, which the first writer replaces with bytes.
  const std::vector<DrawnAfterReadCase> cases = {
      {"pixel",
       [](TileReadCache& cache) {
         return cache.tile_map_get_pixel(MapPoint{300, 40});
       }},
      {"data",
       [](TileReadCache& cache) {
         return read_tile_pixel(*cache.get_data(TilePoint{1, 0}), 40 * 256 + 44, 8);
       }},
      {"dominant value",
       [](TileReadCache& cache) {
         return cache.dominant_value(MapPoint{300, 40}, MapPoint{301, 41});
       }},
  };
  for (const DrawnAfterReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::shared_ptr<FileTileMap> map = open_file_tile_map(dir.file("planted.tm"), 20, 8);
    ASSERT_NE(map, nullptr);
    TileReadCache cache(4, map);
    ASSERT_EQ(c.read(cache), 0u);
    ASSERT_TRUE(cache.get_data(TilePoint{1, 0})->solid);
    // Another tile read in between: the entry is found through the index.
    cache.tile_map_get_pixel(MapPoint{0, 0});

    // Drawn as the mapping thread draws: through a write cache on a clone.
    TileWriteCache writer(std::static_pointer_cast<TileMap>(map->clone()), 4);
    writer.get_write_data(TilePoint{1, 0})->segment.data[40 * 256 + 44] = 7;
    writer.write_back_all();
    EXPECT_EQ(c.read(cache), 7u);
    // Bytes are drawn into in place: a second stroke needs no new look-up.
    writer.get_write_data(TilePoint{1, 0})->segment.data[40 * 256 + 44] = 9;
    writer.write_back_all();
    EXPECT_EQ(c.read(cache), 9u);
  }
}

struct DominantCase {
  const char* name;
  std::vector<uint8_t> pixels;  // row by row over the 10 x 10 rectangle at (20, 30)
  uint32_t expected;
};

TEST(TileReadCacheTest, DominantValueOfPixelsIsTheFirstToLeadWithTheMostPixels) {
  auto run = [](uint8_t value, std::size_t count) { return std::vector<uint8_t>(count, value); };
  auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<DominantCase> cases = {
      {"51 of 3 first", join(run(3, 51), run(7, 49)), 3},
      {"50 and 50, 3 first", join(run(3, 50), run(7, 50)), 3},
      {"50 and 50, 7 first", join(run(7, 50), run(3, 50)), 7},
      {"majority last", join(join(run(1, 20), run(2, 20)), run(5, 60)), 5},
      {"plurality without majority", join(join(run(1, 30), run(2, 25)), join(run(4, 40), run(0, 5))), 4},
  };
  for (const DominantCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto map = read_map(2);
    read_put_pixels(*map, 20, 30, 10, c.pixels);
    TileReadCache cache(4, map);
    EXPECT_EQ(cache.dominant_value(MapPoint{20, 30}, MapPoint{30, 40}), c.expected);
    // The tally starts afresh on every query.
    EXPECT_EQ(cache.dominant_value(MapPoint{20, 30}, MapPoint{30, 40}), c.expected);
  }
}

TEST(TileReadCacheTest, DominantValueOfAnEmptyOrInvertedRectangleIsZero) {
  auto map = read_map(2);
  map->record().solid[TilePoint{0, 0}] = 6;
  TileReadCache cache(4, map);
  EXPECT_EQ(cache.dominant_value(MapPoint{10, 10}, MapPoint{10, 20}), 0u);
  EXPECT_EQ(cache.dominant_value(MapPoint{10, 10}, MapPoint{20, 10}), 0u);
  EXPECT_EQ(cache.dominant_value(MapPoint{20, 10}, MapPoint{10, 20}), 0u);
  EXPECT_EQ(cache.dominant_value(MapPoint{10, 10}, MapPoint{11, 11}), 6u);
}

TEST(TileReadCacheTest, DominantValueWeighsMissingTilesAsZeroAndSolidTilesByArea) {
  auto map = read_map(2);
  map->record().absent.insert(TilePoint{0, 0});
  map->record().solid[TilePoint{1, 0}] = 4;
  TileReadCache cache(4, map);
  // 56 missing columns against 44 solid ones, then 16 against 60.
  EXPECT_EQ(cache.dominant_value(MapPoint{200, 0}, MapPoint{300, 10}), 0u);
  EXPECT_EQ(cache.dominant_value(MapPoint{240, 0}, MapPoint{300, 10}), 4u);
}

TEST(TileReadCacheTest, DominantValueEndsOnceOneValueHoldsAMajority) {
  auto map = read_map(2);
  read_put_pixels(*map, 156, 0, 100, std::vector<uint8_t>(56, 3));
  TileReadCache cache(4, map);
  map->record().asked.clear();
  // 56 of the 110 pixels lie in the first tile: the second is never asked for.
  EXPECT_EQ(cache.dominant_value(MapPoint{156, 0}, MapPoint{266, 1}), 3u);
  EXPECT_EQ(map->record().asked, (std::vector<TilePoint>{{0, 0}}));
  // Two pixels fewer and the second tile's 0s win.
  read_put_pixels(*map, 210, 0, 2, {0, 0});
  EXPECT_EQ(cache.dominant_value(MapPoint{156, 0}, MapPoint{266, 1}), 0u);
}

TEST(TileReadCacheTest, DominantValueCountsAreaBeyondThirtyTwoBits) {
  // 70,000 x 70,000 pixels (4.9e9); the first 20 tile rows hold 5 (358 million
  // pixels), the rest 9. A 32-bit area would take 5 for a majority.
  auto map = read_map(2);
  for (uint32_t row = 0; row <= 70000 / 256; ++row) {
    for (uint32_t column = 0; column <= 70000 / 256; ++column) {
      map->record().solid[TilePoint{column, row}] = row < 20 ? 5 : 9;
    }
  }
  TileReadCache cache(8, map);
  EXPECT_EQ(cache.dominant_value(MapPoint{0, 0}, MapPoint{70000, 70000}), 9u);
}

TEST(TileReadCacheTest, CloneCarriesOnEvictButNotOnInsert) {
  auto map = read_map(2);
  // Before the cache, whose end evicts what it holds.
  int evictions = 0;
  int inserts = 0;
  TileReadCache cache(3, map);
  cache.set_on_evict([&evictions](const std::shared_ptr<Tile>&) { ++evictions; });
  cache.set_on_insert([&inserts](const std::shared_ptr<Tile>&) { ++inserts; });
  cache.get_data(TilePoint{0, 0});
  ASSERT_EQ(inserts, 1);

  const auto clone = std::dynamic_pointer_cast<TileReadCache>(cache.clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->capacity(), 3u);
  EXPECT_EQ(clone->size(), 0u);
  EXPECT_NE(clone->source(), cache.source());
  // Same tiles through the clone of the source.
  EXPECT_EQ(clone->get_tile(TilePoint{0, 0}), cache.get_tile(TilePoint{0, 0}));
  EXPECT_EQ(inserts, 1);
  clone->flush();
  EXPECT_EQ(evictions, 1);
}

TEST(TileReadCacheTest, CloneOverASourceWithoutCloneIsNull) {
  TileReadCache over_memory(4, std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20)));
  EXPECT_EQ(over_memory.clone(), nullptr);
  TileReadCache over_double(4, std::make_shared<CountingTileMap>(TileMapFormat::from_pixel_type(2, 20), false));
  EXPECT_EQ(over_double.clone(), nullptr);
}

}  // namespace
}  // namespace veltrin::mapping
