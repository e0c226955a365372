// Tests of grid point geometry: heading offsets, headings between points,
// circle radii, snapping, the cached heading offset with headings that need
// normalising, and pixel-feet conversions.
#include "geo/geometry/point_geometry.h"

#include <gtest/gtest.h>

#include <limits>

#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
namespace {

// Checks the geometry functions against hand-worked values, most of them starting from this one
// point. It lies far enough from zero that offsets to the north and west stay within unsigned
// coordinates. In these grids y grows to the south, so heading 0 lowers y and heading 90 raises x.
// Offsets use unit vectors scaled by 1024 and rounded to whole pixels, and the cached variant
// keeps the last heading with its unit vector, to be computed again when the heading changes.
constexpr MapPoint kGeometryStart{100000u, 100000u};

TEST(PointGeometryTest, OffsetAlongAHeadingTable) {
  struct Case {
    float heading;
    int32_t distance;
    MapPoint expected;
  };
  // At 45 degrees 1000 pixels split into 707.1 on each axis, rounded to 707: x becomes 100707 and
  // y becomes 99293.
  const Case cases[] = {
      {0.0f, 1024, {100000u, 98976u}},    // north: y decreases
      {90.0f, 1024, {101024u, 100000u}},  // east
      {180.0f, 10, {100000u, 100010u}},  {270.0f, 10, {99990u, 100000u}}, {45.0f, 1000, {100707u, 99293u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(offset_by_heading(kGeometryStart, c.distance, c.heading), c.expected);
  }
  // Along 10 and 4 across to the right, heading east: 4 south.
  EXPECT_EQ(rotate_offset(kGeometryStart, 10, 4, 90.0f), (MapPoint{100010u, 100004u}));
  // Heading north, along is -y and across to the right is +x. OutputPoint is signed, so the result
  // may go below zero.
  EXPECT_EQ(rotate_offset(OutputPoint{0, 0}, 10, 4, 0.0f), (OutputPoint{4, -10}));
}

TEST(PointGeometryTest, RoundingOfUnitProductsIsHalfAwayFromZero) {
  // The product is divided by 1024. 512 is exactly one half and goes to 1, 1536 is 1.5 and goes to
  // 2, and the negatives mirror this, where a plain shift would round them differently.
  const std::pair<int64_t, int64_t> cases[] = {{511, 0}, {512, 1}, {-511, 0}, {-512, -1}, {1536, 2}, {-1536, -2}};
  for (const auto& [product, rounded] : cases) EXPECT_EQ(round_unit_product(product), rounded) << product;
}

TEST(PointGeometryTest, HeadingsBetweenPoints) {
  const MapPoint from{10, 10};
  // The target comes first and the starting point second: (10, 0) lies north of (10, 10). Swapping
  // the two turns the result by 180 degrees.
  EXPECT_NEAR(heading_between_points(MapPoint{10, 0}, from), 0.0f, 1e-4);
  EXPECT_NEAR(heading_between_points(MapPoint{20, 10}, from), 90.0f, 1e-4);
  EXPECT_NEAR(heading_between_points(MapPoint{10, 20}, from), 180.0f, 1e-4);
  EXPECT_NEAR(heading_between_points(MapPoint{0, 10}, from), 270.0f, 1e-4);
  EXPECT_FLOAT_EQ(distance_to(MapPoint{0, 0}, MapPoint{3, 4}), 5.0f);
  // The full unsigned range has to survive the subtraction. In signed 32-bit arithmetic this gap
  // would be -1 and the distance 1.
  EXPECT_FLOAT_EQ(distance_to(MapPoint{0xFFFFFFFFu, 0}, MapPoint{0, 0}), 4294967295.0f);
  EXPECT_FLOAT_EQ(distance_to(OutputPoint{-3, 0}, OutputPoint{0, 4}), 5.0f);
}

TEST(PointGeometryTest, TurnRadiusOfThreePoints) {
  const float scale = 0.5f;
  // Three points on a line have no circle, so a fixed 100000 times the scale comes back, here
  // 50000. Repeated points get the same answer, and so does the 3-4-5 triangle when the last
  // argument is 7 instead of 5.
  EXPECT_FLOAT_EQ(turn_radius(MapPoint{0, 0}, MapPoint{1, 0}, MapPoint{2, 0}, scale, 0.0f), 100000.0f * scale);
  EXPECT_FLOAT_EQ(turn_radius(MapPoint{0, 0}, MapPoint{0, 0}, MapPoint{2, 5}, scale, 0.0f), 100000.0f * scale);
  EXPECT_FLOAT_EQ(turn_radius(MapPoint{0, 0}, MapPoint{3, 0}, MapPoint{3, 4}, scale, 7.0f), 100000.0f * scale);
  // A right triangle: the hypotenuse is the diameter.
  EXPECT_FLOAT_EQ(turn_radius(MapPoint{0, 0}, MapPoint{3, 0}, MapPoint{3, 4}, scale, 5.0f), 2.5f * scale);
}

TEST(PointGeometryTest, SnapDownToAGrid) {
  EXPECT_EQ(snap_down(MapPoint{513, 255}, 256u), (MapPoint{512, 0}));
  // A negative coordinate is left as it is: -5 does not become -8, while 7 goes down to 4. A step
  // of 0 leaves the point unchanged instead of dividing by it.
  EXPECT_EQ(snap_down(OutputPoint{-5, 7}, 4), (OutputPoint{-5, 4}));
  EXPECT_EQ(snap_down(OutputPoint{8, 9}, 0), (OutputPoint{8, 9}));
}

TEST(PointGeometryTest, CachedOffsetNormalisesEveryHeading) {
  struct Case {
    float heading;
    bool moves;
    float cached;  // the heading the cache holds afterwards
  };
  const float infinity = std::numeric_limits<float>::infinity();
  // Whole turns are removed, but 360 itself is kept: 720 ends at 360, not 0. For 1e30 a float
  // cannot resolve single degrees, so -1 here means that just the range is checked. Infinite and
  // NaN headings must leave both the point and the cache alone.
  const Case cases[] = {
      {90.0f, true, 90.0f},    {450.0f, true, 90.0f},    {720.0f, true, 360.0f},
      {-270.0f, true, 90.0f},  {-90.0f, true, 270.0f},   {1e30f, true, -1.0f},
      {infinity, false, 7.0f}, {-infinity, false, 7.0f}, {std::nanf(""), false, 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    // The units 1 and 2 do not belong to heading 7. They are markers that show whether the cache
    // was rewritten.
    HeadingCache cache{7.0f, 1, 2};
    const MapPoint moved = offset_by_heading_cached(cache, 100.0f, c.heading, kGeometryStart);
    if (!c.moves) {
      EXPECT_EQ(moved, kGeometryStart);
      EXPECT_EQ(cache.heading, 7.0f);
      EXPECT_EQ(cache.unit_x, 1);
      continue;
    }
    EXPECT_GE(cache.heading, 0.0f);
    EXPECT_LE(cache.heading, 360.0f);
    if (c.cached >= 0.0f) {
      EXPECT_EQ(cache.heading, c.cached);
    }
    // The stored unit vector must belong to the stored, normalised heading; otherwise a later call
    // with that heading would reuse a wrong direction.
    const HeadingCache expected = heading_cache(cache.heading);
    EXPECT_EQ(cache.unit_x, expected.unit_x);
    EXPECT_EQ(cache.unit_y, expected.unit_y);
  }
  HeadingCache cache;
  EXPECT_EQ(offset_by_heading_cached(cache, 100.0f, 90.0f, kGeometryStart), (MapPoint{100100u, 100000u}));
  EXPECT_EQ(offset_by_heading_cached(cache, 100.0f, 270.0f, kGeometryStart), (MapPoint{99900u, 100000u}));
  HeadingCache fresh;  // made for heading 0: no recompute needed for north
  EXPECT_EQ(offset_by_heading_cached(fresh, 100.0f, 0.0f, kGeometryStart), (MapPoint{100000u, 99900u}));
  // An infinite distance cannot be turned into a pixel offset, so the point stays where it is.
  EXPECT_EQ(offset_by_heading_cached(fresh, infinity, 0.0f, kGeometryStart), kGeometryStart);
}

TEST(PointGeometryTest, PixelsAndFeetAtAPointsLatitude) {
  // At level 23 the world is 256 * 2^23 = 2^31 pixels high, so row 2^30 is its middle, the
  // equator.
  const MapPoint equator{0, 1u << 30};
  EXPECT_NEAR(pixels_to_feet(equator, 23, 1.0f), 0.0612, 1e-4);
  EXPECT_FLOAT_EQ(pixels_to_feet_at_latitude(0.0, 23, 10.0f), static_cast<float>(ground_resolution(0.0, 23) * 10));
  EXPECT_NEAR(feet_to_pixels(equator, 23, 0.061225f), 1.0f, 1e-4);
  const LatLon field{41.0, -89.0};
  // Pixels times feet per pixel must give back the 10 feet put in.
  EXPECT_NEAR(feet_to_pixels_at(field, 20, 10.0f) * ground_resolution(41.0, 20), 10.0, 1e-4);

  const TileMapFormat format = TileMapFormat::from_pixel_type(1, 20);
  const MapPoint pixel = geo_to_map_point(format, field);
  EXPECT_EQ(pixel, field.to_pixel(20));
  const LatLon back = map_point_to_geo(format, pixel);
  // The pixel is a whole number, so the way back is not exact. One pixel at level 20 is about
  // 1.3e-6 degrees of longitude, well inside the tolerance.
  EXPECT_NEAR(back.latitude, field.latitude, 1e-5);
  EXPECT_NEAR(back.longitude, field.longitude, 1e-5);
}

}  // namespace
}  // namespace veltrin::mapping
