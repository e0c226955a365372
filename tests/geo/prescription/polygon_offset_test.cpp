// Tests of ring offsetting: the square of side 100 moved out and in (edge
// points, arc points around outside corners, the bisector point inside), the
// first point skipped, repeated points where candidates come too close, the
// refused rings and distances, the map's edge, and whole boundaries.
#include "geo/polygon/polygon_offset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geo/geometry/point_geometry.h"
#include "support/named_log_capture.h"

namespace veltrin::mapping {
namespace {

// Moves small rings with known geometry outward and inward and compares the points with positions
// worked out by hand. The offset yields a second ring, the correspondence, that runs index for
// index beside the result and names the source point behind each one; several tests use it to find
// a corner or to spot repeats. The helper steps of filling, filtering, closeness and angles are
// then tested alone, and last the offset of whole boundaries with several parts. Captured log
// records show which path or refusal was taken.
constexpr double kOffsetTestPi = 3.1415926536;

// Builds a closed ring whose last point repeats the first. With y to the south the listed order is
// clockwise on the map, and reversing it still starts and ends at (x, y).
PolygonPart<MapPoint> offset_square(uint32_t x, uint32_t y, uint32_t side, bool clockwise) {
  PolygonPart<MapPoint> part;
  part.points = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
  if (!clockwise) part.points = std::vector<MapPoint>(part.points.rbegin(), part.points.rend());
  return part;
}

// The point along pixels at angle (counter-clockwise from east, y south),
// truncated as the offset does.
MapPoint offset_point_at(MapPoint from, float along, double angle) {
  // The sums are made in double, which holds every 32-bit coordinate exactly, so only the final
  // cast drops a fraction.
  return MapPoint{static_cast<uint32_t>(from.x + along * std::cos(angle)),
                  static_cast<uint32_t>(from.y - along * std::sin(angle))};
}

bool offset_has_message(const std::vector<NamedLogCapture::Record>& records, const std::string& text, int line) {
  for (const auto& record : records) {
    // rfind with position 0 matches only at the start, so text may be a prefix of a message that
    // goes on with varying numbers.
    if (record.message.rfind(text, 0) == 0 && record.line == line) return true;
  }
  return false;
}

TEST(PolygonOffsetTest, OutwardSquareMovesEdgesOutAndRoundsCornersWithSixArcPoints) {
  NamedLogCapture capture("veltrin.mapping.polygon", 6);
  const PolygonPart<MapPoint> square = offset_square(1000, 1000, 100, true);
  PolygonPart<MapPoint> correspondence;
  PolygonPart<MapPoint> offset;
  ASSERT_TRUE(offset_polygon(square, &correspondence, 10.0f, offset));

  // Nine edge points and six arc points per side after the skipped first point.
  ASSERT_EQ(offset.points.size(), 4u * 9 + 3 * 6 + 1);
  ASSERT_EQ(correspondence.points.size(), offset.points.size());
  // The result is closed by repeating its own first point, while its partner is the ring's first
  // corner, which got no arc of its own.
  EXPECT_EQ(offset.points.back(), offset.points.front());
  EXPECT_EQ(correspondence.points.back(), square.points.front());
  // Indices 0 to 8 are the top edge, 9 to 14 the arc at the north-east corner and 15 to 23 the
  // right edge.
  for (uint32_t k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(offset.points[k - 1], (MapPoint{1000 + 10 * k, 990}));           // top edge, north
    EXPECT_EQ(offset.points[9 + 6 + k - 1], (MapPoint{1110, 1000 + 10 * k}));  // right edge, east
    EXPECT_EQ(correspondence.points[k - 1], (MapPoint{1000 + 10 * k, 1000}));
  }
  // The north-east corner: from 90 to 165 degrees turned from the way back
  // west, every 15 degrees, each made from the corner itself.
  const MapPoint corner{1100, 1000};
  // The direction from the corner back to the point before it is due west, pi. Turning 90 to 165
  // degrees from there gives angles from 90 down to 15 degrees, from north towards east.
  const double back_west = std::atan2(0.0, -10.0);
  // This float lies just above half of pi, so the first angle falls just below 90 degrees and x
  // truncates to 1100 instead of 1099.
  float fill = 1.5707964f;
  for (size_t k = 0; k < 6; ++k, fill += 0.2617994f) {
    SCOPED_TRACE(k);
    double angle = back_west - fill;
    if (angle < 0) angle += 6.2831853072;
    EXPECT_EQ(offset.points[9 + k], offset_point_at(corner, 10.0f, angle));
    EXPECT_EQ(correspondence.points[9 + k], corner);
  }
  EXPECT_EQ(offset.points[9], (MapPoint{1100, 990}));
  const auto records = capture.take_records();
  EXPECT_TRUE(offset_has_message(records, "  Polygon: WARNING, did not process this point", 254));
  // The logged 55 is the 36 edge points, 18 arc points and one closing point counted above.
  EXPECT_TRUE(offset_has_message(records, "Points in polygons.  Count orig=5, fill=44, filtered=41, offset=55", 275));
}

TEST(PolygonOffsetTest, InwardSquareGetsOneBisectorPointPerCorner) {
  const PolygonPart<MapPoint> square = offset_square(1000, 1000, 100, true);
  PolygonPart<MapPoint> correspondence;
  PolygonPart<MapPoint> offset;
  ASSERT_TRUE(offset_polygon(square, &correspondence, -10.0f, offset));
  // Nine points on each of four sides, one point at each of the three corners that are not
  // skipped, and the closing point make 40.
  ASSERT_EQ(offset.points.size(), 4u * 9 + 3 + 1);
  ASSERT_EQ(correspondence.points.size(), offset.points.size());
  for (uint32_t k = 1; k <= 9; ++k) EXPECT_EQ(offset.points[k - 1], (MapPoint{1000 + 10 * k, 1010}));
  // min(3 d, d / sin 45 degrees) along the bisector into the square.
  const float along = std::min(30.0f, static_cast<float>(10.0 / std::sin(kOffsetTestPi / 4)));
  EXPECT_NEAR(along, 14.1421f, 1e-4f);
  // 225 degrees counter-clockwise from east is south-west, into the square: 14.14 along it is 10
  // pixels west and 10 south.
  const MapPoint expected = offset_point_at({1100, 1000}, along, kOffsetTestPi * 5 / 4);
  EXPECT_EQ(offset.points[9], expected);
  // Truncation may take a value a hair under 1090 down to 1089, hence the tolerance of one pixel.
  EXPECT_NEAR(expected.x, 1090.0, 1.0);
  EXPECT_NEAR(expected.y, 1010.0, 1.0);
  EXPECT_EQ(correspondence.points[9], (MapPoint{1100, 1000}));
}

// The sign is relative to the ring's inside, not to its direction. A ring moved outward would have
// points at 990 or 1110, far outside the limits used here. Passing null shows that the
// correspondence is optional.
TEST(PolygonOffsetTest, ACounterClockwiseRingMovesTheSameWayForTheSameSign) {
  PolygonPart<MapPoint> clockwise_offset;
  PolygonPart<MapPoint> counter_offset;
  ASSERT_TRUE(offset_polygon(offset_square(1000, 1000, 100, true), nullptr, -10.0f, clockwise_offset));
  ASSERT_TRUE(offset_polygon(offset_square(1000, 1000, 100, false), nullptr, -10.0f, counter_offset));
  for (const auto* ring : {&clockwise_offset, &counter_offset}) {
    for (const MapPoint point : ring->points) {
      EXPECT_TRUE(point.x >= 1009 && point.x <= 1091 && point.y >= 1009 && point.y <= 1091)
          << point.x << "," << point.y;
    }
  }
}

TEST(PolygonOffsetTest, ADenseRingPlacesBisectorPointsAtTheDistanceItself) {
  // A corner of 135 degrees inside: the bisector point lies d / sin 67.5
  // degrees in while the filtered ring is short, and d itself from 100
  // filtered points on.
  struct Case {
    uint32_t scale;
    float along;
  };
  // The ring is about 57 times the scale long. At a spacing of 100 that makes some 57 filtered
  // points for scale 100 and some 571 for scale 1000, on either side of the limit of 100. The
  // expected distances are 108.2 and 100, further apart than the tolerance of 1.5.
  const Case cases[] = {{100, static_cast<float>(100.0 / std::sin(kOffsetTestPi * 3 / 8))}, {1000, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const uint32_t s = c.scale;
    PolygonPart<MapPoint> ring;
    ring.points = {{100000, 100000},
                   {100000 + 10 * s, 100000},
                   {100000 + 15 * s, 100000 + 5 * s},
                   {100000 + 15 * s, 100000 + 15 * s},
                   {100000, 100000 + 15 * s},
                   {100000, 100000}};
    PolygonPart<MapPoint> correspondence;
    PolygonPart<MapPoint> offset;
    ASSERT_TRUE(offset_polygon(ring, &correspondence, -100.0f, offset));
    const MapPoint corner = ring.points[1];
    // The corner is looked up in the correspondence because its index in the offset ring depends
    // on how many edge points come before it.
    const auto at = std::find(correspondence.points.begin(), correspondence.points.end(), corner);
    ASSERT_NE(at, correspondence.points.end());
    const MapPoint placed = offset.points[static_cast<size_t>(at - correspondence.points.begin())];
    EXPECT_NEAR(distance_to(corner, placed), c.along, 1.5f);
    EXPECT_LT(placed.x, corner.x);
    // Greater y is further south, so together with the smaller x the point lies inside the ring.
    EXPECT_GT(placed.y, corner.y);
  }
}

TEST(PolygonOffsetTest, ARejectedCandidateRepeatsTheLastPointAndKeepsTheSourcePoint) {
  // A square with a corridor 12 pixels wide: inside it every candidate 10
  // pixels in lies 2 pixels from the far side.
  PolygonPart<MapPoint> ring;
  ring.points = {{1000, 1000}, {1100, 1000}, {1100, 1040}, {1200, 1040}, {1200, 1052},
                 {1100, 1052}, {1100, 1100}, {1000, 1100}, {1000, 1000}};
  NamedLogCapture capture("veltrin.mapping.polygon", 6);
  PolygonPart<MapPoint> correspondence;
  PolygonPart<MapPoint> offset;
  ASSERT_TRUE(offset_polygon(ring, &correspondence, -10.0f, offset));
  ASSERT_EQ(correspondence.points.size(), offset.points.size());
  size_t corridor_repeats = 0;
  // Starts at 1 to have a predecessor and stops before the closing point, which repeats the first
  // point and not a rejected one.
  for (size_t k = 1; k + 1 < offset.points.size(); ++k) {
    if (offset.points[k] != offset.points[k - 1]) continue;
    // The offset point stands still while its source point moves on, which keeps both rings the
    // same length.
    EXPECT_NE(correspondence.points[k], correspondence.points[k - 1]);
    // Only the corridor lies east of 1100. Its sides are at 1040 and 1052, so a point moved in
    // from the upper side lands on 1050, 2 pixels from the lower one and closer than the 10
    // allowed.
    if (correspondence.points[k].x > 1100u) ++corridor_repeats;
  }
  EXPECT_GT(corridor_repeats, 5u);
  EXPECT_TRUE(offset_has_message(capture.take_records(), "  Polygon: adding points, orig:(", 245));
}

TEST(PolygonOffsetTest, RefusedRingsAndDistancesAnswerFalseWithTheirFatalLine) {
  PolygonPart<MapPoint> three;
  three.points = {{0, 0}, {10, 0}, {0, 10}};
  // Four points, one more than the ring above, so this ring passes the first count check and is
  // refused only after filtering.
  PolygonPart<MapPoint> thin;  // too short for the distance: one point survives the filter
  thin.points = {{500, 500}, {501, 500}, {501, 501}, {500, 500}};
  const PolygonPart<MapPoint> square = offset_square(1000, 1000, 100, true);
  struct Case {
    const char* name;
    const PolygonPart<MapPoint>* ring;
    float distance;
    const char* message;
    int line;
  };
  const float infinity = std::numeric_limits<float>::infinity();
  // The tiny distance is finite and not zero, so it passes the distance check, but a ring 400
  // pixels long would need about 4e32 points at that spacing.
  const Case cases[] = {
      {"three points", &three, 10.0f, "Polygon: not enough points to offset from", 112},
      {"filtered to one point", &thin, 10.0f, "Polygon: not enough points left in filtered polygon", 124},
      {"zero", &square, 0.0f, "Polygon: offset distance must be a non-zero number", 106},
      {"NaN", &square, std::numeric_limits<float>::quiet_NaN(), "Polygon: offset distance must be a non-zero number",
       106},
      {"infinite", &square, infinity, "Polygon: offset distance must be a non-zero number", 106},
      {"minus infinite", &square, -infinity, "Polygon: offset distance must be a non-zero number", 106},
      {"tiny", &square, 1e-30f, "Polygon: too many points to offset", 118},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NamedLogCapture capture("veltrin.mapping.polygon", 1);
    PolygonPart<MapPoint> offset;
    // A leftover point shows that a refusal also empties the destination.
    offset.points = {{1, 2}};
    PolygonPart<MapPoint> source = *c.ring;
    // Kind and flags differ from a plain exterior ring, to show that they are copied even when the
    // offset is refused.
    source.kind = kInteriorRing;
    source.flags = 7;
    EXPECT_FALSE(offset_polygon(source, nullptr, c.distance, offset));
    EXPECT_TRUE(offset.points.empty());
    EXPECT_EQ(offset.kind, kInteriorRing);
    EXPECT_EQ(offset.flags, 7);
    const auto records = capture.take_records();
    // Each refusal stops at its first failed check, so exactly one record is logged.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, c.message);
    EXPECT_EQ(records[0].source, "../src/Polygon");
    EXPECT_EQ(records[0].line, c.line);
  }
}

TEST(PolygonOffsetTest, CandidatesBeyondTheMapEdgeClampToIt) {
  PolygonPart<MapPoint> offset;
  // The edges at 3 would move to -7, which an unsigned coordinate cannot hold, so they stop at 0.
  ASSERT_TRUE(offset_polygon(offset_square(3, 3, 100, true), nullptr, 10.0f, offset));
  bool clamped = false;
  for (const MapPoint point : offset.points) clamped = clamped || point.x == 0 || point.y == 0;
  EXPECT_TRUE(clamped);
  // The far edges lie at UINT32_MAX - 3 and would move 7 past the largest coordinate.
  ASSERT_TRUE(offset_polygon(offset_square(UINT32_MAX - 103, UINT32_MAX - 103, 100, true), nullptr, 10.0f, offset));
  bool at_far_edge = false;
  for (const MapPoint point : offset.points) at_far_edge = at_far_edge || point.x == UINT32_MAX;
  EXPECT_TRUE(at_far_edge);
}

TEST(PolygonOffsetTest, FillAndFilterPlacePointsAlongEachSide) {
  std::vector<MapPoint> filled;
  // The step is the size of the distance, whatever its sign. Along 25 pixels it gives 10 and 20
  // and then the corner; along 20 pixels the second step lands on the corner, which is not added
  // twice.
  ASSERT_TRUE(fill_ring({{0, 0}, {25, 0}, {25, 20}}, -10.0f, filled));
  EXPECT_EQ(filled, (std::vector<MapPoint>{{0, 0}, {10, 0}, {20, 0}, {25, 0}, {25, 10}, {25, 20}}));
  // A zero step would never advance along the side, so it is refused.
  EXPECT_FALSE(fill_ring({{0, 0}, {25, 0}}, 0.0f, filled));

  std::vector<MapPoint> filtered;
  // Distance is measured from the last point kept: (1, 0) is 1 away and dropped, (2, 0) is 2 away
  // and kept, both points at (3, 0) are 1 from that and dropped, and (9, 0) is kept.
  filter_ring({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {9, 0}}, -1.5f, filtered);
  EXPECT_EQ(filtered, (std::vector<MapPoint>{{0, 0}, {2, 0}, {9, 0}}));
  // An empty ring clears the three points left from the call before.
  filter_ring({}, 1.0f, filtered);
  EXPECT_TRUE(filtered.empty());
}

TEST(PolygonOffsetTest, TheClosePointTestSkipsTheCurrentPointAndItsPredecessor) {
  // The points are 100 apart and the distance is 10, so a candidate can be close to one of them at
  // most and each case tests a single point.
  const std::vector<MapPoint> ring{{0, 0}, {100, 0}, {200, 0}, {300, 0}};
  struct Case {
    MapPoint candidate;
    size_t index;
    bool close;
  };
  const Case cases[] = {
      {{100, 5}, 2, false},   // near ring[1], the predecessor
      {{200, 5}, 2, false},   // near ring[2], the point itself
      {{0, 5}, 2, true},      // near ring[0]
      {{300, 5}, 2, true},    // near ring[3]
      {{300, 10}, 2, false},  // exactly the distance away is not closer
      {{0, 5}, 4, false},     // index beyond the ring
      {{300, 5}, 0, true},    // index 0 tests every later point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.candidate.x << "," << c.candidate.y << " at " << c.index);
    EXPECT_EQ(is_close_point(ring, c.candidate, 10.0f, c.index), c.close);
  }
}

TEST(PolygonOffsetTest, AnglesNormaliseIntoOneTurnWithoutLoopingForEver) {
  const double turn = 6.2831853072;
  struct Case {
    double angle;
    double expected;
  };
  // Both ends of the range are allowed: a full turn stays a full turn and is not brought to 0. The
  // angle -7 needs two turns added, giving about 5.57.
  const Case cases[] = {{1.0, 1.0}, {-1.0, turn - 1.0}, {7.0, 7.0 - turn}, {-7.0, -7.0 + 2 * turn}, {turn, turn}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(normalize_angle(c.angle), c.expected) << c.angle;
  // At 1e300 taking away one turn leaves a double unchanged, so repeated subtraction would never
  // end. Only the range is checked, since the exact angle has no meaning at that size.
  const double huge = normalize_angle(1e300);
  EXPECT_TRUE(huge >= 0.0 && huge <= turn) << huge;
  // Infinity and NaN have no equivalent within a turn and come back as infinity and NaN.
  EXPECT_TRUE(std::isinf(normalize_angle(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(normalize_angle(std::numeric_limits<double>::quiet_NaN())));
}

TEST(PolygonOffsetTest, BoundaryOffsetsChosenPartsAndDropsThoseThatFail) {
  MultipartPolygon<MapPoint> source;
  source.value = 9;
  source.style.outlined = 1;
  source.style.outline_width = 44;
  source.parts.push_back(offset_square(1000, 1000, 100, true));
  PolygonPart<MapPoint> hole = offset_square(1040, 1040, 20, false);
  hole.kind = kInteriorRing;
  source.parts.push_back(hole);
  PolygonPart<MapPoint> other = offset_square(5000, 5000, 10, true);
  // Neither exterior nor interior, so this part is in no expected result, whichever kinds are
  // chosen.
  other.kind = 5;
  source.parts.push_back(other);
  PolygonPart<MapPoint> failing;  // three points cannot be offset
  failing.points = {{0, 0}, {10, 0}, {0, 10}};
  source.parts.push_back(failing);

  struct Case {
    const char* name;
    float hole_distance;
    float exterior_distance;
    // With keep set, exteriors whose distance is tiny are copied unchanged; otherwise they are
    // left out.
    bool keep;
    bool exteriors;
    bool holes;
    std::vector<int32_t> kinds;
    bool exterior_copied;
  };
  // In the second case the three-point part survives as the last exterior, because copying it
  // needs no offset. In the first it goes through the offset, fails and is dropped.
  const Case cases[] = {
      {"both offset, the failing part dropped", 2.0f, 10.0f, false, true, true, {kExteriorRing, kInteriorRing}, false},
      {"tiny exteriors kept as they are",
       2.0f,
       0.05f,
       true,
       true,
       true,
       {kExteriorRing, kInteriorRing, kExteriorRing},
       true},
      {"tiny exteriors left out", 2.0f, 0.05f, false, true, true, {kInteriorRing}, false},
      {"holes only", 2.0f, 10.0f, false, false, true, {kInteriorRing}, false},
      {"nothing chosen", 2.0f, 10.0f, true, false, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MultipartPolygon<MapPoint> destination;
    // The destination starts with a part of kind 5, so the kinds compared below also show that old
    // parts are removed.
    destination.parts.push_back(other);
    // The answer is true in every case, even when a part fails or nothing is chosen, so callers
    // must look at the parts to learn what was produced.
    EXPECT_TRUE(
        offset_boundary(source, destination, c.hole_distance, c.exterior_distance, c.keep, c.exteriors, c.holes));
    EXPECT_EQ(destination.value, 9u);
    EXPECT_EQ(destination.style, source.style);
    std::vector<int32_t> kinds;
    for (const auto& part : destination.parts) kinds.push_back(part.kind);
    EXPECT_EQ(kinds, c.kinds);
    if (c.exterior_copied) {
      EXPECT_EQ(destination.parts[0].points, source.parts[0].points);
    }
  }
}

}  // namespace
}  // namespace veltrin::mapping
