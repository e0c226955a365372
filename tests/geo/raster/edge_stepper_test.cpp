// Tests of the edge walker's set-up and steps: the slope and remainder in
// 1/65536 pixel, the first step half a row down, rounding of exact halves,
// negative slopes, and an edge 65536 pixels wide.
#include "geo/raster/edge_stepper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrin::mapping {
namespace {

struct StepperCase {
  const char* name;
  int64_t x0, y0, x1, y1;
  int64_t sign, height16, step, error_step;
  std::vector<int64_t> xs;  // x after the first steps, one per row from y0
};

EdgeStepper stepper_from(int64_t x, int64_t y) {
  EdgeStepper walker;
  walker.x = x;
  walker.y = y;
  return walker;
}

TEST(EdgeStepperTest, SetUpAndStepsFollowTheFixedPointSlope) {
  const std::vector<StepperCase> cases = {
      // Vertical: x stays.
      {"vertical", 5, 0, 5, 4, 1, 4 * 65536, 0, 0, {5, 5, 5, 5}},
      // x falls 1 per row; the crossing half a row down is 9.5, an exact
      // half, which rounds down.
      {"slope -1", 10, 0, 0, 10, -1, 10 * 65536, -65536, 0, {9, 8, 7}},
      // x grows 1 per row: 0.5 rounds down to 0, then 1.5 to 1.
      {"slope +1", 0, 0, 10, 10, 1, 10 * 65536, 65536, 0, {0, 1, 2}},
      // 1/3 per row: 1/6, 1/2, 5/6 -> 0, 0, 1; the remainder carries.
      {"slope 1/3", 0, 0, 1, 3, 1, 3 * 65536, 21845, 65536, {0, 0, 1}},
      // -2/3 per row from 6: 5.67, 5, 4.33 -> 6, 5, 4.
      {"slope -2/3", 6, 0, 4, 3, -1, 3 * 65536, -43690, 131072, {6, 5, 4}},
      // 65536 pixels in one row (N needs 33 bits): the crossing half a row
      // down is halfway.
      {"dx 65536", 0, 0, 65536, 1, 1, 65536, 65536LL * 65536, 0, {32768}},
      {"dx -65536 over 2", 65536, 7, 0, 9, -1, 2 * 65536, -32768LL * 65536, 0, {49152, 16384}},
  };
  for (const StepperCase& c : cases) {
    SCOPED_TRACE(c.name);
    EdgeStepper walker = stepper_from(c.x0, c.y0);
    walker.set_up(c.x1, c.y1);
    EXPECT_EQ(walker.sign, c.sign);
    EXPECT_EQ(walker.height16, c.height16);
    EXPECT_EQ(walker.step_size, c.step);
    EXPECT_EQ(walker.error_step, c.error_step);
    EXPECT_EQ(walker.x_origin, c.x0);
    EXPECT_EQ(walker.x_end, c.x1);
    EXPECT_EQ(walker.y_end, c.y1);
    std::vector<int64_t> xs;
    walker.step();
    for (std::size_t row = 0; row < c.xs.size(); ++row) {
      xs.push_back(walker.x);
      ++walker.y;
      walker.step();
    }
    EXPECT_EQ(xs, c.xs);
  }
}

TEST(EdgeStepperTest, TheFarRowTakesTheFarCornerExactly) {
  EdgeStepper walker = stepper_from(0, 0);
  walker.set_up(7, 3);
  walker.step();
  for (int row = 0; row < 3; ++row) {
    ++walker.y;
    walker.step();
  }
  EXPECT_EQ(walker.y, 3);
  EXPECT_EQ(walker.x, 7);
}

TEST(EdgeStepperTest, AHorizontalEdgeEndsAtItsFarCorner) {
  EdgeStepper walker = stepper_from(3, 4);
  walker.set_up(20, 4);
  EXPECT_EQ(walker.height16, 0);
  walker.step();
  EXPECT_EQ(walker.x, 20);
  EXPECT_EQ(walker.y, walker.y_end);
}

}  // namespace
}  // namespace veltrin::mapping
