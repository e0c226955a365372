// Tests of rings that cross themselves: which rings cross, the loops a
// bow tie, a closing overshoot and a long densified ring are cut into (their
// winding by kind, their area), and simple rings left exactly as they were.
#include "geo/polygon/ring_crossings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "geo/polygon/ring_orientation.h"

namespace veltrin::mapping {
namespace {

// Left lobe (0,0), (240,120), (0,300) and right lobe (240,120), (400,200),
// (400,0): twice their areas are 72000 and 32000, wound opposite ways.
std::vector<MapPoint> bow_tie(uint32_t x = 1000, uint32_t y = 1000) {
  // The first side follows y = x / 2 and the third y = 300 - 0.75x, so they meet at x = 240, y =
  // 120 from the given corner.
  return {{x, y}, {x + 400, y + 200}, {x + 400, y}, {x, y + 300}, {x, y}};
}

// Goes right, then down. As y grows south, this is clockwise on the ground and gives a positive
// area sum, the winding of an exterior.
std::vector<MapPoint> square(uint32_t x, uint32_t y, uint32_t side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

// Every side of ring cut into steps pieces.
std::vector<MapPoint> densified(const std::vector<MapPoint>& ring, int steps) {
  std::vector<MapPoint> out;
  // Each side adds its start but not its end, which the next side adds, so corners are not doubled
  // here. The ring must be closed and not empty.
  for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
    for (int s = 0; s < steps; ++s) {
      const auto along = [&](uint32_t a, uint32_t b) {
        // The signed 64-bit difference lets a side run backwards: from 1400 to 1000 in 50 steps,
        // step 1 is 1400 - 8 = 1392. Multiplying before dividing keeps short sides moving; 400
        // units in 500 steps still repeat some points, as 400 * 1 / 500 is 0.
        return static_cast<uint32_t>(a + (static_cast<int64_t>(b) - a) * s / steps);
      };
      out.push_back({along(ring[k].x, ring[k + 1].x), along(ring[k].y, ring[k + 1].y)});
    }
  }
  out.push_back(ring.front());
  return out;
}

std::vector<int64_t> sorted_areas(const std::vector<PolygonPart<MapPoint>>& loops) {
  std::vector<int64_t> areas;
  // The sums are twice the areas. Dropping the sign and sorting makes the result independent of
  // winding and of the order of the loops.
  for (const auto& loop : loops) areas.push_back(std::llabs(ring_signed_area_sum(loop.points)));
  std::sort(areas.begin(), areas.end());
  return areas;
}

TEST(RingCrossingsTest, WhichRingsCrossThemselves) {
  // Leaves 500 units below the largest uint32_t, enough for the bow tie's 400 by 300 without
  // wrapping round.
  const uint32_t far = 4294967295u - 500;
  struct Case {
    const char* name;
    std::vector<MapPoint> ring;
    bool crosses;
  };
  // Touching counts as crossing, be it a corner on another side or a side running back over its
  // neighbour. Repeated points and the shared ends of neighbouring sides do not count.
  const Case cases[] = {
      {"a square", square(10, 10, 100), false},
      {"a square with repeated points, not closed",
       {{10, 10}, {10, 10}, {110, 10}, {110, 110}, {110, 110}, {10, 110}},
       false},
      {"a bow tie", bow_tie(), true},
      {"a bow tie at the grid's far end", bow_tie(far, far), true},
      {"a corner touching another side", {{0, 0}, {100, 0}, {50, 50}, {100, 100}, {0, 100}, {50, 0}, {0, 0}}, true},
      {"a closing overshoot past the start", {{0, 10}, {100, 10}, {100, 100}, {0, 100}, {10, 0}, {0, 10}}, true},
      {"a triangle", {{0, 0}, {10, 0}, {0, 10}, {0, 0}}, false},
      {"a spike back along its own side touches it", {{0, 0}, {100, 0}, {50, 0}, {50, 50}, {0, 0}}, true},
      {"empty", {}, false},
      {"a long densified square", densified(square(5000, 5000, 3000), 500), false},
      {"a long densified bow tie", densified(bow_tie(), 500), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ring_crosses_itself(c.ring), c.crosses);
  }
}

TEST(RingCrossingsTest, ABowTieIsCutIntoItsTwoLobesWoundAsItsKindAsks) {
  struct Case {
    const char* name;
    int32_t kind;
    std::vector<MapPoint> ring;
  };
  // Reversing the points swaps the winding of both lobes, yet the loops must come out the same,
  // since their winding follows the kind and not the input.
  std::vector<MapPoint> reversed = bow_tie();
  std::reverse(reversed.begin(), reversed.end());
  const Case cases[] = {
      {"exterior", kExteriorRing, bow_tie()},
      {"exterior, the other way round", kExteriorRing, reversed},
      {"hole", kInteriorRing, bow_tie()},
      {"exterior, densified", kExteriorRing, densified(bow_tie(), 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags value 7 is there to show that each loop inherits the flags of the ring it was cut
    // from.
    const PolygonPart<MapPoint> ring{c.kind, 7, c.ring};
    const std::vector<PolygonPart<MapPoint>> loops = split_ring_at_crossings(ring);
    ASSERT_EQ(loops.size(), 2u);
    for (const auto& loop : loops) {
      EXPECT_EQ(loop.kind, c.kind);
      EXPECT_EQ(loop.flags, 7);
      // Three corners and the repeated first point make the smallest closed ring that has an area.
      ASSERT_GE(loop.points.size(), 4u);
      EXPECT_EQ(loop.points.front(), loop.points.back()) << "closed";
      // The lobes wind opposite ways in the input, so one of them has to be turned round whichever
      // kind is asked for.
      EXPECT_EQ(orientation(loop.points), c.kind == kExteriorRing ? kRingClockwise : kRingCounterClockwise);
      EXPECT_FALSE(ring_crosses_itself(loop.points));
      // The crossing at (240, 120) is shifted by the bow tie's start of (1000, 1000). In the
      // densified ring it is a vertex of both sides: step 30 of the first and step 20 of the
      // third.
      EXPECT_NE(std::find(loop.points.begin(), loop.points.end(), MapPoint{1240, 1120}), loop.points.end())
          << "both lobes meet at the crossing";
    }
    EXPECT_EQ(sorted_areas(loops), (std::vector<int64_t>{32000, 72000}));
  }
}

TEST(RingCrossingsTest, AClosingOvershootLeavesTheFieldAndItsSmallCorner) {
  // The drive passes its start: the last side crosses the first near (0, 10).
  const PolygonPart<MapPoint> ring{kExteriorRing, 0, {{0, 10}, {100, 10}, {100, 100}, {0, 100}, {10, 0}, {0, 10}}};
  const std::vector<PolygonPart<MapPoint>> loops = split_ring_at_crossings(ring);
  ASSERT_EQ(loops.size(), 2u);
  const std::vector<int64_t> areas = sorted_areas(loops);
  // The side from (0, 100) to (10, 0) meets y = 10 at x = 9. The corner (9, 10), (10, 0), (0, 10)
  // has a doubled area of 90.
  EXPECT_LT(areas[0], 200) << "the corner beyond the start";
  // The field is a trapezoid with sides 91 and 100 and height 90, so its doubled area is 17190,
  // above the bound of 16000.
  EXPECT_GT(areas[1], 2 * 8000) << "the field";
}

TEST(RingCrossingsTest, RingsThatDoNotCrossAreLeftAsTheyAre) {
  // Nothing is normalised on a ring without a crossing: the open one stays open, and the clockwise
  // ones stay clockwise although they are passed as holes.
  const std::vector<std::vector<MapPoint>> rings = {
      square(10, 10, 100),
      {{10, 10}, {110, 10}, {110, 110}, {10, 110}},  // not closed
      {{10, 110}, {110, 110}, {110, 10}, {10, 10}, {10, 110}},
      {{0, 0}, {50, 0}, {0, 0}},  // too few points to offset, kept for the offset to refuse
  };
  for (const auto& points : rings) {
    const PolygonPart<MapPoint> ring{kInteriorRing, 3, points};
    const std::vector<PolygonPart<MapPoint>> loops = split_ring_at_crossings(ring);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].points, points);
    EXPECT_EQ(loops[0].kind, kInteriorRing);
  }
}

TEST(RingCrossingsTest, ARingCrossingItselfBeyondAnyFieldIsLeftWhole) {
  // A star of 401 points, each side crossing nearly every other.
  constexpr int kPoints = 401;
  // Stepping 200 of 401 points goes almost half way round each time. As 200 and 401 share no
  // factor, all points are visited before k = 401 returns to the first and closes the ring.
  constexpr double kPi = 3.14159265358979;
  std::vector<MapPoint> star;
  for (int k = 0; k <= kPoints; ++k) {
    const double angle = 2 * kPi * ((k * 200) % kPoints) / kPoints;
    star.push_back({static_cast<uint32_t>(100000 + 50000 * std::cos(angle)),
                    static_cast<uint32_t>(100000 + 50000 * std::sin(angle))});
  }
  // The ring is still reported as crossing, so a single loop from the split does not prove that a
  // ring is simple.
  EXPECT_TRUE(ring_crosses_itself(star));
  const std::vector<PolygonPart<MapPoint>> loops = split_ring_at_crossings({kExteriorRing, 0, star});
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].points, star);
}

