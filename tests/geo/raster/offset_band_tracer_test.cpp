// The band traced along a ring: refused offsets draw nothing, every pair of
// neighbouring ring points gives one closed quadrilateral with its offset
// points, the walk never passes the shorter list, and a band painted into a
// tile map lies between the ring and its offset on the side of the sign.
#include "geo/raster/offset_band_tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "geo/cache/tile_read_cache.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/polygon/polygon_offset.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/tiles/memory_tile_map.h"

namespace veltrin::mapping {
namespace {

// Runs the band tracer against two kinds of target: a recorder that stores the arguments of its
// polygon calls, and a real rasterizer whose tiles are read back afterwards. With the recorder,
// the expected quadrilaterals are rebuilt from the point lists offset_polygon gives, so those
// tests pin how points are paired and ordered, not where the offset lies. The painted test covers
// the position, with probe points on both sides of a square's outline. It draws, ends the batch,
// flushes the write cache and then reads, in that order.
struct BandDraw {
  std::vector<MapPoint> points;
  uint32_t value;
  const OutlineColor* outline;
  int32_t outline_width;
};

// Keeps every draw_polygon call; the band draws nothing else.
class BandRecordingRasterizer : public Rasterizer<MapPoint> {
 public:
  // Copies the points, because the reference is good only for the length of the call. The outline
  // stays a bare pointer, which is enough for comparing it with null.
  void draw_polygon(const std::vector<MapPoint>& points, uint32_t value, const OutlineColor* outline,
                    int32_t outline_width) override {
    draws.push_back({points, value, outline, outline_width});
  }
  // A call to this or the next override marks the running test as failed but lets it go on, so the
  // remaining checks still report.
  void draw_multipart_polygon_xy(const MultipartPolygon<MapPoint>&, uint8_t, uint8_t) override { ADD_FAILURE(); }
  void draw_line(MapPoint, MapPoint, uint32_t, float) override { ADD_FAILURE(); }

