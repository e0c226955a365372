// Tests of the planting location record made from a planter location block.
#include "mapping/drawing/planting_location.h"

#include <gtest/gtest.h>

#include "packets/planter_location_block.h"

namespace veltrin::mapping {
namespace {

// Checks the record that planting_location_from_block makes from one filled block. The builder
// starts from planter_location_block_init and sets only the fields these checks need, giving
// tractor, planter and rows different points so that a mix-up shows as a wrong coordinate. The
// first test converts that block unchanged; the second changes single fields on its own copy
// before converting.
PlanterLocationBlock planting_location_block() {
  PlanterLocationBlock block;
  planter_location_block_init(block);
  block.fix_time_us = 123456789;
  block.location_reliable = 1;
  block.lifted = 1;
  block.cal_or_test_active = 1;
  block.planter_heading = 87.5f;
  block.elements[0] = BlockPoint{100, 200};  // tractor
  block.elements[4] = BlockPoint{300, 400};  // planter
  block.row_count = 3;
  block.planting = 1;
  block.system_mode = kSwathModeSidedress;
  block.filtered_speed_mph = 5.5f;
  for (int row = 0; row < 3; ++row) {
    block.row_points[row] = BlockPoint{static_cast<uint32_t>(1000 + row), 2000};
    block.row_gap_ft[row] = 2.5f;
  }
  // Row 1 is left as the init call set it, so the width is 2.5 + 2.5 = 5.0 ft and not 7.5.
  block.row_planting[0] = 1;
  block.row_planting[2] = 1;
  // Beyond row_count: never part of the width.
  block.row_planting[3] = 1;
  // Counting this row would turn the expected 5.0 ft into 105.0.
  block.row_gap_ft[3] = 100.0f;
  return block;
}

TEST(PlantingLocationTest, TakesThePlantersPointAndTheWidthOfThePlantingRows) {
  const PlantingLocation record = planting_location_from_block(planting_location_block());
  EXPECT_EQ(record.time_us, 123456789);
  EXPECT_EQ(record.mapping_possible, 1);
  EXPECT_EQ(record.lifted, 1);
  EXPECT_EQ(record.testing, 1);
  EXPECT_EQ(record.pass_flags[0], 0);
  EXPECT_EQ(record.pass_flags[1], 0);
  EXPECT_EQ(record.reset_request, 0);
  // The position is elements[4]; taking the tractor's element would give 100, 200.
  EXPECT_EQ(record.position, (MapPoint{300, 400}));
  EXPECT_FLOAT_EQ(record.heading_deg, 87.5f);
  EXPECT_FLOAT_EQ(record.speed_mph, 5.5f);
  EXPECT_EQ(record.swath_data_mode, kSwathModeSidedress);
  EXPECT_EQ(record.planting, 1);
  EXPECT_EQ(record.row_count, 3);
  EXPECT_EQ(record.row_planting[1], 0);
  // The block's flag for row 3 is 1, but with a row_count of 3 it is not carried over.
  EXPECT_EQ(record.row_planting[3], 0);
  EXPECT_EQ(record.row_points[2], (MapPoint{1002, 2000}));
  EXPECT_FLOAT_EQ(record.width_ft, 5.0f);
}

TEST(PlantingLocationTest, NotPlantingHasNoWidthAndTooManyRowsAreCut) {
  PlanterLocationBlock block = planting_location_block();
  block.planting = 0;
  // The flags of rows 0 and 2 are still set here, so the zero comes from the block's planting flag
  // alone.
  EXPECT_FLOAT_EQ(planting_location_from_block(block).width_ft, 0.0f);

  block.planting = 1;
  block.row_count = 200;
  EXPECT_EQ(planting_location_from_block(block).row_count, kBlockRows);
}

}  // namespace
}  // namespace veltrin::mapping
