// Tests of setting elements up by type: the chain's offsets and flags for
// each antenna mounting and steering type, rows on their exit lines, and
// the exit-line ends.
#include <gtest/gtest.h>

#include "planter_model/planter_element.h"
#include "planter_model_test_support.h"

namespace veltrin::planting::planter_model {
namespace {

// Distinct offsets, so each case shows which one an element took.
PlanterModelConfig setup_config(bool gps_on_planter, bool articulated, bool hitch_pivots) {
  PlanterModelConfig config = planter_model_test::towed_planter(4);
  config.gps_on_planter = gps_on_planter ? 1 : 0;
  config.articulated = articulated ? 1 : 0;
  config.hitch_pivots = hitch_pivots ? 1 : 0;
  config.gps_offset = {1.0f, 2.0f, 3.0f};
  config.pivot_offset = {4.0f, 5.0f, 6.0f};
  config.rear_axle_offset = {7.0f, 8.0f, 9.0f};
  config.hitch_offset = {-10.0f, 0.5f, 1.0f};
  config.planter_offset = {-12.0f, 1.0f, 2.0f};
  config.exit1_offset = {-14.0f, 0.0f, 1.0f};
  config.exit2_offset = {-18.0f, 0.0f, 1.5f};
  return config;
}

struct SetupExpected {
  int32_t type;
  bool gps_on_planter;
  bool articulated;
  bool hitch_pivots;
  float x, y, z, arm;
  bool hitch_pivot;
  bool element_articulated;
};

TEST(PlanterElementSetupTest, ChainOffsetsAndFlagsTable) {
  const SetupExpected cases[] = {
      {ELEMENT_GPS_ANTENNA, false, true, true, 0, 0, 0, 0, false, false},
      {ELEMENT_TRACTOR_ORIGIN, false, true, true, -1, -2, -3, -1, false, true},
      {ELEMENT_TRACTOR_ORIGIN, false, false, true, -1, -2, -3, -1, false, false},
      {ELEMENT_TRACTOR_ORIGIN, true, true, true, -4, -5, -6, -4, false, false},
      {ELEMENT_TRACTOR_ORIGIN, true, false, true, 0, 0, 0, 0, false, false},
      {ELEMENT_REAR_SECTION, true, false, true, 10, -0.5f, -1, 10, false, false},
      {ELEMENT_REAR_SECTION, false, true, true, 7, 8, 9, 7, true, false},
      {ELEMENT_REAR_SECTION, false, false, true, 0, 0, 0, 0, false, false},
      {ELEMENT_ARTICULATION_JOINT, true, true, true, -7, -8, -9, -7, false, false},
      {ELEMENT_ARTICULATION_JOINT, false, true, true, 4, 5, 6, 4, false, false},
      {ELEMENT_ARTICULATION_JOINT, false, false, true, 0, 0, 0, 0, false, false},
      {ELEMENT_HITCH, true, false, true, -1, -2, -3, -1, false, false},
      {ELEMENT_HITCH, false, false, true, -10, 0.5f, 1, -10, false, false},
      {ELEMENT_PLANTER, false, false, true, -12, 1, 2, -14, true, false},
      {ELEMENT_PLANTER, false, true, false, -12, 1, 2, -14, false, false},
      {ELEMENT_PLANTER, true, false, true, -13, -1, -1, -15, false, true},
  };
  for (const SetupExpected& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " on planter " << c.gps_on_planter << " articulated "
                                    << c.articulated << " pivots " << c.hitch_pivots);
    PlanterElement element(c.type);
    element.setup(setup_config(c.gps_on_planter, c.articulated, c.hitch_pivots));
    EXPECT_FLOAT_EQ(element.x, c.x);
    EXPECT_FLOAT_EQ(element.y, c.y);
    EXPECT_FLOAT_EQ(element.z, c.z);
    EXPECT_FLOAT_EQ(element.arm, c.arm);
    EXPECT_EQ(element.hitch_pivot, c.hitch_pivot);
    EXPECT_EQ(element.articulated, c.element_articulated);
    EXPECT_FALSE(element.scale_speeds);
    EXPECT_TRUE(element.reserved);
  }
}

TEST(PlanterElementSetupTest, RowsSitOnTheirExitLine) {
  PlanterModelConfig config = setup_config(false, false, true);
  config.row_exit[1] = 2;
  config.row_exit[3] = 2;
  struct Case {
    int index;
    float x, y, z;
  };
  // Laterals -3.75, -1.25, 1.25, 3.75; planter (-12, 1, 2).
  const Case cases[] = {{0, -2.0f, -4.75f, -1.0f}, {1, -6.0f, -2.25f, -0.5f}, {3, -6.0f, 2.75f, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    PlanterElement row(ELEMENT_ROW);
    row.index = c.index;
    row.setup(config);
    EXPECT_FLOAT_EQ(row.x, c.x);
    EXPECT_FLOAT_EQ(row.y, c.y);
    EXPECT_FLOAT_EQ(row.z, c.z);
    EXPECT_FLOAT_EQ(row.arm, c.x);
    EXPECT_FLOAT_EQ(row.width, 2.5f);
    EXPECT_TRUE(row.scale_speeds);
  }
  // A row beyond the row count stays at the planter.
  PlanterElement beyond(ELEMENT_ROW);
  beyond.index = 4;
  beyond.x = 7.0f;
  beyond.setup(config);
  EXPECT_EQ(beyond.x, 0.0f);
  EXPECT_EQ(beyond.width, 0.0f);
}

TEST(PlanterElementSetupTest, ExitLineEndsTable) {
  PlanterModelConfig config = setup_config(false, false, true);
  config.row_exit[1] = 2;
  config.row_exit[3] = 2;
  PlanterModelConfig one_exit = config;
  one_exit.row_exit[1] = 1;
  one_exit.row_exit[3] = 1;
  struct Case {
    int32_t type;
    const PlanterModelConfig* config;
    float x, y;
  };
  const Case cases[] = {
      {ELEMENT_EXIT1_LEFT, &config, -2.0f, -4.75f},   {ELEMENT_EXIT1_CENTER, &config, -2.0f, 0.0f},
      {ELEMENT_EXIT1_RIGHT, &config, -2.0f, 0.25f},   {ELEMENT_EXIT2_LEFT, &config, -6.0f, -2.25f},
      {ELEMENT_EXIT2_CENTER, &config, -6.0f, 0.0f},   {ELEMENT_EXIT2_RIGHT, &config, -6.0f, 2.75f},
      {ELEMENT_EXIT2_LEFT, &one_exit, -6.0f, 0.0f},   {ELEMENT_EXIT2_RIGHT, &one_exit, -6.0f, 0.0f},
      {ELEMENT_EXIT1_RIGHT, &one_exit, -2.0f, 2.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    PlanterElement exit_line(c.type);
    exit_line.setup(*c.config);
    EXPECT_FLOAT_EQ(exit_line.x, c.x);
    EXPECT_FLOAT_EQ(exit_line.y, c.y);
    EXPECT_FLOAT_EQ(exit_line.z, -2.0f);
    EXPECT_FLOAT_EQ(exit_line.arm, c.x);
  }
}

TEST(PlanterElementSetupTest, TypesOutsideTheTableAreLeftAlone) {
  for (int32_t type : {0, 19}) {
    SCOPED_TRACE(type);
    PlanterElement element(type);
    element.x = 3.0f;
    element.hitch_pivot = true;
    element.setup(setup_config(false, false, true));
    EXPECT_EQ(element.x, 3.0f);
    EXPECT_TRUE(element.hitch_pivot);
    EXPECT_FALSE(element.reserved);
  }
}

}  // namespace
}  // namespace veltrin::planting::planter_model
