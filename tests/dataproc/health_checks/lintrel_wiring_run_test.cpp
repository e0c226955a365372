// The Lintrel setup/wiring check run tick by tick with seed reports: the
// priming, one section and one motor at a time against the rows the
// configuration gives them, the time each step waits, and how it ends.
#include <gtest/gtest.h>

#include <vector>

#include "dataproc/health_checks/lintrel/lintrel_wiring_test.h"
#include "packets/gui_packets.h"
#include "support/lintrel_check_run.h"

namespace {

using Swath = veltrin::config::PlanterConfig_SwathControl;

class LintrelWiringTestRun : public ::testing::Test, protected LintrelCheckFixture {
 protected:
  void start(const veltrin::config::PlanterConfig& config) { test_.start_test(health_check_config(config)); }

  // Ticks for duration_us; on each tick the rows marked report 3 seeds.
  void run_seeding(int64_t duration_us, const std::vector<int>& rows) {
    for (int64_t elapsed = 0; elapsed < duration_us; elapsed += kTickUs) {
      std::array<uint8_t, kLintrelPlanterRows> counts{};
      for (const int row : rows) counts[static_cast<std::size_t>(row)] = 3;
      test_.process_new_seeds(counts);
      clock.advance_us(kTickUs);
      test_.update_state();
    }
  }

