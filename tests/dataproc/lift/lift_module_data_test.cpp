// The lift inputs a recorded field-map record gives in replay.
#include <gtest/gtest.h>

#include "dataproc/lift/lift_test_support.h"
#include "dataproc/lift/planter_lift_state.h"
#include "fieldmap/planting_log_data.h"

namespace {

// Row-unit entry status byte and value byte, and the first Lintrel block's
// lift word.
constexpr int kLiftDataStatusByte = 4;
constexpr int kLiftDataValueByte = 22;
constexpr int kLiftDataLintrelWord = 92;

void lift_data_set_row(planting_log_data_t& record, int row, uint8_t status, uint8_t value) {
  record.rum[row][kLiftDataStatusByte] = status;
  record.rum[row][kLiftDataValueByte] = value;
}

void lift_data_set_lintrel(planting_log_data_t& record, uint8_t status, uint16_t word) {
  record.lintrel_status = status;
  record.lintrel[0][kLiftDataLintrelWord] = static_cast<uint8_t>(word & 0xFF);
  record.lintrel[0][kLiftDataLintrelWord + 1] = static_cast<uint8_t>(word >> 8);
}

// A state that held every live input before the record came.
void lift_data_hold_live_inputs(PlanterLiftState& lift) {
  lift.cpm_present = 1;
  lift.cpm_lifted = 1;
  lift.srm_present = 1;
  lift.srm_state = 2;
  lift.srm_height = 40.0f;
  lift.lift_sensor_present = 0;
  lift.lift_sensor_lifted = 1;
  lift.lift_sensor_height = 12.0f;
}

TEST(LiftModuleDataTest, RowsOfThePlanterThatReportLift) {
  planting_log_data_t record{};
  lift_data_set_row(record, 0, 0x43, 129);  // low 6 bits 3, lifted
  lift_data_set_row(record, 1, 0x03, 128);  // reports, not lifted
  lift_data_set_row(record, 2, 0x05, 255);  // another sensor
  lift_data_set_row(record, 5, 0x03, 255);  // beyond the planter's rows
  LiftBench bench;
  PlanterLiftState& lift = bench.state;
  lift_data_hold_live_inputs(lift);
  lift.fill_from_module_data(record, lift_test_config(4, false));
  EXPECT_EQ(lift.row_count, 2);
  EXPECT_EQ(lift.row_lifted, 1);
  EXPECT_EQ(lift.cpm_present, 0);
  EXPECT_EQ(lift.cpm_lifted, 0);
  EXPECT_EQ(lift.srm_present, 0);
  EXPECT_EQ(lift.srm_state, 0);
  EXPECT_EQ(lift.srm_height, 0.0f);
  EXPECT_EQ(lift.known, 1);
  EXPECT_TRUE(lift.is_lifted());
  // Replay publishes nothing.
  EXPECT_TRUE(bench.outputs.lift_data.empty());
  EXPECT_TRUE(bench.outputs.heights.empty());
}

TEST(LiftModuleDataTest, RowCountAboveTheRecordsRowsReadsOnlyItsEntries) {
  planting_log_data_t record{};
  for (int row = 0; row < kLegacyRows; ++row) lift_data_set_row(record, row, 0x03, 0);
  PlanterLiftState lift;
  lift.fill_from_module_data(record, lift_test_config(200, false));
  EXPECT_EQ(lift.row_count, kLegacyRows);
  EXPECT_EQ(lift.row_lifted, 0);
  EXPECT_STREQ(lift.text(), "Lowered");
}

TEST(LiftModuleDataTest, LintrelBlockGivesTheSensorWhenBothCountsAreSet) {
  struct Case {
    uint8_t lintrel_status;
    uint16_t word;
    bool calibrated;
    uint8_t present, lifted;
    float height;
    uint8_t known;
  };
  const Case cases[] = {
      {0x05, 0x8032, true, 1, 1, 50.0f, 1},     // one block, one module
      {0x0A, 0x7FFF, true, 1, 0, 32767.0f, 1},  // two of each: the first block
      {0x05, 0x8032, false, 1, 1, 50.0f, 0},    // uncalibrated: no state
      {0x04, 0x8032, true, 0, 1, 12.0f, 0},     // no block recorded: kept
      {0x01, 0x8032, true, 0, 1, 12.0f, 0},     // no module configured: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << int{c.lintrel_status} << " calibrated " << c.calibrated);
    planting_log_data_t record{};
    lift_data_set_lintrel(record, c.lintrel_status, c.word);
    PlanterLiftState lift;
    lift_data_hold_live_inputs(lift);
    lift.fill_from_module_data(record, lift_test_config(16, c.calibrated));
    EXPECT_EQ(lift.lift_sensor_calibrated, c.calibrated ? 1 : 0);
    EXPECT_EQ(lift.lift_sensor_present, c.present);
    EXPECT_EQ(lift.lift_sensor_lifted, c.lifted);
    EXPECT_EQ(lift.lift_sensor_height, c.height);
    EXPECT_EQ(lift.known, c.known);
  }
}

}  // namespace
