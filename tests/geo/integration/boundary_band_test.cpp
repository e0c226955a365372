// A field boundary from a shapefile painted into a 1-bit tile file, moved
// inward by 10 feet and painted into another as the band between the two
// rings; both files reopened and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../prescription/shapefile_fixture.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/polygon/polygon_conversion.h"
#include "geo/polygon/polygon_offset.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

// Paints a square boundary into one 1-bit tile file and, into a second, the strip between that
// boundary and the same ring moved inward, then checks both by reading single pixels. Rendering
// the shapefile also yields the boundary in map pixels; that polygon gives the feet per pixel,
// which turns the distance in feet into the pixel distance for the offset. Each writer ends its
// batch, flushes and leaves its scope before the files are reopened read-only. Fixed probes check
// where the strip lies, and two scans along the middle row check how wide it is.
constexpr double kBandSouth = 41.0;
constexpr double kBandWest = -93.0;
// At zoom 20 the map is 256 * 2^20 pixels round, so 0.0006 degrees is about 447 pixels from west
// to east. The middle column is then some 223 pixels from either side, well clear of a strip about
// 27 pixels wide.
constexpr double kBandSide = 0.0006;
constexpr double kBandFeet = 10.0;
constexpr uint32_t kBandZoom = 20;

// Paints polygon with positive winding into map and stores its tiles.
void band_paint(const std::shared_ptr<TileMap>& map, const MultipartPolygon<MapPoint>& polygon) {
  auto cache = std::make_shared<TileWriteCache>(map, 4);
  const auto rasterizer = make_tile_map_rasterizer(cache, true);
  rasterizer->draw_multipart_polygon_xy(polygon, true, true);
  // The batch ends before the flush, so that the flush follows the last of the drawing.
  rasterizer->end_batch();
  cache->flush();
}

TEST(BoundaryBandTest, InwardOffsetByTenFeetPaintsABandOfThatWidthInsideTheBoundary) {
  TempDir dir;
  const std::string shapes = dir.file("boundary");
  shapefile_fixture::write_shapes(shapes, {{shapefile_fixture::square_ring(kBandSouth, kBandWest, kBandSide, true)}});

  std::vector<MultipartPolygon<MapPoint>> boundaries;
  {
    // The block drops the rasterizer, the cache and the writing map before the same path is opened
    // again for reading.
    std::shared_ptr<FileTileMap> map = open_file_tile_map(dir.file("boundary.tiles"), kBandZoom, 1);
    ASSERT_NE(map, nullptr);
    ShapeFile file(shapes);
    ASSERT_TRUE(file.parse());
    auto cache = std::make_shared<TileWriteCache>(map, 4);
    const auto rasterizer = make_tile_map_rasterizer(cache, false);
    ASSERT_TRUE(
        file.render(map->format, PrescriptionAttributeTable(), rasterizer.get(), &boundaries, nullptr, nullptr));
    rasterizer->end_batch();
    cache->flush();
  }
  ASSERT_EQ(boundaries.size(), 1u);
  ASSERT_EQ(boundaries[0].parts.size(), 1u);

  const TileMapFormat format = TileMapFormat::from_pixel_type(1, kBandZoom);
  const double feet_per_px = feet_per_pixel(boundaries[0], format);
  // A polygon without points gives 0 feet per pixel, and the division below would then be
  // infinite. Above 0.1 the inset stays under 100 pixels; here it is about 10 / 0.37 = 27.
  ASSERT_GT(feet_per_px, 0.1);
  const float inset_px = static_cast<float>(kBandFeet / feet_per_px);
  MultipartPolygon<MapPoint> inset;
  // A negative distance moves the exterior ring inward. Holes are not asked for, so their distance
  // of 0 plays no part.
  ASSERT_TRUE(offset_boundary(boundaries[0], inset, 0.0f, -inset_px, false, true, false));
  ASSERT_EQ(inset.parts.size(), 1u);

  // The inset ring wound against the boundary leaves the inside empty.
  MultipartPolygon<MapPoint> band = boundaries[0];
  PolygonPart<MapPoint> inner = inset.parts[0];
  inner.kind = kInteriorRing;
  // Inside both rings the windings cancel to 0, which positive winding does not paint. Wound the
  // same way they would add up to 2 and the inside would be filled.
  inner.points.assign(inset.parts[0].points.rbegin(), inset.parts[0].points.rend());
  band.parts.push_back(inner);
  {
    std::shared_ptr<FileTileMap> map = open_file_tile_map(dir.file("band.tiles"), kBandZoom, 1);
    ASSERT_NE(map, nullptr);
    band_paint(map, band);
  }

  std::shared_ptr<FileTileMap> boundary_map = open_read_only_tile_map(dir.file("boundary.tiles"));
  std::shared_ptr<FileTileMap> band_map = open_read_only_tile_map(dir.file("band.tiles"));
  ASSERT_NE(boundary_map, nullptr);
  ASSERT_NE(band_map, nullptr);
  TileReadCache boundary_reader(8, boundary_map);
  TileReadCache band_reader(8, band_map);

  // Pixel y grows to the south, so the north-west corner has the smaller x and the smaller y.
  const MapPoint north_west = LatLon{kBandSouth + kBandSide, kBandWest}.to_pixel(kBandZoom);
  const MapPoint south_east = LatLon{kBandSouth, kBandWest + kBandSide}.to_pixel(kBandZoom);
  const uint32_t middle_y = (north_west.y + south_east.y) / 2;
  const uint32_t middle_x = (north_west.x + south_east.x) / 2;
  const auto inset_whole = static_cast<uint32_t>(std::lround(inset_px));
  // The probes lie 3 pixels inside the boundary and 3 pixels past the inset; a strip this wide
  // keeps the two apart.
  ASSERT_GT(inset_whole, 10u);

  struct Case {
    const char* where;
    MapPoint point;
    uint32_t boundary;
    uint32_t band;
  };
  const std::vector<Case> cases{
      {"centre", {middle_x, middle_y}, 1, 0},
      {"just inside the west side", {north_west.x + 3, middle_y}, 1, 1},
      {"just inside the north side", {middle_x, north_west.y + 3}, 1, 1},
      {"just inside the east side", {south_east.x - 3, middle_y}, 1, 1},
      {"inside the inset west side", {north_west.x + inset_whole + 3, middle_y}, 1, 0},
      {"inside the inset south side", {middle_x, south_east.y - inset_whole - 3}, 1, 0},
      {"west of the boundary", {north_west.x - 3, middle_y}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(boundary_reader.tile_map_get_pixel(c.point), c.boundary);
    EXPECT_EQ(band_reader.tile_map_get_pixel(c.point), c.band);
  }

  // Along the middle row the band is 10 feet wide on each side, to a pixel.
  uint32_t west_width = 0;
  // Pixels are 0 or 1, so their sum is the width. The scan starts 5 pixels outside to catch paint
  // beyond the boundary.
  for (uint32_t x = north_west.x - 5; x < middle_x; ++x) west_width += band_reader.tile_map_get_pixel({x, middle_y});
  EXPECT_NEAR(static_cast<double>(west_width), inset_px, 1.5);
  uint32_t east_width = 0;
  for (uint32_t x = middle_x; x < south_east.x + 5; ++x) east_width += band_reader.tile_map_get_pixel({x, middle_y});
  EXPECT_NEAR(static_cast<double>(east_width), inset_px, 1.5);
}

}  // namespace
}  // namespace veltrin::mapping
