// Tests of the ring winding: the sign of the area sum on pixel rings (y
// grows south), and rings at the far end of the zoom-23 grid.
#include "geo/polygon/ring_orientation.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrin::mapping {
namespace {

std::vector<MapPoint> orientation_square(uint32_t x, uint32_t y, uint32_t side, bool clockwise) {
  std::vector<MapPoint> ring{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
  if (!clockwise) ring = std::vector<MapPoint>(ring.rbegin(), ring.rend());
  return ring;
}

TEST(RingOrientationTest, TheSignOfTheAreaSumGivesTheWinding) {
  struct Case {
    const char* name;
    std::vector<MapPoint> ring;
    int64_t sum;
    int32_t orientation;
  };
  const Case cases[] = {
      {"clockwise on the ground", orientation_square(10, 20, 10, true), 200, kRingClockwise},
      {"counter-clockwise", orientation_square(10, 20, 10, false), -200, kRingCounterClockwise},
      {"not closed: the closing side is left out", {{0, 0}, {10, 0}, {10, 10}}, 100, kRingClockwise},
      {"collinear", {{0, 0}, {5, 5}, {10, 10}, {0, 0}}, 0, kRingWithoutArea},
      {"one point", {{7, 9}}, 0, kRingWithoutArea},
      {"empty", {}, 0, kRingWithoutArea},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ring_signed_area_sum(c.ring), c.sum);
    EXPECT_EQ(orientation(c.ring), c.orientation);
  }
}

TEST(RingOrientationTest, RingsNearTheEndOfTheZoom23GridKeepTheirSign) {
  // Products near 2^62 each; their differences would overflow a signed sum.
  const uint32_t far = 0x7FFFFF00u;
  const auto clockwise = orientation_square(far, far, 200, true);
  EXPECT_EQ(ring_signed_area_sum(clockwise), 2 * 200 * 200);
  EXPECT_EQ(orientation(clockwise), kRingClockwise);
  EXPECT_EQ(orientation(orientation_square(far, far, 200, false)), kRingCounterClockwise);
  const auto edge = orientation_square(0xFFFFFF00u, 0xFFFFFF00u, 0xFF, true);
  EXPECT_EQ(ring_signed_area_sum(edge), 2 * 0xFF * 0xFF);
}

}  // namespace
}  // namespace veltrin::mapping