  LintrelWiringTest test_{context};
};

TEST(LintrelWiringStepLimit, FollowsTheIntervalAndTheSeedsPerRevolution) {
  struct Case {
    int32_t interval_ms;
    uint32_t seeds_per_revolution;
    int64_t limit_us;
  };
  const Case cases[] = {{20, 30, 900'000}, {20, 10, 360'000}, {0, 30, 0}, {-5, 30, -225'000}};
  for (const Case& c : cases) {
    EXPECT_EQ(LintrelWiringTest::step_time_limit_us(c.interval_ms, c.seeds_per_revolution), c.limit_us)
        << c.interval_ms << " ms, " << c.seeds_per_revolution;
  }
}

// Rows 0 and 1 on section 0 and drive 0, rows 2 and 3 on section 1 and drive 1.
veltrin::config::PlanterConfig two_section_planter() {
  auto config = lintrel_planter(4, {1, 1});
  // A drive system that maps the rows to their drives.
  config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  set_lintrel_swath(config, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, {0, 0, 1, 1}, 2);
  for (const int drive : {0, 0, 1, 1}) config.mutable_variable_rate()->add_row_section(drive);
  return config;
}

TEST_F(LintrelWiringTestRun, ASectionSeedingOnAnotherSectionsRowFails) {
  start(two_section_planter());
  test_.process_variable_rate_state(lintrel_vr_state(true, 20));
  run_seeding(4'100'000, {0, 1, 2, 3});  // priming
  ASSERT_TRUE(run_until_state(test_, 5, 4'000'000));
  run_seeding(500'000, {0, 1});  // section 0: its own rows
  ASSERT_TRUE(run_until_state(test_, 5, 4'000'000));
  run_seeding(1'000'000, {2, 0});  // section 1: one own row and one of section 0
  ASSERT_TRUE(run_until_state(test_, 8, 8'000'000));
  run_seeding(500'000, {0, 1});  // motor 0
  ASSERT_TRUE(run_until_state(test_, 8, 4'000'000));
  run_seeding(500'000, {2, 3});  // motor 1
  run_seeding(3'100'000, {});

  ASSERT_EQ(test_.state(), 14);
  const LintrelWiringTestResults& r = test_.record();
  EXPECT_EQ(r.swath_sections[0].passed, 1);
  EXPECT_EQ(r.swath_sections[1].passed, 0);
  EXPECT_EQ(r.swath_sections[1].rows_detected[0], 1);
  EXPECT_EQ(r.swath_sections[1].rows_detected[3], 0);
  EXPECT_EQ(r.swath_sections[2].enabled, 0);
  EXPECT_EQ(r.swath_section_total, 2);
  EXPECT_EQ(r.swath_section_test_passed, 0);
  EXPECT_EQ(r.drive_motor_test_passed, 1);
  EXPECT_EQ(r.drive_motor_section_total, 2);
  EXPECT_EQ(r.test_state, 4);
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Wiring: Failed"});
  EXPECT_EQ(results.records().wiring, r);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{6});
  // The motor bytes go to the rows of each drive: motor 1 alone on rows 2 and 3.
  bool motor_1_alone = false;
  for (const PlanterControlRowTablePacket& packet : motor_packets()) {
    if (packet.drive_records[0] == 0 && packet.drive_records[2] == 1 && packet.drive_records[3] == 1)
      motor_1_alone = true;
  }
  EXPECT_TRUE(motor_1_alone);
}

TEST_F(LintrelWiringTestRun, AStepWithoutSeedsWaitsItsTimeLimit) {
  start(two_section_planter());
  test_.process_variable_rate_state(lintrel_vr_state(false, 20));
  ASSERT_TRUE(run_until_state(test_, 5, 10'000'000));
  // Interval 20 ms and 30 seeds per revolution: 900 ms.
  run_seeding(850'000, {});
  EXPECT_EQ(test_.state(), 5);
  run_seeding(100'000, {});
  EXPECT_EQ(test_.state(), 4);
  EXPECT_EQ(test_.record().swath_sections[0].passed, 0);

  test_.process_variable_rate_state(lintrel_vr_state(false, 0));
  ASSERT_TRUE(run_until_state(test_, 5, 4'000'000));
  run_seeding(14'900'000, {});
  EXPECT_EQ(test_.state(), 5);  // no interval: the 15 s limit
  run_seeding(200'000, {});
  EXPECT_EQ(test_.state(), 4);
}

TEST_F(LintrelWiringTestRun, HydraulicDriveSwathControlChecksOnlyTheMotors) {
  auto config = two_section_planter();
  config.mutable_swath_control()->set_control_style(Swath::CONTROL_HYDRAULIC_DRIVE);
  start(config);
  run_seeding(4'100'000, {});
  EXPECT_EQ(test_.state(), 7);
  EXPECT_EQ(test_.record().swath_section_test_passed, 1);
  EXPECT_EQ(test_.record().test_state, 2);
}

TEST_F(LintrelWiringTestRun, ADisabledDriveIsSkipped) {
  auto config = lintrel_planter(3, {1, 0, 1});
  for (const int drive : {0, 1, 2}) config.mutable_variable_rate()->add_row_section(drive);
  start(config);
  std::vector<int> motors_checked;
  for (int64_t elapsed = 0; elapsed < 60'000'000 && test_.state() != 14; elapsed += kTickUs) {
    clock.advance_us(kTickUs);
    test_.update_state();
    if (test_.state() == 8 &&
        (motors_checked.empty() || motors_checked.back() != test_.record().active_drive_motor_section)) {
      motors_checked.push_back(test_.record().active_drive_motor_section);
    }
  }
  EXPECT_EQ(motors_checked, (std::vector<int>{0, 2}));
  EXPECT_EQ(test_.record().drive_motor_sections[1].enabled, 0);
}

TEST_F(LintrelWiringTestRun, PrimingTurnsOffWhatHasDeliveredWhileTheSwitchesAreHeld) {
  start(two_section_planter());
  test_.process_variable_rate_state(lintrel_vr_state(true, 20));
  run_seeding(200'000, {0, 1});
  const PlanterControlCalRowsPacket clutches = clutch_packets().back();
  EXPECT_EQ(clutches.rows[0], 0);  // section 0 delivered on both rows
  EXPECT_EQ(clutches.rows[1], 1);
  const PlanterControlRowTablePacket motors = motor_packets().back();
  EXPECT_EQ(motors.drive_records[0], 0);  // drive 0's rows
  EXPECT_EQ(motors.drive_records[2], 1);
}

TEST_F(LintrelWiringTestRun, ACancelWhileIdleStopsPlanterControl) {
  test_.stop_test();
  EXPECT_EQ(test_.state(), 15);
  EXPECT_EQ(test_.record().test_state, 5);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{6});
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Wiring: Canceled"});
}

}  // namespace
