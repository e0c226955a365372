// Tests of the polygon conversions between map points and latitude and
// longitude, and of the feet one pixel covers at a polygon.
#include "geo/polygon/polygon_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
namespace {

// Converts a two-part polygon from map points to latitude and longitude and back, expecting value,
// style, flags and kinds unchanged and each coordinate within one pixel, then checks the ground
// size of a pixel at known latitudes. The conversions write into a polygon given by the caller,
// and both directions must use the same zoom for the points to return.
TEST(PolygonConversionTest, RoundTripAtZoom20KeepsPointsHeaderAndKinds) {
  TileMapFormat format;
  format.zoom = 20;
  MultipartPolygon<MapPoint> source;
  source.value = 12;
  source.style.outline_color.green = 0.5;
  source.style.outline_argb = 99;
  PolygonPart<MapPoint> exterior;
  exterior.flags = 4;
  exterior.points = {{135000000, 196000000}, {135000100, 196000000}, {135000100, 196000100}, {135000000, 196000000}};
  PolygonPart<MapPoint> hole;
  hole.kind = kInteriorRing;
  hole.points = {{135000010, 196000010}, {135000020, 196000020}};
  source.parts = {exterior, hole};

  MultipartPolygon<LatLon> lat_lon;
  // Five stale parts go in, so the count of two below shows that the old contents are replaced.
  lat_lon.parts.resize(5);
  to_lat_lon_polygon(source, format, lat_lon);
  EXPECT_EQ(lat_lon.value, 12u);
  EXPECT_EQ(lat_lon.style, source.style);
  ASSERT_EQ(lat_lon.parts.size(), 2u);
  EXPECT_EQ(lat_lon.parts[0].flags, 4);
  EXPECT_EQ(lat_lon.parts[1].kind, kInteriorRing);
  EXPECT_NEAR(lat_lon.parts[0].points[0].latitude, pixel_to_lat_lon(exterior.points[0], 20).latitude, 1e-12);

  MultipartPolygon<MapPoint> back;
  to_map_point_polygon(lat_lon, format, back);
  EXPECT_EQ(back.value, 12u);
  EXPECT_EQ(back.style, source.style);
  ASSERT_EQ(back.parts.size(), 2u);
  EXPECT_EQ(back.parts[0].flags, 4);
  EXPECT_EQ(back.parts[1].kind, kInteriorRing);
  for (size_t p = 0; p < 2; ++p) {
    ASSERT_EQ(back.parts[p].points.size(), source.parts[p].points.size());
    for (size_t i = 0; i < back.parts[p].points.size(); ++i) {
      // Widened to 64 bits because a difference of unsigned coordinates would wrap when the result
      // is one pixel lower.
      EXPECT_LE(std::abs(static_cast<int64_t>(back.parts[p].points[i].x) - source.parts[p].points[i].x), 1);
      EXPECT_LE(std::abs(static_cast<int64_t>(back.parts[p].points[i].y) - source.parts[p].points[i].y), 1);
    }
  }
}

TEST(PolygonConversionTest, FeetPerPixelIsTheGroundResolutionAtTheFirstPoint) {
  TileMapFormat format;
  format.zoom = 23;
  // At zoom 23 the map is 2^31 pixels wide, so 2^30 is its middle row, the equator.
  const MapPoint equator{1u << 30, 1u << 30};
  MultipartPolygon<MapPoint> polygon;
  polygon.parts.resize(2);
  EXPECT_EQ(feet_per_pixel(polygon, format), 0.0);
  EXPECT_EQ(feet_per_pixel(PolygonPart<MapPoint>{}, format), 0.0);
  // The empty first part is passed over, and the far corner as second point must not affect the
  // result.
  polygon.parts[1].points = {equator, {0, 0}};
  EXPECT_NEAR(feet_per_pixel(polygon, format), 0.061225, 1e-6);
  EXPECT_NEAR(feet_per_pixel(polygon.parts[1], format), 0.061225, 1e-6);
  const MapPoint north{1u << 30, LatLon{41.0, -89.0}.to_pixel(23).y};
  // Now the first part has a point and takes precedence: 0.061225 * cos 41 degrees = 0.046207.
  polygon.parts[0].points = {north};
  EXPECT_NEAR(feet_per_pixel(polygon, format), 0.046207, 1e-6);
}

}  // namespace
}  // namespace veltrin::mapping
