// Tests of the pixel cursor: a walk across tiles, back into a tile it left,
// over missing and solid tiles, reads what the cache reads at each depth.
#include "geo/cache/tile_pixel_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "geo/raster/counting_tile_map.h"

namespace veltrin::mapping {
namespace {

using testing::CountingTileMap;

TEST(TilePixelCursorTest, AWalkAcrossTilesReadsWhatTheCacheReads) {
  // Tiles (0, 0) and (1, 0) hold bytes, (2, 0) is missing, (0, 1) solid 1.
  const std::vector<MapPoint> walk = {{5, 7},   {255, 7},  {256, 7},  {300, 255}, {255, 255}, {0, 0},
                                      {520, 3}, {10, 256}, {11, 300}, {257, 8},   {3, 4},     {3, 260}};
  for (const int32_t pixel_type : {1, 2, 5, 4}) {
    SCOPED_TRACE(::testing::Message() << "pixel type " << pixel_type);
    auto map = std::make_shared<CountingTileMap>(TileMapFormat::from_pixel_type(pixel_type, 20));
    map->record().absent.insert(TilePoint{2, 0});
    map->record().solid[TilePoint{0, 1}] = 1;
    for (const uint32_t x : {0u, 1u}) {
      const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{x, 0});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (uint32_t i = 0; i < buffer->segment.length; ++i) buffer->segment.data[i] = static_cast<uint8_t>(i * 7 + x);
      if (tile->end_write(buffer)) tile->merge();
    }
    TileReadCache cache(4, map);
    TilePixelCursor cursor(cache);
    for (const MapPoint point : walk) {
      SCOPED_TRACE(::testing::Message() << "(" << point.x << ", " << point.y << ")");
      EXPECT_EQ(cursor.pixel(point), cache.tile_map_get_pixel(point));
    }
  }
}

}  // namespace
}  // namespace veltrin::mapping
