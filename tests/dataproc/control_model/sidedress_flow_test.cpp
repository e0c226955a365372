// The sidedress flow estimate: gallons per acre from the liquid motor speed,
// the conditions that give no estimate, and the sidedressing flag against a
// quarter of the target.
#include "dataproc/control_model/sidedress_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr int64_t kSidedressStartUs = 50'000'000;
constexpr int kSidedressMode = 2;

// One drive section of 100 pulses per revolution, calibration 400, 30 ft.
PlanterConfig sidedress_config() {
  PlanterConfig config;
  config.mutable_variable_rate()->add_planting_drive_section()->set_encoder_pulses_per_rev(100);
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(400.0f);
  config.mutable_sidedress()->set_effective_width(30.0f);
  return config;
}

struct SidedressCase {
  const char* name;
  int system_mode;
  int64_t gap_us;
  float speed_mph;
  float target;
  bool drive_listed;
  float cal;
  float width_ft;
  float estimate;
  bool sidedressing;
};

class SidedressFlowCaseTest : public testing::TestWithParam<SidedressCase> {};

TEST_P(SidedressFlowCaseTest, EstimatesOnlyUnderItsConditions) {
  const SidedressCase& c = GetParam();
  PlanterConfig config = sidedress_config();
  if (!c.drive_listed) config.mutable_variable_rate()->clear_planting_drive_section();
  config.mutable_sensors()->mutable_liquid()->set_flow_cal_factor(c.cal);
  config.mutable_sidedress()->set_effective_width(c.width_ft);
  SidedressFlow flow;
  flow.target_gal_per_acre = c.target;
  flow.sidedressing = true;
  flow.estimate(kSidedressStartUs, 1000, c.system_mode, c.speed_mph, config);
  flow.estimate(kSidedressStartUs + c.gap_us, 1000, c.system_mode, c.speed_mph, config);
  EXPECT_NEAR(flow.estimate_gal_per_acre, c.estimate, 0.05f);
  EXPECT_EQ(flow.sidedressing, c.sidedressing);
  EXPECT_EQ(flow.last_time_us, kSidedressStartUs + c.gap_us);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SidedressFlowCaseTest,
    testing::Values(
        SidedressCase{"worked_example", kSidedressMode, 100'000, 5.0f, 20.0f, true, 400, 30, 165.0f, true},
        SidedressCase{"any_estimate_beats_no_target", kSidedressMode, 1'999'999, 5.0f, 0.0f, true, 400, 30, 165.0f,
                      true},
        SidedressCase{"target_above_four_times", kSidedressMode, 100'000, 5.0f, 661.0f, true, 400, 30, 165.0f, false},
        SidedressCase{"planting_mode", 0, 100'000, 5.0f, 20.0f, true, 400, 30, 0.0f, false},
        SidedressCase{"gap_of_two_seconds", kSidedressMode, 2'000'000, 5.0f, 20.0f, true, 400, 30, 0.0f, false},
        SidedressCase{"time_went_back", kSidedressMode, -100'000, 5.0f, 20.0f, true, 400, 30, 0.0f, false},
        SidedressCase{"standing", kSidedressMode, 100'000, 0.0f, 20.0f, true, 400, 30, 0.0f, false},
        SidedressCase{"no_drive_section", kSidedressMode, 100'000, 5.0f, 20.0f, false, 400, 30, 0.0f, false},
        SidedressCase{"no_calibration", kSidedressMode, 100'000, 5.0f, 20.0f, true, 0, 30, 0.0f, false},
        SidedressCase{"no_width", kSidedressMode, 100'000, 5.0f, 20.0f, true, 400, 0, 0.0f, false}),
    [](const testing::TestParamInfo<SidedressCase>& param_info) { return std::string(param_info.param.name); });

TEST(SidedressFlowTest, FirstReportGivesNoEstimate) {
  SidedressFlow flow;
  flow.estimate(1'000'000, 1000, kSidedressMode, 5.0f, sidedress_config());
  EXPECT_EQ(flow.estimate_gal_per_acre, 0.0f);
  EXPECT_FALSE(flow.sidedressing);
}

TEST(SidedressFlowTest, EstimateOfExactlyAQuarterOfTheTargetLeavesTheFlagClear) {
  const PlanterConfig config = sidedress_config();
  SidedressFlow flow;
  flow.estimate(kSidedressStartUs, 300, kSidedressMode, 4.0f, config);
  flow.estimate(kSidedressStartUs + 200'000, 300, kSidedressMode, 4.0f, config);
  const float estimate = flow.estimate_gal_per_acre;
  ASSERT_GT(estimate, 0.0f);
  flow.target_gal_per_acre = 4.0f * estimate;
  flow.estimate(kSidedressStartUs + 400'000, 300, kSidedressMode, 4.0f, config);
  ASSERT_EQ(flow.estimate_gal_per_acre, estimate);
  EXPECT_FALSE(flow.sidedressing);
}

TEST(SidedressFlowTest, SidedressListServesTheSidedressSetUp) {
  PlanterConfig config = sidedress_config();
  config.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  SidedressFlow flow;
  flow.estimate(kSidedressStartUs, 1000, kSidedressMode, 5.0f, config);
  flow.estimate(kSidedressStartUs + 100'000, 1000, kSidedressMode, 5.0f, config);
  EXPECT_EQ(flow.estimate_gal_per_acre, 0.0f);
  config.mutable_variable_rate()->add_sidedress_drive_section()->set_encoder_pulses_per_rev(200);
  flow.estimate(kSidedressStartUs + 200'000, 1000, kSidedressMode, 5.0f, config);
  EXPECT_NEAR(flow.estimate_gal_per_acre, 330.0f, 0.1f);
}

}  // namespace
