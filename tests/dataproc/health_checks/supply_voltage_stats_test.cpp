/*
 * Feeds pairs of low and high supply voltages into a row, then checks the totals kept and the
 * verdict drawn from them. Every pair is counted, but only pairs of the data stage enter the sum,
 * from which the average is later formed. Voltages are in steps of 0.025 V, so 400 is 10.00 V.
 */
#include "dataproc/health_checks/supply_voltage_stats.h"

#include <gtest/gtest.h>

namespace {

// The functions under test accept this local struct, so they work on any row type that has these
// field names.
struct VoltageRow {
  uint16_t voltage_min = 0;
  uint16_t voltage_avg_max = 0;
  uint16_t voltage_readings = 0;
  uint16_t voltage_data_readings = 0;
  uint32_t voltage_sum = 0;
};

TEST(SupplyVoltageStatsTest, FirstReadingSetsExtremesAndOnlyDataReadingsMoveThem) {
  VoltageRow row;
  add_supply_voltage_pair(row, 300, 500, false);  // first reading of the run, outside the data stage
  EXPECT_EQ(row.voltage_min, 300);
  EXPECT_EQ(row.voltage_avg_max, 500);
  EXPECT_EQ(row.voltage_data_readings, 0);
  EXPECT_EQ(row.voltage_sum, 0u);
  add_supply_voltage_pair(row, 200, 600, false);  // ignored for the extremes
  EXPECT_EQ(row.voltage_min, 300);
  EXPECT_EQ(row.voltage_avg_max, 500);
  // 250 and 550 widen the range. The next pair, 450 and 480, lies inside it and changes only the
  // counts and the sum.
  add_supply_voltage_pair(row, 250, 550, true);
  add_supply_voltage_pair(row, 450, 480, true);
  EXPECT_EQ(row.voltage_min, 250);
  EXPECT_EQ(row.voltage_avg_max, 550);
  EXPECT_EQ(row.voltage_readings, 4);
  EXPECT_EQ(row.voltage_data_readings, 2);
  // The sum takes the higher value of each data-stage pair: 550 + 480 = 1030.
  EXPECT_EQ(row.voltage_sum, 1030u);
}

TEST(SupplyVoltageStatsTest, ThresholdsOfAverageAndMinimum) {
  struct Case {
    uint32_t sum;
    uint16_t data_readings;
    uint16_t minimum;
    bool average_low, average_high, minimum_low;
  };
  // An average below 400 is low and one of 640 or more is high, so 639 still passes. The last case
  // has a good average of 500 and fails on its minimum alone.
  const Case cases[] = {
      {2 * 400, 2, 400, false, false, false},  // 10.00 V
      {2 * 399, 2, 399, true, false, true},    // 9.975 V
      {3 * 639, 3, 400, false, false, false},  // 15.975 V
      {2 * 640, 2, 400, false, true, false},   // 16.00 V
      {2 * 500, 2, 399, false, false, true},
  };
  for (const Case& c : cases) {
    VoltageRow row;
    row.voltage_readings = c.data_readings;
    row.voltage_data_readings = c.data_readings;
    row.voltage_sum = c.sum;
    row.voltage_min = c.minimum;
    const auto verdict = judge_supply_voltage(row);
    ASSERT_TRUE(verdict.has_value());
    EXPECT_EQ(verdict->average_low, c.average_low) << c.sum;
    EXPECT_EQ(verdict->average_high, c.average_high) << c.sum;
    EXPECT_EQ(verdict->minimum_low, c.minimum_low) << c.minimum;
    EXPECT_EQ(verdict->ok(), !c.average_low && !c.average_high && !c.minimum_low);
  }
}

TEST(SupplyVoltageStatsTest, NoVerdictWithoutDataStageReadings) {
  VoltageRow row;
  EXPECT_FALSE(judge_supply_voltage(row).has_value());
  // This pair is counted as a reading, but gives the average nothing to divide by.
  add_supply_voltage_pair(row, 500, 500, false);
  EXPECT_FALSE(judge_supply_voltage(row).has_value());
  add_supply_voltage_pair(row, 500, 500, true);
  EXPECT_TRUE(judge_supply_voltage(row).has_value());
}

}  // namespace
