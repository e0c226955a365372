// Tests of the row of dominant values: each rectangle answers as the read
// cache's dominant value of it alone, at every depth, over mixed and tied
// rectangles, across tile edges (ties go as the cache counts, tile by
// tile), over missing and solid tiles (one wider than the depth), and for
// rows of rectangles too large for the strip.
#include "geo/cache/dominant_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geo/cache/tile_read_cache.h"
#include "geo/raster/counting_tile_map.h"
#include "geo/tiles/memory_tile_map.h"

namespace veltrin::mapping {
namespace {

using testing::CountingTileMap;

// Tiles (0..2, 0..1); tile (1, 0) is solid, (1, 1) missing, the rest hold
// values of few kinds in patches, so rectangles are often mixed and tied.
std::shared_ptr<CountingTileMap> patchy_map(int32_t pixel_type, uint32_t values, uint32_t base) {
  auto map = std::make_shared<CountingTileMap>(TileMapFormat::from_pixel_type(pixel_type, 20));
  map->record().solid[TilePoint{1, 0}] = base + 1;
  map->record().absent.insert(TilePoint{1, 1});
  const uint32_t bits = map->format.bits_per_pixel;
  uint32_t seed = 12345;
  for (const TilePoint point : {TilePoint{0, 0}, TilePoint{2, 0}, TilePoint{0, 1}, TilePoint{2, 1}}) {
    const std::shared_ptr<Tile> tile = map->get_tile(point);
    const std::shared_ptr<TileData> buffer = tile->begin_write();
    for (uint32_t index = 0; index < kTileSide * kTileSide; ++index) {
      // Runs of 2 to 5 pixels of one value.
      if (index % 3 == 0) seed = seed * 1103515245u + 12345u;
      const uint32_t value = (seed >> 16) % values == 0 ? 0 : base + (seed >> 16) % values;
      if (bits == 1) {
        buffer->segment.data[index / 8] |= static_cast<uint8_t>((value & 1u) << (index % 8));
      } else {
        std::memcpy(buffer->segment.data + index * (bits / 8), &value, bits / 8);
      }
    }
    if (tile->end_write(buffer)) tile->merge();
  }
  return map;
}

struct RowCase {
  const char* name;
  int32_t pixel_type;
  uint32_t values;  // kinds of value, 0 among them
  uint32_t base;    // added to the others
  double side;      // map pixels per rectangle
  uint32_t left;
  uint32_t top;
};

TEST(DominantRowTest, EveryRectangleAnswersAsTheCacheDoesForItAlone) {
  const RowCase cases[] = {
      {"8 bits, 3.4 pixels, inside one tile row", 2, 4, 0, 3.4, 1, 40},
      {"8 bits, 3.4 pixels, across the tile row edge", 2, 4, 0, 3.4, 3, 254},
      {"8 bits, 2 values, 4 pixels", 2, 2, 0, 4.0, 0, 100},
      {"8 bits, 16 pixels, across the tile row edge", 2, 3, 0, 16.0, 5, 250},
      {"1 bit, 2.5 pixels", 1, 2, 0, 2.5, 7, 200},
      {"16 bits, 3 pixels", 5, 5, 0x1200, 3.0, 2, 255},
      {"32 bits, 5.5 pixels", 3, 3, 0x12345600, 5.5, 9, 253},
      {"8 bits, 17 pixels: too large for the strip", 2, 4, 0, 17.0, 0, 248},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto map = patchy_map(c.pixel_type, c.values, c.base);
    TileReadCache cache(16, map);
    // Rectangles from tile 0 over the solid tile into tile 2.
    std::vector<uint32_t> edges;
    for (uint32_t i = 0; c.left + std::lround(i * c.side) <= 3 * kTileSide - 1; ++i) {
      edges.push_back(c.left + static_cast<uint32_t>(std::lround(i * c.side)));
    }
    const auto bottom = c.top + static_cast<uint32_t>(std::lround(c.side));
    DominantRow row;
    std::vector<uint32_t> values;
    row.read(cache, edges, c.top, bottom, values);
    ASSERT_EQ(values.size(), edges.size() - 1);
    int mixed = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const MapPoint corner{edges[i], c.top};
      const MapPoint far_corner{edges[i + 1], bottom};
      EXPECT_EQ(values[i], cache.dominant_value(corner, far_corner)) << "rectangle " << i;
      mixed += cache.dominant_value(corner, MapPoint{edges[i] + 1, c.top + 1}) != values[i] ? 1 : 0;
    }
    EXPECT_GT(mixed, 10) << "rectangles whose first pixel is not the answer";
  }
}

struct TieCase {
  const char* name;
  uint32_t left;
  uint32_t top;
  uint32_t width;
  std::vector<uint8_t> pixels;  // row by row
  uint32_t expected;
};

TEST(DominantRowTest, TiesAcrossTileEdgesGoToTheFirstToReachTheCountTileByTile) {
  const TieCase cases[] = {
      // Read row by row 1 would reach three first.
      {"across a column edge", 254, 10, 4, {1, 1, 2, 1, 2, 2, 3, 3}, 2},
      // Read one tile column after the other 2 would reach three first.
      {"across a corner", 255, 254, 2, {1, 1, 2, 1, 2, 3, 2, 3}, 1},
  };
  for (const TieCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
      const MapPoint point{c.left + static_cast<uint32_t>(i) % c.width, c.top + static_cast<uint32_t>(i) / c.width};
      const std::shared_ptr<Tile> tile = map->get_tile(to_tile_point(point));
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      buffer->segment.data[(point.y & 255u) * kTileSide + (point.x & 255u)] = c.pixels[i];
      if (tile->end_write(buffer)) tile->merge();
    }
    TileReadCache cache(8, map);
    const auto bottom = c.top + static_cast<uint32_t>(c.pixels.size()) / c.width;
    DominantRow row;
    std::vector<uint32_t> values;
    row.read(cache, {c.left, c.left + c.width}, c.top, bottom, values);
    EXPECT_EQ(values, std::vector<uint32_t>{c.expected});
    EXPECT_EQ(cache.dominant_value(MapPoint{c.left, c.top}, MapPoint{c.left + c.width, bottom}), c.expected);
  }
}

TEST(DominantRowTest, ASolidValueWiderThanTheDepthIsKeptWhole) {
  // An 8-bit map whose solid tile holds 300: the strip of bytes cannot hold it.
  const auto map = patchy_map(2, 4, 0);
  map->record().solid[TilePoint{1, 0}] = 300;
  TileReadCache cache(16, map);
  DominantRow row;
  std::vector<uint32_t> values;
  row.read(cache, {250, 253, 256, 259, 262}, 20, 23, values);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[2], 300u);
  EXPECT_EQ(values[1], cache.dominant_value(MapPoint{253, 20}, MapPoint{256, 23}));
}

TEST(DominantRowTest, EmptyRectanglesAndRowsAreZero) {
  const auto map = patchy_map(2, 4, 0);
  map->record().solid[TilePoint{0, 0}] = 7;
  TileReadCache cache(16, map);
  DominantRow row;
  std::vector<uint32_t> values;
  row.read(cache, {10, 12, 12, 15}, 20, 23, values);
  EXPECT_EQ(values, (std::vector<uint32_t>{7, 0, 7}));
  row.read(cache, {10, 12, 15}, 20, 20, values);
  EXPECT_EQ(values, (std::vector<uint32_t>{0, 0}));
  row.read(cache, {15, 12}, 20, 23, values);
  EXPECT_EQ(values, (std::vector<uint32_t>{0})) << "edges out of order";
  row.read(cache, {}, 20, 23, values);
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace veltrin::mapping
