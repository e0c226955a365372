// Tests of the tractor icon's RowLoc points.
#include "mapping/drawing/tractor_planter_icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "mapping/drawing/drawing_fixture.h"

namespace veltrin::mapping {
namespace {

// Feeds seed samples to the icon and checks the five points it gives back. A record whose position
// is the default point is ignored, both before and after a placed one. Otherwise points 0, 1 and 4
// stand on the record's position, while 2 and 3 are the left and right toolbar ends, set out at
// right angles to the heading.
TEST(TractorPlanterIconTest, RecordsWithoutAPositionAreIgnored) {
  TractorPlanterIcon icon;
  SeedSample record = testing::drawing_sample(0.0, 0.0);
  record.position = MapPoint{};
  icon.update(record);
  EXPECT_FALSE(icon.has_position());

  const SeedSample placed = testing::drawing_sample(1.0, 0.0);
  icon.update(placed);
  icon.update(record);
  ASSERT_TRUE(icon.has_position());
  EXPECT_EQ(icon.row_loc_points()[0], placed.position);
}

TEST(TractorPlanterIconTest, ToolbarEndsStandHalfTheWidthAcrossTheHeading) {
  // Half of a toolbar 30 wide, divided by the ground size of a zoom-23 pixel at latitude 41, gives
  // the offset in pixels.
  const double half = 15.0 / ground_resolution(41.0, 23);
  struct Case {
    float heading_deg;
    // Direction of the left end, in pixels (y grows south).
    double left_x;
    double left_y;
  };
  // Heading 0 is north, so left is west and x falls; at 90 left is north and y falls.
  const std::vector<Case> cases = {{0.0f, -1.0, 0.0}, {90.0f, 0.0, -1.0}, {180.0f, 1.0, 0.0}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.heading_deg);
    TractorPlanterIcon icon;
    SeedSample record = testing::drawing_sample(0.0, 0.0);
    record.heading = test.heading_deg;
    icon.update(record);
    const std::array<MapPoint, 5> points = icon.row_loc_points();
    const MapPoint at = record.position;
    EXPECT_EQ(points[0], at);
    EXPECT_EQ(points[1], at);
    EXPECT_EQ(points[4], at);
    // Points are whole pixels, hence the tolerance of one. The subtraction is done in double, so a
    // point below the expected value does not wrap around.
    const auto near = [](uint32_t actual, double expected) { return std::abs(actual - expected) <= 1.0; };
    EXPECT_TRUE(near(points[2].x, at.x + test.left_x * half)) << points[2].x;
    EXPECT_TRUE(near(points[2].y, at.y + test.left_y * half)) << points[2].y;
    EXPECT_TRUE(near(points[3].x, at.x - test.left_x * half)) << points[3].x;
    EXPECT_TRUE(near(points[3].y, at.y - test.left_y * half)) << points[3].y;
  }
}

}  // namespace
}  // namespace veltrin::mapping
