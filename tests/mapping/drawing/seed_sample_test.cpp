// Tests of the seed sample made from a planter location block.
#include "mapping/drawing/seed_sample.h"

#include <gtest/gtest.h>

#include "packets/planter_location_block.h"

namespace veltrin::mapping {
namespace {

// Checks how seed_sample_from_block turns a planter location block and a caller's row width into a
// seed sample. The builder gives three rows, of which 0 and 2 plant, plus a fourth beyond
// row_count that must leave no trace. The tests convert that block as it stands, then with one
// field changed at a time, and finally with row counts outside the arrays, where sample_rows is
// checked on its own too.
PlanterLocationBlock seed_sample_block() {
  PlanterLocationBlock block;
  planter_location_block_init(block);
  block.fix_time_us = 123456789;
  block.gps_time_us = 987654321;
  block.location_reliable = 1;
  block.planter_heading = 87.5f;
  block.heading_element1 = 80.0f;
  block.heading_element4 = 85.0f;
  block.latitude = 41.5;
  block.longitude = -93.6;
  block.elements[0] = BlockPoint{100, 200};  // tractor
  block.elements[1] = BlockPoint{110, 210};  // articulation joint
  block.elements[2] = BlockPoint{120, 220};  // rear section
  block.elements[3] = BlockPoint{130, 230};  // hitch
  block.elements[4] = BlockPoint{300, 400};  // planter
  // The exit lines.
  for (uint32_t i = 0; i < 6; ++i) block.extra_elements[i] = BlockPoint{500 + i, 600 + i};
  block.scale_element1 = 0.0458f;
  block.row_count = 3;
  block.planting = 1;
  block.system_mode = kSwathModeSidedress;
  block.spacing_ratio = 2;
  block.toolbar_distance_ft = 6.5f;
  block.filtered_speed_mph = 5.5f;
  for (int row = 0; row < 3; ++row) {
    block.row_points[row] = BlockPoint{static_cast<uint32_t>(1000 + row), 2000};
    block.row_gap_ft[row] = 2.5f;
    // Rows 0 and 2 are on and row 1 is off, which is what row_on must show.
    block.row_active[row] = row != 1 ? 1 : 0;
  }
  block.row_planting[0] = 1;
  block.row_planting[2] = 1;
  // Beyond row_count: never read.
  block.row_planting[3] = 1;
  // If this row were summed, the width would be 105.0 ft where 5.0 is expected.
  block.row_gap_ft[3] = 100.0f;
  return block;
}

TEST(SeedSampleTest, TakesTheBlocksFieldsAndTheRowWidthGiven) {
  const SeedSample sample = seed_sample_from_block(seed_sample_block(), 2.5f);
  EXPECT_EQ(sample.time_us, 123456789u);
  // The two times have different sources: time_us is the block's fix time, elapsed_base_us its GPS
  // time.
  EXPECT_EQ(sample.elapsed_base_us, 987654321u);
  EXPECT_EQ(sample.reliable, 1);
  EXPECT_EQ(sample.suspended, 0);
  EXPECT_EQ(sample.restart, 0);
  EXPECT_EQ(sample.restart_pass, 0);
  EXPECT_EQ(sample.mapping_active, 1);
  EXPECT_EQ(sample.planting, 1);
  EXPECT_EQ(sample.position, (MapPoint{300, 400}));
  EXPECT_FLOAT_EQ(sample.heading, 87.5f);
  EXPECT_FLOAT_EQ(sample.heading_a, 80.0f);
  EXPECT_FLOAT_EQ(sample.heading_b, 85.0f);
  // x is the longitude and y the latitude, the reverse of the order in which the block is filled
  // above.
  EXPECT_DOUBLE_EQ(sample.fix_x, -93.6);
  EXPECT_DOUBLE_EQ(sample.fix_y, 41.5);
  // The numbering differs from the block's: point_0 is elements[1], point_1 is elements[0] and
  // point_2 is elements[3].
  EXPECT_EQ(sample.point_0, (MapPoint{110, 210}));
  EXPECT_EQ(sample.point_1, (MapPoint{100, 200}));
  EXPECT_EQ(sample.point_2, (MapPoint{130, 230}));
  EXPECT_EQ(sample.outline_points[0], (MapPoint{500, 600}));
  EXPECT_EQ(sample.outline_points[5], (MapPoint{505, 605}));
  EXPECT_FLOAT_EQ(sample.feet_per_unit, 0.0458f);
  // This is the argument passed to the conversion; the rows' own gaps go to row_spacing.
  EXPECT_FLOAT_EQ(sample.row_width, 2.5f);
  EXPECT_EQ(sample.row_count, 3);
  EXPECT_EQ(sample.row_seeding[1], 0);
  EXPECT_EQ(sample.row_seeding[2], 1);
  EXPECT_EQ(sample.row_seeding[3], 0);
  EXPECT_EQ(sample.row_point[2], (MapPoint{1002, 2000}));
  EXPECT_FLOAT_EQ(sample.row_spacing[0], 2.5f);
  EXPECT_EQ(sample.row_on[0], 1);
  EXPECT_EQ(sample.row_on[1], 0);
  EXPECT_EQ(sample.left_edge_closed, 0);
  EXPECT_EQ(sample.right_edge_closed, 0);
  EXPECT_EQ(sample.max_row_gap, 2);
  EXPECT_FLOAT_EQ(sample.paint_ahead_distance, 6.5f);
  EXPECT_FLOAT_EQ(sample.speed_mph, 5.5f);
  EXPECT_EQ(sample.swath_data_mode, kSwathModeSidedress);
  // Only the planting rows 0 and 2 add their gaps: 2.5 + 2.5.
  EXPECT_FLOAT_EQ(sample.width_ft, 5.0f);
}

TEST(SeedSampleTest, LiftingTestingAndStoppingShowInTheFlags) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(PlanterLocationBlock&);
    uint8_t suspended;
    uint8_t active;
    float width_ft;
  };
  // Lifting and testing suspend the sample but leave mapping_active and the width as they were.
  // Not planting does the reverse: it clears both without suspending.
  const Case cases[] = {
      {"lifted", [](PlanterLocationBlock& b) { b.lifted = 1; }, 1, 1, 5.0f},
      {"testing", [](PlanterLocationBlock& b) { b.cal_or_test_active = 1; }, 1, 1, 5.0f},
      {"not planting", [](PlanterLocationBlock& b) { b.planting = 0; }, 0, 0, 0.0f},
      {"a negative spacing ratio", [](PlanterLocationBlock& b) { b.spacing_ratio = -3; }, 0, 1, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterLocationBlock block = seed_sample_block();
    c.change(block);
    const SeedSample sample = seed_sample_from_block(block, 2.5f);
    EXPECT_EQ(sample.suspended, c.suspended);
    EXPECT_EQ(sample.mapping_active, c.active);
    EXPECT_FLOAT_EQ(sample.width_ft, c.width_ft);
    // This bound has to hold for the spacing ratio of -3 as well as for the builder's 2.
    EXPECT_LE(sample.max_row_gap, 2);
  }
}

TEST(SeedSampleTest, RowCountsAreKeptToTheRowArrays) {
  PlanterLocationBlock block = seed_sample_block();
  block.row_count = 200;
  EXPECT_EQ(seed_sample_from_block(block, 2.5f).row_count, kSeedSampleRows);
  SeedSample sample;
  // The counts are int8_t, so 100 still fits. A negative count such as -5 must read as 0 rows, and
  // one above kSeedSampleRows must be cut to it, so that loops over the rows stay inside the
  // arrays.
  for (int8_t count : {int8_t{-5}, int8_t{0}, int8_t{54}, int8_t{100}}) {
    sample.row_count = count;
    // The braces make the count print as a number; an int8_t would be streamed as a character.
    EXPECT_EQ(sample_rows(sample), count < 0 ? 0 : std::min<int>(count, kSeedSampleRows)) << int{count};
  }
}

}  // namespace
}  // namespace veltrin::mapping
