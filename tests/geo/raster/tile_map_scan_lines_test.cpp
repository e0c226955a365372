// Tests of runs and polygons painted across the tiles of a tile map through
// its write cache: which tiles a run fetches, tiles the cache cannot supply
// (skipped, or ending the drawing), trimming the cache after each drawing
// call, finish, a polygon over four tiles against the same polygon painted
// into an image, and the dry run that counts a drawing's tiles.
#include "geo/raster/tile_map_scan_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/raster/counting_tile_map.h"
#include "geo/raster/tesselating_rasterizer.h"

namespace veltrin::mapping {
namespace {

using testing::CountingTileMap;

// Paints through a TileWriteCache into a counting map, then checks two things: the pixels that
// arrived, and the record of which tiles were asked for and written. Drawing runs from the
// rasterizer to the scan lines, then to the cache and the map; some tests enter at the scan lines,
// where they must call end_draw themselves. Pixel type 1 stores one bit per pixel and type 2 one
// byte, so tests that read single bytes as pixels use type 2. The cache is flushed before most
// pixel checks; the test of finishing a batch leaves that out on purpose.
std::shared_ptr<CountingTileMap> scan_map(int32_t pixel_type) {
  return std::make_shared<CountingTileMap>(TileMapFormat::from_pixel_type(pixel_type, 20));
}

// The upper bits of a coordinate choose the tile and the low 8 the place in it: x 513 is pixel 1
// of tile 2, and y 521 is row 9 of tile row 2. Works for one byte per pixel, and for points where
// the map has a tile with data, since neither pointer is checked.
uint8_t scan_pixel8(TileMap& map, uint32_t x, uint32_t y) {
  const std::shared_ptr<TileData> data = map.get_tile(TilePoint{x >> 8, y >> 8})->get_data();
  return data->segment.data[(y & 255) * kTileSide + (x & 255)];
}

TEST(TileMapScanLinesTest, ARunFetchesOnlyTheTilesHoldingItsPixels) {
  struct Case {
    uint32_t x_begin;
    uint32_t x_end;
    std::vector<TilePoint> fetched;
  };
  // The end is exclusive: a run to 512 stops at pixel 511, the last of tile 1, while a run to 513
  // adds pixel 512 and with it tile 2.
  const std::vector<Case> cases = {
      {100, 512, {{0, 2}, {1, 2}}},
      {100, 513, {{0, 2}, {1, 2}, {2, 2}}},
      {256, 257, {{1, 2}}},
      {255, 256, {{0, 2}}},
      {300, 300, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_end);
    auto map = scan_map(2);
    auto cache = std::make_shared<TileWriteCache>(map, 8);
    TileMapScanLines lines{cache, false};
    lines.fill_span(c.x_begin, c.x_end, 2 * 256 + 9, 5);
    lines.end_draw();
    // Compared before the pixels are read back, so that the record holds the run's own fetches.
    // The comparison includes their order, west to east.
    EXPECT_EQ(map->record().asked, c.fetched);
    cache->flush();
    for (uint32_t x = 0; x < 3 * 256; ++x) {
      const bool inside = x >= c.x_begin && x < c.x_end;
      ASSERT_EQ(scan_pixel8(map->inner(), x, 2 * 256 + 9), inside ? 5 : 0) << x;
      // The row above the run must stay clear over all three tiles.
      ASSERT_EQ(scan_pixel8(map->inner(), x, 2 * 256 + 8), 0) << x;
    }
  }
}

TEST(TileMapScanLinesTest, EachTileADrawingCallReachesIsFetchedAndWrittenOnceHoweverWideItsRuns) {
  // Runs far wider than the cache holds, over three tile rows; the polygon
  // is cut into triangles that share tiles along their common side.
  struct Case {
    const char* name;
    std::vector<MapPoint> ring;
  };
  const std::vector<Case> cases = {
      {"rectangle", {{100, 50}, {12 * 256 - 100, 50}, {12 * 256 - 100, 3 * 256 - 50}, {100, 3 * 256 - 50}}},
      {"slanted quadrilateral", {{10, 10}, {12 * 256, 300}, {11 * 256, 3 * 256 - 1}, {300, 700}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dry run supplies the expected tiles, so they need not be worked out by hand for the
    // slanted shape. Its limit of 1000 is far above the 36 tiles (12 by 3) of the rectangle.
    const auto counter = make_tile_counting_rasterizer(1000);
    counter->draw_polygon(c.ring, 1, nullptr, 0);
    std::vector<TilePoint> reached;
    for (const uint64_t key : counter->triangles().target().tiles) {
      // A key holds the tile's x in its upper 32 bits and its y in the lower 32.
      reached.push_back(TilePoint{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)});
    }
    // All three lists are sorted because only membership and count matter here. Duplicates stay
    // in, so a tile fetched or written twice makes its list too long and fails the comparison.
    std::sort(reached.begin(), reached.end(), testing::TilePointLess{});
    ASSERT_GT(reached.size(), 30u);

    auto map = scan_map(1);
    // Room for 4 tiles while a tile row spans up to 12, so a drawing that went back to an earlier
    // tile after moving on would have to fetch it again.
    auto cache = std::make_shared<TileWriteCache>(map, 4);
    const auto rasterizer = make_tile_map_rasterizer(cache, false);
    rasterizer->draw_polygon(c.ring, 1, nullptr, 0);
    cache->flush();
    std::vector<TilePoint> asked = map->record().asked;
    std::vector<TilePoint> written = map->record().written;
    std::sort(asked.begin(), asked.end(), testing::TilePointLess{});
    std::sort(written.begin(), written.end(), testing::TilePointLess{});
    EXPECT_EQ(asked, reached);
    EXPECT_EQ(written, reached);
  }
}

TEST(TileMapScanLinesTest, ALaterRunPaintsOverAnEarlierOneThoughTileRowsComeBetween) {
  auto map = scan_map(2);
  auto cache = std::make_shared<TileWriteCache>(map, 8);
  TileMapScanLines lines{cache, false};
  lines.fill_span(0, 300, 300, 1);
  lines.fill_span(0, 300, 10, 3);
  // Returns to tile row 1 after the run in tile row 0. Pixels 100 to 199 must end up as 2, and
  // those around them keep the 1 of the first run.
  lines.fill_span(100, 200, 300, 2);
  lines.end_draw();
  cache->flush();
  EXPECT_EQ(scan_pixel8(map->inner(), 50, 300), 1);
  EXPECT_EQ(scan_pixel8(map->inner(), 150, 300), 2);
  EXPECT_EQ(scan_pixel8(map->inner(), 299, 300), 1);
  EXPECT_EQ(scan_pixel8(map->inner(), 150, 10), 3);
}

TEST(TileMapScanLinesTest, ATilePaintedWholeIsStoredWithoutItsPixelsWhereTheMapTakesIt) {
  // Tiles 1 and 2 of rows 1 and 2 lie wholly inside the square; the ring of
  // tiles around them is painted in part.
  const std::vector<MapPoint> square{{200, 200}, {818, 200}, {818, 818}, {200, 818}};
  // Tiles 1 and 2 cover pixels 256 to 767, within 200 to 817 on both axes. Listed row by row, the
  // order in which the record is expected.
  const std::vector<TilePoint> whole{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  struct Case {
    const char* name;
    bool map_takes_uniform;
    bool change_callback;
    // True only where the map takes uniform tiles and no change callback is set; the third case
    // shows that the callback alone is enough to have the pixels painted.
    bool stored_uniform;
  };
  const std::vector<Case> cases = {
      {"map takes uniform tiles", true, false, true},
      {"map paints every tile", false, false, false},
      {"a cache announcing changed tiles", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto map = scan_map(1);
    map->record().stores_uniform = c.map_takes_uniform;
    auto cache = std::make_shared<TileWriteCache>(map, 64);
    std::vector<TilePoint> announced;
    if (c.change_callback)
      cache->set_change_callback([&](const std::shared_ptr<Tile>& tile) { announced.push_back(tile->point()); });
    const auto rasterizer = make_tile_map_rasterizer(cache, false);
    rasterizer->draw_polygon(square, 1, nullptr, 0);
    cache->flush();
    EXPECT_EQ(map->record().uniform, c.stored_uniform ? whole : std::vector<TilePoint>{});
    // The square reaches tiles 0 to 3 on each axis, so 16 tiles are announced, the four whole ones
    // among them.
    EXPECT_EQ(announced.size(), c.change_callback ? 16u : 0u);
    // Reads through a cache, so a tile stored without pixels and a painted one must give the same
    // answers.
    TileReadCache read(64, map);
    // Steps of 7 and 5 do not divide 256, so the sampled positions shift from one tile to the
    // next.
    for (uint32_t y = 0; y < 4 * 256; y += 7) {
      for (uint32_t x = 0; x < 4 * 256; x += 5) {
        const bool inside = x >= 200 && x < 818 && y >= 200 && y < 818;
        ASSERT_EQ(read.tile_map_get_pixel(MapPoint{x, y}), inside ? 1u : 0u) << x << "," << y;
      }
    }
  }
}

TEST(TileMapScanLinesTest, ATileTheCacheCannotSupplyIsSkipped) {
  auto map = scan_map(1);
  map->record().absent.insert(TilePoint{1, 0});
  auto cache = std::make_shared<TileWriteCache>(map, 8);
  TileMapScanLines lines{cache, false};
  lines.fill_span(250, 600, 0, 1);
  lines.end_draw();
  cache->flush();
  // The run covers tiles 0 to 2. The gap at tile 1 must not keep tile 2 from being painted.
  EXPECT_EQ(map->record().written, (std::vector<TilePoint>{{0, 0}, {2, 0}}));
  const auto first = map->inner().get_tile(TilePoint{0, 0})->get_data();
  const auto third = map->inner().get_tile(TilePoint{2, 0})->get_data();
  // Byte 31 holds pixels 248 to 255, lowest bit first. The run starts at 250, so bits 2 to 7 are
  // set, which is 0xFC.
  EXPECT_EQ(first->segment.data[31], 0xFC);  // pixels 250..255
  EXPECT_EQ(third->segment.data[0], 0xFF);   // pixels 512..519
  EXPECT_EQ(third->segment.data[11], 0x00);  // pixel 600 on
  // Byte 10 holds pixels 592 to 599, the end of the run. Pixel 600 is 88 pixels into tile 2,
  // exactly 11 bytes, which is why byte 11 above is untouched.
  EXPECT_EQ(third->segment.data[10], 0xFF);
}

TEST(TileMapScanLinesTest, AMissingTileEndsTheDrawingOfARasterizerThatStopsThere) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    auto map = scan_map(1);
    map->record().absent.insert(TilePoint{1, 0});
    auto cache = std::make_shared<TileWriteCache>(map, 8);
    const auto rasterizer = make_tile_map_rasterizer(cache, false, stop);
    // Rows 0 to 9 over tiles 0 to 2; then a square in tile 3 alone.
    rasterizer->draw_polygon({{0, 0}, {700, 0}, {700, 10}, {0, 10}}, 1, nullptr, 0);
    // The stop lasts beyond the call that caused it: the next square lies in a tile the map does
    // have, yet it is written only when stop is false.
    EXPECT_EQ(rasterizer->stopped(), stop);
    rasterizer->draw_polygon({{800, 0}, {900, 0}, {900, 10}, {800, 10}}, 1, nullptr, 0);
    rasterizer->end_batch();
    cache->flush();
    // Stopped at the missing tile of the first row: nothing after it.
    const std::vector<TilePoint> written =
        stop ? std::vector<TilePoint>{{0, 0}} : std::vector<TilePoint>{{0, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(map->record().written, written);
  }
}

TEST(TileMapScanLinesTest, TheDryRunCountsTheTilesOfADrawingAndStopsPastItsLimit) {
  // A 3 by 2 tile rectangle, and a line of pixels along one tile row.
  const std::vector<MapPoint> rectangle{{10, 10}, {700, 10}, {700, 500}, {10, 500}};
  for (const uint32_t limit : {7u, 6u, 5u}) {
    SCOPED_TRACE(limit);
    const auto counter = make_tile_counting_rasterizer(limit);
    counter->draw_polygon(rectangle, 1, nullptr, 0);
    EXPECT_EQ(counter->stopped(), limit < 6);
    // The rectangle covers 3 by 2 tiles. A limit of 6 is reached but not passed, so the count
    // finishes; with 5 the sixth tile causes the stop and is not kept.
    EXPECT_EQ(counter->triangles().target().tiles.size(), std::min(limit, 6u));
  }
}

TEST(TileMapScanLinesTest, TrimmingKeepsOnlyTheTilesOfTheLastDrawingCall) {
  for (bool trim : {false, true}) {
    SCOPED_TRACE(trim);
    auto map = scan_map(2);
    auto cache = std::make_shared<TileWriteCache>(map, 8);
    const auto rasterizer = make_tile_map_rasterizer(cache, trim);
    rasterizer->draw_polygon({{10, 10}, {20, 10}, {20, 20}}, 3, nullptr, 0);
    rasterizer->draw_line(MapPoint{300, 20}, MapPoint{310, 20}, 4, 1.0f);
    // The triangle lies in tile 0 and the line in tile 1. With trimming, the line's call pushes
    // out tile 0, which is then written; without it, both stay cached and nothing is written yet.
    EXPECT_EQ(cache->size(), trim ? 1u : 2u);
    const std::vector<TilePoint> expected_written = trim ? std::vector<TilePoint>{{0, 0}} : std::vector<TilePoint>{};
    EXPECT_EQ(map->record().written, expected_written);
    // A line too wide to paint touches nothing: trimming empties the cache.
    rasterizer->draw_line(MapPoint{300, 20}, MapPoint{310, 20}, 4, 3.0f);
    EXPECT_EQ(cache->size(), trim ? 0u : 2u);
  }
}

TEST(TileMapScanLinesTest, FinishWritesTilesBackAndKeepsThemCached) {
  auto map = scan_map(2);
  auto cache = std::make_shared<TileWriteCache>(map, 8);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  // Spans x 250 to 261, across the tile border at 256, so two tiles have to be finished.
  rasterizer->draw_convex_polygon({{250, 0}, {262, 0}, {262, 4}, {250, 4}}, 6, nullptr, 0);
  rasterizer->end_batch();
  EXPECT_EQ(cache->size(), 2u);
  // The pixels checked below must be in the inner map's tiles after end_batch alone, with no flush
  // and no write recorded by the counting map.
  EXPECT_TRUE(map->record().written.empty());
  for (TilePoint point : {TilePoint{0, 0}, TilePoint{1, 0}}) {
    EXPECT_FALSE(map->inner().get_tile(point)->get_data()->busy);
  }
  EXPECT_EQ(scan_pixel8(map->inner(), 250, 0), 6);
  EXPECT_EQ(scan_pixel8(map->inner(), 261, 3), 6);
  EXPECT_EQ(scan_pixel8(map->inner(), 262, 3), 0);
}

TEST(TileMapScanLinesTest, APolygonOverFourTilesEqualsTheSamePolygonInAnImage) {
  // A concave ring with a hole around the corner of four tiles, placed far
  // from the map's origin.
  constexpr uint32_t kOriginX = 256 * 4000;
  // Both origins are multiples of 256, so the tile corner lies at (256, 256) in the shape's own
  // coordinates and the rings, spanning 90 to 400, reach around it into four tiles.
  constexpr uint32_t kOriginY = 256 * 3000;
  const std::vector<OutputPoint> outer = {{130, 100}, {400, 140}, {300, 260}, {380, 420}, {90, 380}, {250, 250}};
  // Wound against the outer ring: the signed areas are +47000 and -4000, which leaves at least
  // 43000, well above the 20000 painted pixels asked for at the end.
  const std::vector<OutputPoint> hole = {{230, 200}, {200, 300}, {280, 300}};

  MultipartPolygon<OutputPoint> in_image;
  MultipartPolygon<MapPoint> in_map;
  in_image.value = in_map.value = 9;
  // Builds the same rings twice, as they are for the image and moved by the origin for the map.
  for (const auto& [kind, ring] : {std::pair{kExteriorRing, outer}, std::pair{kInteriorRing, hole}}) {
    in_image.parts.push_back({kind, 0, ring});
    PolygonPart<MapPoint> part{kind, 0, {}};
    for (OutputPoint point : ring) {
      part.points.push_back(
          MapPoint{kOriginX + static_cast<uint32_t>(point.x), kOriginY + static_cast<uint32_t>(point.y)});
    }
    in_map.parts.push_back(part);
  }

  constexpr uint32_t kSide = 512;
  std::vector<uint8_t> image(kSide * kSide);
  // The reference picture, painted without tiles, so that any difference found below comes from
  // the tile map side or the shift.
  ImageRasterizer{ImageScanLines{image.data(), kSide, 8}}.draw_multipart_polygon_xy(in_image, true, true);

  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
  auto cache = std::make_shared<TileWriteCache>(map, 64);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  rasterizer->draw_multipart_polygon_xy(in_map, true, true);
  cache->flush();

  // Exactly the four tiles around the corner; one more would mean that a run reached past its
  // pixels.
  EXPECT_EQ(map->tile_count(), 4u);
  int painted = 0;
  for (uint32_t y = 0; y < kSide; ++y) {
    for (uint32_t x = 0; x < kSide; ++x) {
      const uint8_t expected = image[y * kSide + x];
      painted += expected == 9;
      ASSERT_EQ(scan_pixel8(*map, kOriginX + x, kOriginY + y), expected) << x << "," << y;
    }
  }
  // Keeps two empty pictures from passing as equal.
  EXPECT_GT(painted, 20000);
}

}  // namespace
}  // namespace veltrin::mapping
