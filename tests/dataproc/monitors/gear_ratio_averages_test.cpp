// The gear-ratio averages: one drive's cycles, and drives within 3 % of
// each other sharing their mean.
#include "dataproc/monitors/calibrations/gear_ratio_averages.h"

#include <gtest/gtest.h>

namespace {

// Checks the average of one drive's six cycles, then the in-place merging of drives whose averages
// lie close together.
TEST(GearRatioAveragesTest, CyclesOneToFiveWithoutTheirExtremes) {
  EXPECT_NEAR(gear_ratio_cycle_average({3.0f, 2.9f, 3.1f, 3.0f, 3.2f, 2.8f}), 3.0f, 1e-5f);
  EXPECT_NEAR(gear_ratio_cycle_average({9.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f}), 2.0f, 1e-5f) << "cycle 0 is left out";
  // Dropping 1 and 100 from cycles 1 to 5 leaves (2 + 3 + 4) / 3 = 3. With cycle 0 included the
  // result would be 2.5.
  EXPECT_NEAR(gear_ratio_cycle_average({0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 100.0f}), 3.0f, 1e-5f);
}

TEST(GearRatioAveragesTest, DrivesWithinThreePercentShareTheirMean) {
  struct Case {
    const char* name;
    std::array<float, kGearRatioDrives> averages;
    std::array<bool, kGearRatioDrives> calibrated;
    std::array<float, kGearRatioDrives> expected;
  };
  // 3.05 is 1.7 % above 3.00 and 3.10 is 3.3 % above. Drives not listed are zero and uncalibrated;
  // a calibrated drive at 0 also stays out of the mean.
  const Case cases[] = {
      {"3.00 and 3.05 join", {3.0f, 3.05f}, {true, true}, {3.025f, 3.025f}},
      {"3.00 and 3.10 stay apart", {3.0f, 3.1f}, {true, true}, {3.0f, 3.1f}},
      {"a skipped drive keeps its own", {3.0f, 3.05f}, {true, false}, {3.0f, 3.05f}},
      {"three close drives", {3.0f, 0.0f, 3.06f, 3.03f}, {true, true, true, true}, {3.03f, 0.0f, 3.03f, 3.03f}},
      {"a drive alone keeps its own", {3.0f, 5.0f}, {true, true}, {3.0f, 5.0f}},
  };
  for (const Case& c : cases) {
    // A copy, because the call overwrites the averages.
    std::array<float, kGearRatioDrives> averages = c.averages;
    average_close_gear_ratios(averages, c.calibrated);
    for (int d = 0; d < kGearRatioDrives; ++d)
      EXPECT_NEAR(averages[d], c.expected[d], 1e-5f) << c.name << " drive " << d;
  }
}

}  // namespace
