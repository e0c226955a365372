// The map-to-surface view: fitting an area, changing zoom, converting points,
// rectangles and lengths both ways with their rounding, and the dashboard
// map's process-wide view.
#include "geo/view/map_transform.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace veltrin::mapping {
namespace {

// Checks the arithmetic between map pixels, which are unsigned, and surface pixels, which are
// signed. A transform holds a zoom, an origin in map pixels and a scale: going to the surface
// subtracts the origin and multiplies, going back divides and adds the origin. Most tests run a
// table of cases against a transform of their own. The last two use the one shared by the whole
// process, which their fixture resets before and after each test.
struct TransformFitCase {
  const char* name;
  uint32_t x0, y0, x1, y1;
  int32_t width, height;
  float scale;
  MapPoint origin;
};

// The smaller of the two axis ratios becomes the scale, and the spare room on the other axis is
// split evenly. For the 200 by 200 area on 400 by 200, the ratios are 2 and 1, so the scale is 1;
// 200 map pixels of width are spare and the origin moves left by 100, from 1000 to 900. For the
// area starting at x = 2, the shift is 5 and 2 - 5 wraps to 0xFFFFFFFD.
TEST(MapTransformTest, FitRectCentresTheAreaAcrossTheAxisWithRoomToSpare) {
  const TransformFitCase cases[] = {
      {"both axes fill", 1000, 2000, 1200, 2100, 400, 200, 2.0f, {1000, 2000}},
      {"height limits, centred across width", 1000, 2000, 1200, 2200, 400, 200, 1.0f, {900, 2000}},
      {"corners reversed", 1200, 2200, 1000, 2000, 400, 200, 1.0f, {900, 2000}},
      {"corners crossed", 1000, 2200, 1200, 2000, 400, 200, 1.0f, {900, 2000}},
      {"width limits, centred across height", 1000, 2000, 1300, 2100, 300, 200, 1.0f, {1000, 1950}},
      {"centring reaches left of pixel zero", 2, 0, 12, 10, 400, 200, 20.0f, {0xFFFFFFFDu, 0}},
      // An axis with no extent counts as one pixel, so the scale stays finite.
      {"a point", 1000, 2000, 1000, 2000, 400, 200, 200.0f, {999, 2000}},
      {"a vertical line", 1000, 2000, 1000, 2100, 400, 200, 2.0f, {900, 2000}},
  };
  for (const TransformFitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MapTransform transform;
    // Differs from the default of 20, to show that fitting leaves the zoom alone.
    transform.zoom = 18;
    transform.fit_rect(c.x0, c.y0, c.x1, c.y1, c.width, c.height);
    EXPECT_EQ(transform.zoom, 18);
    EXPECT_FLOAT_EQ(transform.scale, c.scale);
    EXPECT_EQ(transform.origin, c.origin);
  }
}

TEST(MapTransformTest, FittedPointConvertsToFinitePixels) {
  MapTransform transform;
  // The fit gives origin {999, 2000} and scale 200, so the point lies (1000 - 999) * 200 = 200
  // pixels across and 0 down.
  transform.fit_rect(1000, 2000, 1000, 2000, 400, 200);
  EXPECT_EQ(transform.map_to_screen(MapPoint{1000, 2000}), (OutputPoint{200, 0}));
  EXPECT_EQ(transform.screen_to_map(OutputPoint{200, 0}), (MapPoint{1000, 2000}));
}

MapTransform transform_at(MapPoint origin, float scale) {
  MapTransform transform;
  transform.origin = origin;
  transform.scale = scale;
  return transform;
}

// Serves both directions: one test feeds map and expects screen, the other the reverse.
struct TransformPointCase {
  const char* name;
  MapPoint origin;
  float scale;
  MapPoint map;
  OutputPoint screen;
};

// At scale 0.5, 1003 is 3 right of the origin and gives 1.5, rounded to 2, while 1997 gives -1.5,
// rounded to -2. The difference has to be taken as signed, or points left of or above the origin
// would land far to the right or below. Results beyond int32_t stop at its limits.
TEST(MapTransformTest, MapToScreenRoundsHalfAwayFromZeroAboutTheOrigin) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const TransformPointCase cases[] = {
      {"both sides of the origin", {1000, 2000}, 0.5f, {1003, 1997}, {2, -2}},
      {"a half rounds away on both sides", {1000, 2000}, 0.5f, {1001, 1999}, {1, -1}},
      {"below a half rounds toward the origin", {1000, 2000}, 0.4f, {1001, 1999}, {0, 0}},
      {"the origin", {1000, 2000}, 3.0f, {1000, 2000}, {0, 0}},
      {"enlarged", {0, 0}, 2.5f, {7, 2}, {18, 5}},
      {"beyond the surface range saturates", {0x80000000u, 0x80000000u}, 4.0f, {0xFFFFFFFFu, 0}, {kMax, kMin}},
  };
  for (const TransformPointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transform_at(c.origin, c.scale).map_to_screen(c.map), c.screen);
  }
}

// Surface 3 at scale 2 is 1.5 map pixels, rounded to 2 and added to 1000; -3 gives 2000 - 2 =
// 1998.
TEST(MapTransformTest, ScreenToMapRoundsHalfAwayFromZeroAndAddsTheOriginUnsigned) {
  const TransformPointCase cases[] = {
      {"both sides of the origin", {1000, 2000}, 2.0f, {1002, 1998}, {3, -3}},
      {"the surface origin", {1000, 2000}, 2.0f, {1000, 2000}, {0, 0}},
      {"a half rounds away on both sides", {1000, 2000}, 2.0f, {1001, 1999}, {1, -1}},
      {"reduced", {1000, 2000}, 0.25f, {1040, 1960}, {10, -10}},
      {"left of map pixel zero wraps", {0, 0}, 1.0f, {0xFFFFFFFFu, 0xFFFFFFFEu}, {-1, -2}},
  };
  for (const TransformPointCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transform_at(c.origin, c.scale).screen_to_map(c.screen), c.map);
  }
}

