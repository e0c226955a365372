// The Lintrel motor stability check run tick by tick: its subtest lengths,
// speeds and clutches, the stall check, the figures it records and judges,
// and how it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dataproc/health_checks/lintrel/lintrel_stability_test.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "support/lintrel_check_run.h"

namespace {

using Swath = veltrin::config::PlanterConfig_SwathControl;

class LintrelStabilityTestRun : public ::testing::Test, protected LintrelCheckFixture {
 protected:
  ~LintrelStabilityTestRun() override { opt::x86 = 0; }

  void start(const veltrin::config::PlanterConfig& config) { test_.start_test(health_check_config(config)); }

  LintrelStabilityTest test_{context};
};

struct LengthCase {
  float gear_ratio;
  double population;
  std::array<double, 4> lengths_s;
};

TEST_F(LintrelStabilityTestRun, SubtestsLastLongEnoughForTheirSeeds) {
  const LengthCase cases[] = {
      // 10 pulses per seed: 50 seeds, shorter than the defaults.
      {3.0f, 34000, {40, 20, 20, 20}},
      // 3 pulses per seed: 200 seeds.
      {0.8f, 20000, {59.4, 25.46, 59.4, 25.46}},
      // Damaged settings: a negative gear ratio (200 seeds), a population next to nothing.
      {-3.0f, 1e-300, {86'400, 86'400, 86'400, 86'400}},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.gear_ratio);
    LintrelStabilityTest test(context);
    auto config = lintrel_planter(4, {1});
    auto* drive = config.mutable_variable_rate()->mutable_planting_drive_section(0);
    drive->set_gear_ratio(c.gear_ratio);
    drive->set_encoder_pulses_per_rev(100);
    drive->set_seeds_per_revolution(30);
    drive->mutable_tank(0)->set_default_population(c.population);
    config.mutable_planter()->set_effective_row_spacing(30);
    test.start_test(health_check_config(config));
    for (int s = 0; s < 4; ++s) {
      EXPECT_NEAR(static_cast<double>(test.subtest_lengths_us()[static_cast<std::size_t>(s)]) / 1e6,
                  c.lengths_s[static_cast<std::size_t>(s)], 0.05);
    }
  }
}

TEST_F(LintrelStabilityTestRun, FourSubtestsRecordTheTurningDrivesAndPass) {
  auto config = lintrel_planter(4, {1, 0});
  set_lintrel_swath(config, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, {0, 1, 2, 3}, 4);
  inputs.drives[0] = {2.0f, 0.12f, 3.0f, 40.0f};
  start(config);
  run_for(test_, 4'000'000 + 100'000'000 + 1'000'000);

  ASSERT_EQ(test_.state(), 10);
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Motor: Passed"});
  std::vector<float> speeds;
  for (const PlanterControlStartCalPacket& packet : outputs.starts) {
    EXPECT_EQ(packet.id, 8);
    speeds.push_back(packet.speed);
  }
  EXPECT_EQ(speeds, (std::vector<float>{3, 7, 3, 7}));
  // Engaged for the first two subtests, released for the last two and at the end.
  std::vector<uint8_t> clutches;
  for (const PlanterControlCalRowsPacket& packet : clutch_packets()) clutches.push_back(packet.rows[0]);
  EXPECT_EQ(clutches, (std::vector<uint8_t>{0, 1, 1}));
  const LintrelStabilityTestResults& r = test_.record();
  EXPECT_EQ(r.test_state, 3);
  EXPECT_EQ(r.drive_motor_count, 1);
  EXPECT_EQ(r.drive_motor_tested[0], 1);
  EXPECT_EQ(r.drive_motor_tested[1], 0);
  EXPECT_FLOAT_EQ(r.stability[0][3], 12.0f);
  EXPECT_FLOAT_EQ(r.absolute_error[0][2], 40.0f);
  EXPECT_EQ(results.records().stability, r);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{8});
}

TEST_F(LintrelStabilityTestRun, AStandingDriveStallsAndFailsUnlessOnTheDevelopmentHost) {
  for (const int x86 : {0, 1}) {
    SCOPED_TRACE(x86);
    opt::x86 = x86;
    outputs.events.clear();
    LintrelStabilityTest test(context);
    test.start_test(health_check_config(lintrel_planter(4, {1})));
    run_for(test, 110'000'000);
    ASSERT_EQ(test.state(), 10);
    EXPECT_EQ(test.record().drive_motor_stalled[0], x86 == 0 ? 1 : 0);
    EXPECT_EQ(test.record().test_passed, x86 == 0 ? 0 : 1);
    EXPECT_EQ(event_texts().back(), x86 == 0 ? "Motor: Failed" : "Motor: Passed");
  }
}

TEST_F(LintrelStabilityTestRun, AnUnsteadyDriveFailsTheTest) {
  inputs.drives[0] = {2.0f, 0.51f, 0.0f, 0.0f};
  start(lintrel_planter(4, {1}));
  run_for(test_, 110'000'000);
  EXPECT_EQ(test_.record().test_passed, 0);
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Motor: Failed"});
}

TEST_F(LintrelStabilityTestRun, ProgressRisesWithinEachSubtest) {
  inputs.drives[0].speed = 1;
  start(lintrel_planter(4, {1}));
  run_for(test_, 4'100'000 + 20'000'000);
  EXPECT_EQ(test_.record().active_subtest, 0);
  EXPECT_NEAR(test_.record().percent_complete, 50, 1);
  EXPECT_EQ(outputs.last_gui_record<GuiLnmStabilityTestRecord>().percent_complete, test_.record().percent_complete);
}

TEST_F(LintrelStabilityTestRun, WithoutADriveItEndsCanceledWithoutPlanterControl) {
  start(lintrel_planter(4, {0}));
  run_for(test_, kTickUs);
  EXPECT_EQ(test_.state(), 11);
  EXPECT_EQ(test_.record().test_state, 7);
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Motor: Canceled"});
  EXPECT_TRUE(outputs.starts.empty());
  EXPECT_TRUE(outputs.stops.empty());
}

TEST_F(LintrelStabilityTestRun, ACancelWhileIdleStopsPlanterControl) {
  test_.stop_test();
  EXPECT_EQ(test_.state(), 11);
  EXPECT_EQ(test_.record().test_state, 4);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{8});
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Motor: Canceled"});
}

}  // namespace