  std::vector<BandDraw> draws;
};

// A closed square ring, clockwise on the screen (y grows south).
PolygonPart<MapPoint> band_square(uint32_t x, uint32_t y, uint32_t side) {
  PolygonPart<MapPoint> part;
  // Repeats the first corner at the end, so a square has five points: side 100 at (1000, 1000)
  // gives (1000, 1000), (1100, 1000), (1100, 1100), (1000, 1100) and (1000, 1000) again.
  part.points = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
  return part;
}

// The quadrilaterals expected between source and offset, index by index.
std::vector<std::vector<MapPoint>> band_expected_quads(const std::vector<MapPoint>& source,
                                                       const std::vector<MapPoint>& offset, size_t pairs) {
  std::vector<std::vector<MapPoint>> quads;
  // Adding 1 to i, not subtracting 1 from pairs, keeps the unsigned comparison right when pairs is
  // 0. Five pairs of points give four quadrilaterals; one pair or none gives an empty list.
  for (size_t i = 0; i + 1 < pairs; ++i) {
    // Goes along the source side, crosses to the offset side, comes back along it and closes on
    // the start.
    quads.push_back({source[i], source[i + 1], offset[i + 1], offset[i], source[i]});
  }
  return quads;
}

TEST(OffsetBandTracerTest, ARingThatCannotBeOffsetDrawsNothing) {
  PolygonPart<MapPoint> triangle;
  // Comes with the usable distance 10 below, so a refusal must be due to the ring. The square is
  // the opposite: a good ring with unusable distances.
  triangle.points = {{100, 100}, {200, 100}, {100, 200}};
  const PolygonPart<MapPoint> square = band_square(1000, 1000, 100);
  const PolygonPart<MapPoint> empty;
  struct Case {
    const char* what;
    const PolygonPart<MapPoint>& ring;
    float distance;
  };
  const Case cases[] = {
      {"three points", triangle, 10.0f},
      {"no points", empty, 10.0f},
      {"distance 0", square, 0.0f},
      {"distance not a number", square, std::numeric_limits<float>::quiet_NaN()},
      {"infinite distance", square, -std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BandRecordingRasterizer rasterizer;
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas inside them would split the macro's argument.
    EXPECT_FALSE((OffsetBandTracer{c.ring, c.distance, rasterizer, 1}.trace()));
    EXPECT_TRUE(rasterizer.draws.empty());
  }
}

TEST(OffsetBandTracerTest, EachPairOfNeighbouringPointsGivesOneClosedQuadrilateralInIndexOrder) {
  const PolygonPart<MapPoint> square = band_square(5000, 7000, 200);
  struct Case {
    float distance;
    int value;
    // What the rasterizer should receive. It takes an unsigned value, so -1 arrives as 0xFFFFFFFF,
    // by conversion modulo 2^32.
    uint32_t drawn_value;
  };
  // Negative distances go to the offset unchanged; the value is taken as is.
  const Case cases[] = {{10.0f, 1, 1}, {-10.0f, 0, 0}, {3.5f, 7, 7}, {-25.0f, 1, 1}, {40.0f, -1, 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    PolygonPart<MapPoint> source;
    PolygonPart<MapPoint> offset;
    // Makes the same offset the tracer is expected to use. Both lists are taken from this call,
    // and the source list, not square itself, is what the quadrilaterals are compared with.
    ASSERT_TRUE(offset_polygon(square, &source, c.distance, offset));
    ASSERT_EQ(source.points.size(), offset.points.size());
    // Guards the code below: with no points size() - 1 would wrap around, and with one point there
    // would be no last draw to look at.
    ASSERT_GE(source.points.size(), 2u);

    BandRecordingRasterizer rasterizer;
    ASSERT_TRUE((OffsetBandTracer{square, c.distance, rasterizer, c.value}.trace()));
    const auto expected = band_expected_quads(source.points, offset.points, source.points.size());
    // An ASSERT, because the loop indexes expected by the number of draws.
    ASSERT_EQ(rasterizer.draws.size(), source.points.size() - 1);
    for (size_t i = 0; i < rasterizer.draws.size(); ++i) {
      SCOPED_TRACE(i);
      const BandDraw& draw = rasterizer.draws[i];
      EXPECT_EQ(draw.points, expected[i]);
      EXPECT_EQ(draw.points.front(), draw.points.back());
      EXPECT_EQ(draw.value, c.drawn_value);
      EXPECT_EQ(draw.outline, nullptr);
      EXPECT_EQ(draw.outline_width, 0);
    }
    // No quadrilateral joins the last point back to the first.
    EXPECT_EQ(rasterizer.draws.back().points[1], source.points.back());
  }
}

TEST(OffsetBandTracerTest, TheShorterListBoundsTheQuadrilaterals) {
  const std::vector<MapPoint> points = {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}};
  // The same points moved by 10 in y, so quadrilateral 0 is (10, 10), (20, 10), (20, 20), (10,
  // 20), (10, 10), and a wrong index on either side changes a corner.
  const std::vector<MapPoint> moved = {{10, 20}, {20, 20}, {30, 20}, {40, 20}, {50, 20}};
  struct Case {
    size_t source;
    size_t offset;
    size_t quads;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 1}, {5, 5, 4}, {5, 3, 2}, {3, 5, 2}, {5, 0, 0}, {0, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source << " source points, " << c.offset << " offset points");
    // Built to their exact size, so a read past either end is caught.
    const std::vector<MapPoint> source(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(c.source));
    const std::vector<MapPoint> offset(moved.begin(), moved.begin() + static_cast<std::ptrdiff_t>(c.offset));
    BandRecordingRasterizer rasterizer;
    draw_offset_band_quads(source, offset, rasterizer, 3);
    ASSERT_EQ(rasterizer.draws.size(), c.quads);
    // One more pair of points than quadrilaterals. The full lists are used here, which is within
    // bounds because quads is at most 4 and they hold five points.
    const auto expected = band_expected_quads(points, moved, c.quads + 1);
    for (size_t i = 0; i < c.quads; ++i) EXPECT_EQ(rasterizer.draws[i].points, expected[i]);
  }
}

TEST(OffsetBandTracerTest, APaintedBandLiesBetweenTheRingAndItsOffsetOnTheSideOfTheSign) {
  // A multiple of 256, the tile width, so the ring's west side runs along a tile border and the
  // probes 10 pixels to either side of it fall in different tiles.
  constexpr uint32_t kBandWest = 536870912;
  constexpr uint32_t kBandNorth = 357913941;
  constexpr uint32_t kBandSide = 400;
  constexpr float kBandWidth = 20.0f;
  const PolygonPart<MapPoint> square = band_square(kBandWest, kBandNorth, kBandSide);
  const uint32_t middle_y = kBandNorth + kBandSide / 2;
  const uint32_t middle_x = kBandWest + kBandSide / 2;
  struct Probe {
    const char* where;
    MapPoint point;
    uint32_t outward;  // painted by the band at +kBandWidth
    uint32_t inward;   // painted by the band at -kBandWidth
  };
  // Probes 10 pixels from a side sit in the middle of the 20 pixel band, and those 30 pixels away
  // lie 10 past its far edge, so a pixel of rounding does not change an answer.
  const Probe probes[] = {
      {"centre", {middle_x, middle_y}, 0, 0},
      {"just outside the west side", {kBandWest - 10, middle_y}, 1, 0},
      {"just inside the west side", {kBandWest + 10, middle_y}, 0, 1},
      {"just outside the north side", {middle_x, kBandNorth - 10}, 1, 0},
      {"just inside the south side", {middle_x, kBandNorth + kBandSide - 10}, 0, 1},
      {"beyond the band, west", {kBandWest - 30, middle_y}, 0, 0},
      {"beyond the band, inside the east side", {kBandWest + kBandSide - 30, middle_y}, 0, 0},
  };
  for (const float distance : {kBandWidth, -kBandWidth}) {
    SCOPED_TRACE(distance);
    // A new map for each sign, so that paint from the outward band cannot show up in the checks of
    // the inward one.
    auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20));
    {
      // The cache and the rasterizer are local to this block, and the reader is made after it, so
      // the probes start from an empty read cache.
      auto cache = std::make_shared<TileWriteCache>(map, 8);
      const auto rasterizer = make_tile_map_rasterizer(cache, false);
      ASSERT_TRUE((OffsetBandTracer{square, distance, *rasterizer, 1}.trace()));
      rasterizer->end_batch();
      cache->flush();
    }
    TileReadCache reader(8, map);
    for (const Probe& probe : probes) {
      SCOPED_TRACE(probe.where);
      EXPECT_EQ(reader.tile_map_get_pixel(probe.point), distance > 0 ? probe.outward : probe.inward);
    }
  }
}

}  // namespace
}  // namespace veltrin::mapping