TEST(RingCrossingsTest, APolygonKeepsItsSimpleRingsBesideTheLoops) {
  MultipartPolygon<MapPoint> polygon;
  polygon.value = 9;
  polygon.parts.push_back({kExteriorRing, 0, bow_tie()});
  // This hole lies inside the left lobe and crosses nothing, so it must come through unchanged,
  // here after the two loops.
  polygon.parts.push_back({kInteriorRing, 0, square(1010, 1100, 20)});
  EXPECT_TRUE(split_crossing_rings(polygon));
  ASSERT_EQ(polygon.parts.size(), 3u);
  EXPECT_EQ(polygon.value, 9u);
  EXPECT_EQ(polygon.parts[2].kind, kInteriorRing);
  EXPECT_EQ(polygon.parts[2].points, square(1010, 1100, 20));

  MultipartPolygon<MapPoint> simple;
  simple.parts.push_back({kExteriorRing, 0, square(0, 0, 50)});
  // The return value tells whether a ring was cut; a polygon of simple rings gives false and keeps
  // its parts.
  EXPECT_FALSE(split_crossing_rings(simple));
  EXPECT_EQ(simple.parts.size(), 1u);
}

TEST(RingCrossingsTest, ACrossingRingReadAsAHoleIsAnExteriorUnlessAnotherExteriorHoldsIt) {
  // Lobes of one area winding both ways leave the ring's kind to chance.
  struct Case {
    const char* what;
    bool beside_exterior;
    int32_t loop_kind;
  };
  for (const Case& c : {Case{"alone", false, kExteriorRing}, Case{"inside an exterior", true, kInteriorRing}}) {
    SCOPED_TRACE(c.what);
    MultipartPolygon<MapPoint> polygon;
    // The square from 0 to 5000 surrounds the whole bow tie, which spans 1000 to 1400, so its
    // loops remain holes.
    if (c.beside_exterior) polygon.parts.push_back({kExteriorRing, 0, square(0, 0, 5000)});
    polygon.parts.push_back({kInteriorRing, 0, bow_tie()});
    EXPECT_TRUE(split_crossing_rings(polygon));
    int loops = 0;
    for (const auto& part : polygon.parts) {
      if (c.beside_exterior && part.points == square(0, 0, 5000)) continue;
      ++loops;
      EXPECT_EQ(part.kind, c.loop_kind);
      // The winding has to follow the kind finally chosen, not the one passed in: positive sums
      // for exteriors, negative ones for holes.
      EXPECT_EQ(ring_signed_area_sum(part.points) > 0, c.loop_kind != kInteriorRing);
    }
    // Without this count, the checks in the loop would also pass if the bow tie had vanished.
    EXPECT_EQ(loops, 2);
  }
}

}  // namespace
}  // namespace veltrin::mapping
