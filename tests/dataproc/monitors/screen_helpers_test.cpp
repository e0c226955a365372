// The small helpers of the screens: angles, axis signs, rectangles, codes.
#include "dataproc/monitors/shared/screen_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Whole turns are added or taken off: -720.5 + 1080 = 359.5. The tiny negative angle is the hard
// case, because adding 360 to it rounds to exactly 360, which lies outside the range and has to
// become 0.
TEST(ScreenHelpers, NormaliseAngleDegreesBringsEveryAngleIntoOneTurn) {
  const struct {
    double angle;
    double expected;
  } cases[] = {
      {-30, 330}, {725, 5}, {359.9, 359.9}, {0, 0}, {360, 0}, {-360, 0}, {-720.5, 359.5}, {1e-20, 1e-20}, {-1e-20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    const double result = normalise_angle_degrees(c.angle);
    EXPECT_DOUBLE_EQ(result, c.expected);
    // EXPECT_DOUBLE_EQ lets a few units in the last place pass, so the half-open range is checked
    // exactly.
    EXPECT_GE(result, 0);
    EXPECT_LT(result, 360);
  }
  EXPECT_TRUE(std::isnan(normalise_angle_degrees(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(normalise_angle_degrees(std::numeric_limits<double>::quiet_NaN())));
}

// The -3 case shows that the code itself is compared and not its magnitude.
TEST(ScreenHelpers, AxisSignIsNegativeForCodeThreeAlone) {
  const struct {
    int code;
    double sign;
  } cases[] = {{3, -1.0}, {0, 1.0}, {2, 1.0}, {4, 1.0}, {-3, 1.0}};
  for (const auto& c : cases) EXPECT_EQ(axis_sign(c.code), c.sign) << c.code;
}

TEST(ScreenHelpers, PointInRectExcludesTheRightAndBottomEdges) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const struct {
    int32_t x, y;
    bool inside;
  } cases[] = {
      {10, 20, true},   // top left corner
      {39, 59, true},   // last pixel
      {40, 30, false},  // right edge
      {20, 60, false},  // bottom edge
      {9, 30, false},  {20, 19, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(point_in_rect(c.x, c.y, 10, 20, 30, 40), c.inside) << c.x << "," << c.y;
  }
  // Without width the left and right edges coincide, so even the corner is outside.
  EXPECT_FALSE(point_in_rect(10, 20, 10, 20, 0, 40)) << "no width";
  // The right edge, kMax - 10 + 100, does not fit in int32_t; a sum wrapped to a negative value
  // would put the point outside.
  EXPECT_TRUE(point_in_rect(kMax - 1, kMax - 1, kMax - 10, kMax - 10, 100, 100)) << "edges past the integer range";
}

TEST(ScreenHelpers, IsCode2Or3) {
  for (int v = -1; v <= 5; ++v) EXPECT_EQ(is_code_2_or_3(v), v == 2 || v == 3) << v;
}

}  // namespace
