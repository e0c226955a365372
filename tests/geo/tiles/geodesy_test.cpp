// Tests of map points and geodesy: the projection and its inverse at the
// grid's edges, ground resolution, flat-earth offsets, the "lon,lat" text,
// rectangles and zoom conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geo/map_point.h"

namespace veltrin::mapping {
namespace {

// Pins the numbers of the map arithmetic, with small tables where one rule has several edge cases.
// At zoom z the world is 256 * 2^z pixels wide, so zoom 23 spans 2^31 pixels and ends at
// 2147483647; map points are zoom-23 pixels, and a tile is 256 pixels wide. Expected values are
// literals or are worked out from a circumference of 131481144 ft. The tests share no state, so
// their order does not matter.
TEST(GeodesyTest, ProjectionClampsAndRoundsToTheNearestCorner) {
  struct Case {
    double latitude;
    double longitude;
    uint32_t zoom;
    MapPoint expected;
  };
  // Longitude 0 falls in the middle: 2^31 / 2 = 1073741824, or 256 / 2 = 128 at zoom 0. Longitude
  // -89 gives 91 / 360 * 2^31 = 542836144.36, rounded to 542836144. Latitude 85.06 and longitude
  // -190 lie past the grid and clamp to 0.
  const Case cases[] = {
      {0.0, 0.0, 23, {1073741824u, 1073741824u}},
      {0.0, 0.0, 0, {128u, 128u}},
      {85.06, -190.0, 23, {0u, 0u}},
      {-90.0, 180.0, 23, {2147483647u, 2147483647u}},
      {41.0, -89.0, 23, {542836144u, 805147506u}},
      {0.0, 0.0, 40, {1073741824u, 1073741824u}},  // zoom above 23 taken as 23
      {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), 20, {0u, 0u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.latitude << "," << c.longitude << " z" << c.zoom);
    const LatLon position{c.latitude, c.longitude};
    EXPECT_EQ(position.to_pixel(c.zoom), c.expected);
    // to_map_point takes no zoom and must agree with to_pixel at zoom 23.
    if (c.zoom == 23) {
      EXPECT_EQ(position.to_map_point(), c.expected);
    }
  }
}

TEST(GeodesyTest, InverseGivesTheNorthWestCornerAndClampsToTheGrid) {
  const LatLon back = pixel_to_lat_lon(MapPoint{542836144u, 805147506u}, 23);
  // Not exactly 41, -89: rounding dropped 0.36 of a pixel in x, which puts the corner about
  // 0.00000006 degrees further west.
  EXPECT_NEAR(back.latitude, 41.000000045, 1e-8);
  EXPECT_NEAR(back.longitude, -89.00000006, 1e-8);

  LatLon in_place;
  in_place.from_pixel(MapPoint{542836144u, 805147506u}, 23);
  EXPECT_EQ(in_place.latitude, back.latitude);
  EXPECT_EQ(in_place.longitude, back.longitude);

  const LatLon corner = pixel_to_lat_lon(MapPoint{0, 0}, 10);
  EXPECT_DOUBLE_EQ(corner.longitude, -180.0);
  EXPECT_NEAR(corner.latitude, 85.0511287798, 1e-9);

  // Beyond the last pixel of zoom 4 (4096 wide): as if on the last pixel.
  const LatLon last = pixel_to_lat_lon(MapPoint{4095u, 4095u}, 4);
  const LatLon beyond = pixel_to_lat_lon(MapPoint{0xFFFFFFFFu, 5000u}, 4);
  EXPECT_EQ(beyond.latitude, last.latitude);
  EXPECT_EQ(beyond.longitude, last.longitude);
}

TEST(GeodesyTest, GroundResolutionInFeetPerPixel) {
  // At the equator 131481144 ft / 2^31 pixels = 0.061225; at latitude 41 this shrinks by cos 41 =
  // 0.7547 to 0.046207. Zoom 20 has an eighth of the pixels across, so each covers 8 times as
  // much.
  EXPECT_NEAR(ground_resolution(0.0, 23), 0.061225, 1e-6);
  EXPECT_NEAR(ground_resolution(41.0, 23), 0.046207, 1e-6);
  EXPECT_DOUBLE_EQ(ground_resolution(0.0, 20), ground_resolution(0.0, 23) * 8.0);
  EXPECT_DOUBLE_EQ(ground_resolution(95.0, 20), ground_resolution(85.05112878, 20));  // clamped
}

TEST(GeodesyTest, FlatEarthOffsetsAreThisSeenFromOther) {
  const LatLon origin{41.0, -89.0};
  const LatLon moved{41.001, -88.999};
  double east = 0.0;
  double north = 0.0;
  moved.offset_ft(origin, &east, &north);
  // 0.001 degrees of latitude make about 365.2 ft. East is scaled by the cosine at the latitude of
  // moved, not of origin, which gives about 275.6 ft.
  EXPECT_NEAR(north, 0.001 * 131481144.0 / 360.0, 1e-6);
  EXPECT_NEAR(east, std::cos(41.001 * 3.1415926536 / 180.0) * 131481144.0 * 0.001 / 360.0, 1e-6);
  EXPECT_FLOAT_EQ(moved.distance_ft(origin), static_cast<float>(std::sqrt(east * east + north * north)));

  double only_north = 0.0;
  moved.offset_ft(origin, nullptr, &only_north);
  EXPECT_EQ(only_north, north);
  moved.offset_ft(origin, nullptr, nullptr);  // nothing to fill

  LatLon there;
  // The way back has to use the cosine at the new latitude, 41.001; with that of 41.0 the
  // longitude would be off by about 1.5e-8 degrees, far beyond the tolerance.
  there.moved_by_ft(east, north, origin);
  EXPECT_NEAR(there.latitude, moved.latitude, 1e-12);
  EXPECT_NEAR(there.longitude, moved.longitude, 1e-12);
}

TEST(GeodesyTest, CoordinateTextTable) {
  struct Case {
    const char* text;
    bool ok;
    double latitude;
    double longitude;
  };
  // The text has longitude first and LatLon latitude first, so the numbers swap places. Exactly
  // two fields are wanted, split by a comma, a space or both; a field that is no number reads as 0
  // and is still accepted.
  const Case cases[] = {
      {"-89.5,41.25", true, 41.25, -89.5},
      {"-89.5, 41.25", true, 41.25, -89.5},
      {"-89.5 41.25", true, 41.25, -89.5},
      {"a,b", true, 0.0, 0.0},
      {"1,2,3", false, 7.0, 8.0},
      {",1", false, 7.0, 8.0},
      {"1,", false, 7.0, 8.0},
      {"", false, 7.0, 8.0},
      {"1 2 3", false, 7.0, 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Preset to values that no accepted row yields, which shows that a refused text leaves the
    // position alone.
    LatLon position{7.0, 8.0};
    EXPECT_EQ(parse_coordinates(c.text, position), c.ok);
    EXPECT_EQ(position.latitude, c.latitude);
    EXPECT_EQ(position.longitude, c.longitude);
  }
}

TEST(GeodesyTest, RectangleIncludeAndContains) {
  GenericRectangle<TilePoint> rectangle;
  EXPECT_FALSE(rectangle.contains(TilePoint{0, 0}));  // empty contains nothing
  // include returns true when it changes the rectangle, so the same point a second time gives
  // false.
  EXPECT_TRUE(rectangle.include(TilePoint{5, 7}));
  EXPECT_FALSE(rectangle.empty);
  // The extra parentheses keep the macro from splitting the braces at their comma.
  EXPECT_EQ(rectangle.min, (TilePoint{5, 7}));
  EXPECT_EQ(rectangle.max, (TilePoint{5, 7}));
  EXPECT_FALSE(rectangle.include(TilePoint{5, 7}));
  EXPECT_FALSE(rectangle.contains(TilePoint{5, 7}));  // max is exclusive there

  EXPECT_TRUE(rectangle.include(TilePoint{9, 3}));
  EXPECT_EQ(rectangle.min, (TilePoint{5, 3}));
  EXPECT_EQ(rectangle.max, (TilePoint{9, 7}));
  EXPECT_TRUE(rectangle.contains(TilePoint{5, 3}));
  EXPECT_FALSE(rectangle.contains(TilePoint{9, 5}));
  EXPECT_EQ(rectangle.centre(), (TilePoint{7, 5}));
  // Both sides move out, by 1 in x and 2 in y: min goes from 5, 3 to 4, 1 and max from 9, 7 to 10,
  // 9.
  rectangle.grow(1, 2);
  EXPECT_EQ(rectangle.min, (TilePoint{4, 1}));
  EXPECT_EQ(rectangle.max, (TilePoint{10, 9}));

  rectangle.make_empty();
  EXPECT_TRUE(rectangle.empty);
  EXPECT_EQ(rectangle.min, (TilePoint{0, 0}));
  EXPECT_EQ(rectangle.max, (TilePoint{0, 0}));
}

TEST(GeodesyTest, ZoomConversionRoundsToTheNearestPixel) {
  struct Case {
    uint32_t value;
    uint32_t zoom;
    uint32_t expected;
  };
  // A zoom-20 pixel spans 2^(23 - 20) = 8 zoom-23 pixels, so 3 gives 0 and 4 gives 1; at zoom 0
  // the half is 2^22. From zoom 23 up the value passes unchanged.
  const Case cases[] = {
      {(1u << 2) - 1, 20, 0},  // just below half a zoom-20 pixel
      {1u << 2, 20, 1},        // half a pixel rounds up
      {(1u << 22) - 1, 0, 0}, {1u << 22, 0, 1}, {12345u, 23, 12345u}, {12345u, 30, 12345u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " z" << c.zoom);
    EXPECT_EQ(zoom23_to_zoom(MapPoint{c.value, c.value}, c.zoom), (MapPoint{c.expected, c.expected}));
  }
  // Tile numbers drop the remainder instead of rounding: 511 / 256 gives 1, not 2.
  EXPECT_EQ(to_tile_point(MapPoint{511u, 256u}), (TilePoint{1u, 1u}));
}

}  // namespace
}  // namespace veltrin::mapping
