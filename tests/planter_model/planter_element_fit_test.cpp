// Tests of fitting group elements to their member rows: span and centre,
// the exit line (or both lines) they sit on, the swath sections' coverage
// shift on two-frame planters, and the drives that span the planter.
#include <gtest/gtest.h>

#include "planter_model/planter_element.h"
#include "planter_model_test_support.h"

namespace veltrin::planting::planter_model {
namespace {

// The expected tables below are worked out from these offsets, so changing one means deriving the
// x or y columns again.
constexpr float kFitPlanterX = -10.0f;
constexpr float kFitPlanterY = 0.5f;

// Eight rows of 30 inches (laterals -8.75 to 8.75 by 2.5); rows 0-3 are section 0
// on exit 1, rows 4-5 section 1 on exit 2, rows 6-7 section 2 on both.
PlanterModelConfig fit_config(uint8_t frames, float exit1_x, float exit2_x, uint8_t coverage_split) {
  PlanterModelConfig config = planter_model_test::towed_planter(8);
  config.frame_count = frames;
  config.coverage_split = coverage_split;
  config.planter_offset = {kFitPlanterX, kFitPlanterY, 1.0f};
  config.exit1_offset = {exit1_x, 0.0f, 2.0f};
  config.exit2_offset = {exit2_x, 0.0f, 3.0f};
  const int8_t sections[8] = {0, 0, 0, 0, 1, 1, 2, 2};
  const uint8_t exits[8] = {1, 1, 1, 1, 2, 2, 1, 2};
  for (int r = 0; r < 8; ++r) {
    config.row_swath_section[r] = sections[r];
    config.product[1].row_section[r] = sections[r];
    config.row_exit[r] = exits[r];
    // Drive sections become 6, 7 and 8. Serial drive 2 is expected to find its rows under 2 + 6 =
    // 8, and numbers below 6 have no rows.
    config.row_drive_section[r] = static_cast<int8_t>(sections[r] + 6);
  }
  return config;
}

// Index and group must be set before setup, which uses them to pick the member rows. Product
// sections use group 1 because the configuration fills in the row sections of product[1].
PlanterElement fit_element(int32_t type, int index, const PlanterModelConfig& config) {
  PlanterElement element(type);
  element.index = index;
  element.group = type == ELEMENT_PRODUCT_SECTION ? 1 : 0;
  element.setup(config);
  return element;
}

// Width runs between the outer row centres, and full width adds one 2.5 row spacing. Section 0
// covers -8.75 to -1.25: width 7.5, centre -5, less 0.5 gives y = -5.5. A group on both exits sits
// halfway: (-12 - 16) / 2 + 10 = -4.
TEST(PlanterElementFitTest, GroupsSpanTheirMemberRowsTable) {
  struct Case {
    const char* name;
    int32_t type;
    int index;
    uint8_t frames;
    float exit1_x, exit2_x;
    uint8_t coverage_split;
    float x, y, z, width, coverage_shift;
  };
  // x, y and z are less the planter offset (-10, 0.5, 1).
  const Case cases[] = {
      {"exit 1 only", ELEMENT_SWATH_SECTION, 0, 1, -12, -16, 50, -2, -5.5f, 1, 7.5f, 0},
      {"exit 2 only", ELEMENT_SWATH_SECTION, 1, 1, -12, -16, 50, -6, 2, 2, 2.5f, 0},
      {"both exits, one frame", ELEMENT_SWATH_SECTION, 2, 1, -12, -16, 0, -4, 7, 1.5f, 2.5f, 0},
      {"under-plant, exit 1 ahead", ELEMENT_SWATH_SECTION, 2, 2, -12, -16, 0, -4, 7, 1, 2.5f, 2},
      {"split 50, exit 1 ahead", ELEMENT_SWATH_SECTION, 2, 2, -12, -16, 50, -4, 7, 1, 2.5f, 0},
      {"over-plant, exit 1 ahead", ELEMENT_SWATH_SECTION, 2, 2, -12, -16, 100, -4, 7, 1, 2.5f, -2},
      {"over-plant, exit 2 ahead", ELEMENT_SWATH_SECTION, 2, 2, -16, -12, 100, -4, 7, 2, 2.5f, -2},
      {"exit 2 ahead, exit 1 rows only", ELEMENT_SWATH_SECTION, 0, 2, -16, -12, 0, -6, -5.5f, 2, 7.5f, 0},
      {"exit 1 ahead, exit 2 rows only", ELEMENT_SWATH_SECTION, 1, 2, -12, -16, 0, -6, 2, 1, 2.5f, 0},
      {"product on both exits", ELEMENT_PRODUCT_SECTION, 2, 2, -12, -16, 0, -4, 7, 1.5f, 2.5f, 0},
      {"serial drive 2", ELEMENT_SERIAL_DRIVE, 2, 2, -12, -16, 0, -4, 7, 1.5f, 2.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanterElement element =
        fit_element(c.type, c.index, fit_config(c.frames, c.exit1_x, c.exit2_x, c.coverage_split));
    EXPECT_FLOAT_EQ(element.x, c.x);
    EXPECT_FLOAT_EQ(element.y, c.y);
    EXPECT_FLOAT_EQ(element.z, c.z);
    EXPECT_FLOAT_EQ(element.width, c.width);
    EXPECT_FLOAT_EQ(element.full_width, c.width + 2.5f);
    EXPECT_FLOAT_EQ(element.coverage_shift, c.coverage_shift);
    EXPECT_FLOAT_EQ(element.arm, c.x);
    EXPECT_FALSE(element.hitch_pivot);
  }
}

// Fits the element once, then points it at section 5, which no row names. The second fit must wipe
// the earlier results and not keep them, including the pivot flag set by hand.
TEST(PlanterElementFitTest, AGroupWithoutMemberRowsIsCleared) {
  PlanterElement element = fit_element(ELEMENT_SWATH_SECTION, 0, fit_config(1, -12, -16, 50));
  ASSERT_NE(element.width, 0.0f);
  element.index = 5;
  element.hitch_pivot = true;
  element.fit_rows(fit_config(1, -12, -16, 50));
  EXPECT_EQ(element.x, 0.0f);
  EXPECT_EQ(element.y, 0.0f);
  EXPECT_EQ(element.z, 0.0f);
  EXPECT_EQ(element.width, 0.0f);
  EXPECT_EQ(element.full_width, 0.0f);
  EXPECT_EQ(element.arm, 0.0f);
  EXPECT_FALSE(element.hitch_pivot);
}

TEST(PlanterElementFitTest, AFluidOrGranularDriveSpansThePlanter) {
  struct Case {
    uint8_t frames;
    float exit1_x, exit2_x;
    float x;
  };
  // One frame puts the drive on exit 1: -12 + 10 = -2. Two frames put it on the rear line,
  // whichever exit that is: -16 + 10 = -6 in both cases.
  const Case cases[] = {{2, -12, -16, -6}, {1, -12, -16, -2}, {2, -16, -12, -6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.frames} << " frames, exit 1 at " << c.exit1_x);
    PlanterModelConfig config = fit_config(c.frames, c.exit1_x, c.exit2_x, 50);
    config.drive_section_kind[3] = 2;
    config.effective_width = 21.0f;
    // No row names drive section 3: its rows do not matter.
    const PlanterElement drive = fit_element(ELEMENT_DRIVE_SECTION, 3, config);
    EXPECT_FLOAT_EQ(drive.x, c.x);
    // The drive is centred on lateral 0 and height 0, so y and z are just the planter offset
    // negated; the exit heights play no part.
    EXPECT_FLOAT_EQ(drive.y, -kFitPlanterY);
    EXPECT_FLOAT_EQ(drive.z, -1.0f);
    EXPECT_FLOAT_EQ(drive.width, 21.0f);
    EXPECT_EQ(drive.full_width, 0.0f);
    EXPECT_EQ(drive.coverage_shift, 0.0f);
  }
}

}  // namespace
}  // namespace veltrin::planting::planter_model