// Two zoom levels are a factor of 4: going from 20 to 18 divides the origin by 4 and multiplies
// the scale by 4, so the same ground stays on the surface.
TEST(MapTransformTest, ChangeZoomShowsTheSameGroundAndBack) {
  MapTransform transform;
  transform.origin = MapPoint{4096, 8192};
  transform.change_zoom(18);
  EXPECT_EQ(transform.zoom, 18);
  EXPECT_EQ(transform.origin, (MapPoint{1024, 2048}));
  EXPECT_FLOAT_EQ(transform.scale, 4.0f);
  transform.change_zoom(20);
  EXPECT_EQ(transform.zoom, 20);
  EXPECT_EQ(transform.origin, (MapPoint{4096, 8192}));
  EXPECT_FLOAT_EQ(transform.scale, 1.0f);
  transform.change_zoom(20);
  EXPECT_EQ(transform.origin, (MapPoint{4096, 8192}));
  EXPECT_FLOAT_EQ(transform.scale, 1.0f);

  // 4099 / 4 drops to 1024, which comes back as 4096; 8195 returns as 8192 in the same way.
  MapTransform odd;
  odd.origin = MapPoint{4099, 8195};
  odd.scale = 0.5f;
  odd.change_zoom(18);
  odd.change_zoom(20);
  EXPECT_EQ(odd.origin, (MapPoint{4096, 8192})) << "the coarser zoom drops the low bits";
  EXPECT_FLOAT_EQ(odd.scale, 0.5f);
}

// The empty flag is left at its default here, and the result must be non-empty all the same. At
// scale 2, -1 becomes -0.5, rounds to -1 and gives 999, so max.x ends up below min.x.
TEST(MapTransformTest, ScreenRectangleConvertsEachCornerAndIsNeverEmpty) {
  const MapTransform transform = transform_at(MapPoint{1000, 2000}, 2.0f);
  GenericRectangle<OutputPoint> marked_empty;
  marked_empty.min = OutputPoint{3, -3};
  marked_empty.max = OutputPoint{-1, 1};
  const GenericRectangle<MapPoint> map = transform.screen_to_map_rect(marked_empty);
  EXPECT_FALSE(map.empty);
  EXPECT_EQ(map.min, (MapPoint{1002, 1998}));
  EXPECT_EQ(map.max, (MapPoint{999, 2001})) << "corners are not reordered";
}

TEST(MapTransformTest, RingToScreenReplacesTheOutputInOrder) {
  const MapTransform transform = transform_at(MapPoint{100, 100}, 0.5f);
  // Holds more points than the ring, so leftovers or appended points would show.
  std::vector<OutputPoint> out = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
  transform.map_ring_to_screen({{100, 100}, {110, 100}, {110, 90}}, out);
  EXPECT_EQ(out, (std::vector<OutputPoint>{{0, 0}, {5, 0}, {5, -5}}));
  transform.map_ring_to_screen({}, out);
  EXPECT_TRUE(out.empty());
}

TEST(MapTransformTest, NewTransformIsZoom20AtTheGridOriginUnscaled) {
  const MapTransform transform;
  EXPECT_EQ(transform.zoom, 20);
  EXPECT_EQ(transform.origin, (MapPoint{0, 0}));
  EXPECT_FLOAT_EQ(transform.scale, 1.0f);
}

class MapViewTransformTest : public testing::Test {
 protected:
  // The accessor returns a reference to shared state, so a view set by one test would otherwise
  // leak into the next.
  void SetUp() override { map_view_transform() = MapTransform{}; }
  void TearDown() override { map_view_transform() = MapTransform{}; }
};

TEST_F(MapViewTransformTest, RectangleGoesThroughTheViewAndIsNeverEmpty) {
  map_view_transform().origin = MapPoint{1000, 2000};
  map_view_transform().scale = 2.0f;
  GenericRectangle<MapPoint> area;
  area.min = MapPoint{1001, 1999};
  area.max = MapPoint{1003, 2003};
  const GenericRectangle<OutputPoint> on_view = map_rect_to_view(area);
  EXPECT_FALSE(on_view.empty);
  EXPECT_EQ(on_view.min, (OutputPoint{2, -2}));
  EXPECT_EQ(on_view.max, (OutputPoint{6, 6}));
}

// A length has no origin, so scale and rounding alone count: 3 at 2.5 is 7.5 and gives 8, while 1
// at 0.3 gives 0.
TEST_F(MapViewTransformTest, LengthRoundsAtTheViewScaleAndZeroStaysZero) {
  struct Case {
    float scale;
    uint32_t length;
    int32_t on_view;
  };
  const Case cases[] = {{0.5f, 0, 0}, {0.5f, 1, 1}, {0.5f, 2, 1}, {0.5f, 3, 2},
                        {0.3f, 1, 0}, {2.5f, 0, 0}, {2.5f, 3, 8}, {1.0f, 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", length " << c.length);
    map_view_transform().scale = c.scale;
    EXPECT_EQ(map_length_to_view(c.length), c.on_view);
  }
}

}  // namespace
}  // namespace veltrin::mapping
