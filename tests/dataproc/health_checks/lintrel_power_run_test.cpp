// The Lintrel voltage/current check run tick by tick: its stages and GUI
// states, the readings it takes and judges, the outputs it switches, and
// how it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dataproc/health_checks/lintrel/lintrel_power_test.h"
#include "packets/gui_packets.h"
#include "support/lintrel_check_run.h"

namespace {

using Swath = veltrin::config::PlanterConfig_SwathControl;

// Fixture for the power check. Both modules begin with sound readings, so a test changes only the
// quantity it is about and a failure can be traced to that one change. The check reads
// inputs.readings while it runs, which lets a test alter a reading between two stages.
class LintrelPowerTestRun : public ::testing::Test, protected LintrelCheckFixture {
 protected:
  LintrelPowerTestRun() { inputs.readings = {sound_lintrel_reading(), sound_lintrel_reading()}; }

  void start(const veltrin::config::PlanterConfig& config) { test_.start_test(health_check_config(config)); }

  LintrelPowerTest test_{context};
};

TEST_F(LintrelPowerTestRun, ASoundRunPassesThroughEveryStageAndIsStored) {
  auto config = lintrel_planter(4, {1, 0, 1});
  // Four rows on two sections. Since single electric clutches have one output per row, the check
  // counts four outputs here and not two sections.
  set_lintrel_swath(config, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, {0, 0, 1, 1}, 2);
  inputs.hardware_ids = {3, 0};
  start(config);
  EXPECT_EQ(test_.state(), 2);  // a drive is configured: waits for the switches
  run_for(test_, 1'000'000);
  EXPECT_EQ(test_.state(), 2);
  test_.process_variable_rate_state(lintrel_vr_state(true));
  // The middle motor of the module draws from battery A beyond the sensor outputs' current.
  ASSERT_TRUE(run_until_state(test_, 8, 10'000'000));
  // Raised only now because the no-load stage accepts no such current: 0.25 passes there, while
  // 1.1 would fail the run. Less the 0.1 of the sensor outputs it gives the 1.0 expected below.
  inputs.readings[0].battery_a_current = 1.1f;
  run_for(test_, 40'000'000);

  EXPECT_EQ(test_.state(), 19);
  std::vector<int32_t> shown = gui_states(GUI_DATA_IN_LNM_POWER_TEST);
  // The GUI gets the same state many times over. Only neighbouring repeats are dropped, so a state
  // that came back later would still show up twice; note that 3 comes after 6 in the expected
  // order.
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 4, 5, 6, 3, 7}));
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Power: Passed"});
  const LintrelPowerTestResults& r = test_.record();
  EXPECT_EQ(r.lnm_count, 1);
  EXPECT_EQ(r.lnm_hardware_id[0], 3);
  EXPECT_EQ(r.drive_motors_tested, 2);
  EXPECT_EQ(r.drive_motors[1].tested, 0);                  // disabled drive section
  EXPECT_FLOAT_EQ(r.drive_motors[2].pwm_voltage, 13.4f);   // battery B
  EXPECT_EQ(r.swath_sections_tested, 4);                   // one output per row of single electric clutches
  EXPECT_FLOAT_EQ(r.swath_sections[0].pwm_current, 1.0f);  // battery A current less the sensor outputs'
  EXPECT_EQ(r.swath_sections[0].clutch_count, 1);
  EXPECT_EQ(results.records().power, r);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{5});
  ASSERT_EQ(outputs.starts.size(), 1u);
  EXPECT_EQ(outputs.starts[0].id, 5);
  EXPECT_FLOAT_EQ(outputs.starts[0].speed, -1.0f);
  ASSERT_EQ(outputs.timestamps.size(), 1u);
  EXPECT_EQ(outputs.timestamps[0].first, HealthCheckTimestamp::Lintrel);
  // The log must reach both places: the file, found by its heading, and the GUI, exactly once.
  EXPECT_NE(read_file_text(results.log().path()).find("[Lintrel Health Check Voltage / Current Test]"),
            std::string::npos);
  EXPECT_EQ(std::count(outputs.gui_types.begin(), outputs.gui_types.end(), GUI_DATA_IN_LINTREL_TEST_LOG), 1);
}

TEST_F(LintrelPowerTestRun, EachSectionIsSwitchedAloneAndMotorsCarryTheirFlags) {
  auto config = lintrel_planter(3, {1});
  set_lintrel_swath(config, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, {0, 1, 2}, 3);
  start(config);
  test_.process_variable_rate_state(lintrel_vr_state(true));
  run_for(test_, 60'000'000);
  std::vector<int> sections_alone;
  // The section under test is the single 0 among ones. Packets in which no entry stands alone,
  // such as those with all rows equal, give a negative index and are passed over.
  for (const PlanterControlCalRowsPacket& packet : clutch_packets()) {
    const int alone = lone_value_index(packet.rows, kLintrelOutputs, 0);
    if (alone < 0) continue;
    sections_alone.push_back(alone);
    EXPECT_EQ(packet.count, 1);  // section mode 1
  }
  EXPECT_EQ(sections_alone, (std::vector<int>{0, 1, 2}));
  const std::vector<PlanterControlRowTablePacket> motors = motor_packets();
  // Guards the indexing below, which reads the second packet and the last but one. The last packet
  // is the switch-off at the finish, so the full load is the one before it.
  ASSERT_GE(motors.size(), 3u);
  // The motor under test: its byte and its flag alone; full load: every byte and flag.
  EXPECT_EQ(motors[1].drive_records[0], 1);
  EXPECT_EQ(motors[1].row_values[0], 1);
  EXPECT_EQ(motors[1].row_values[1], 0);
  const PlanterControlRowTablePacket& full = motors[motors.size() - 2];
  EXPECT_EQ(full.drive_records[53], 1);
  EXPECT_EQ(full.row_values[53], 1);
  EXPECT_EQ(motors.back().drive_records[0], 0);  // the finish turns them off
}

// One quantity of the reading, named by a pointer to member, and the value to give it. This lets a
// single loop set any float field.
struct PowerLimitCase {
  const char* name;
  float LintrelPowerReading::*quantity;
  float value;
  bool passes;
};

TEST_F(LintrelPowerTestRun, NoLoadReadingsAreJudgedAgainstTheirLimits) {
  // The values sit on and just beyond the limits, which are themselves allowed: battery A at 0.25
  // passes while battery B at 0.26 fails, and the ground passes at 2.0 but fails at -2.1.
  const PowerLimitCase cases[] = {
      {"protected 12 V of 0", &LintrelPowerReading::protected_12v_voltage, 0.0f, true},
      {"protected 12 V below 0", &LintrelPowerReading::protected_12v_voltage, -0.1f, false},
      {"battery A current at the limit", &LintrelPowerReading::battery_a_current, 0.25f, true},
      {"battery B current above", &LintrelPowerReading::battery_b_current, 0.26f, false},
      {"ground at +2.0", &LintrelPowerReading::aux_harness_ground_voltage, 2.0f, true},
      {"ground below -2.0", &LintrelPowerReading::aux_harness_ground_voltage, -2.1f, false},
      {"controller below 12.0", &LintrelPowerReading::controller_12v_voltage, 11.9f, false},
  };
  for (const PowerLimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    LintrelPowerTest test(context);
    // The inputs outlive each case, so the reading is made sound again before one field is
    // changed; otherwise the faults of earlier cases would add up.
    inputs.readings[0] = sound_lintrel_reading();
    inputs.readings[0].*c.quantity = c.value;
    test.start_test(health_check_config(lintrel_planter(2, {})));
    // Three seconds for the reading and 0.1 s for the ticks around it. State 5 is expected in
    // failing cases too: a bad no-load reading is recorded and does not end the run.
    run_for(test, 3'100'000);
    EXPECT_EQ(test.state(), 5);
    EXPECT_EQ(test.record().no_load_test_passed, c.passes ? 1 : 0);
  }
}

TEST_F(LintrelPowerTestRun, AReadingWaitsForMoreThanThreeSecondsLessOneMicrosecond) {
  start(lintrel_planter(2, {}));
  EXPECT_EQ(test_.state(), 3);  // no drive: straight to no load
  // The first tick only moves the check from state 3 to 4; the wait for the reading belongs to
  // state 4.
  clock.advance_us(kTickUs);
  test_.update_state();
  ASSERT_EQ(test_.state(), 4);
  test_.update_state();  // the state's time runs from the update that first sees it
  // 2,999,999 us after that update the state still holds, and one more microsecond makes the full
  // 3,000,000 and lets the reading be taken. Without the extra update, the time would only begin
  // to run here and the last step would find state 4 again.
  clock.advance_us(2'999'999);
  test_.update_state();
  EXPECT_EQ(test_.state(), 4);
  clock.advance_us(1);
  test_.update_state();
  EXPECT_EQ(test_.state(), 5);
}

TEST_F(LintrelPowerTestRun, ReleasedSwitchesCancelOnlyWithADriveConfigured) {
  start(lintrel_planter(2, {1}));
  test_.process_variable_rate_state(lintrel_vr_state(true));
  run_for(test_, 4'000'000);
  // The cancel happens inside this call, so the state is checked without another tick. The record
  // shows 9 for released switches, where a cancel through stop_test() gives 8.
  test_.process_variable_rate_state(lintrel_vr_state(false));
  EXPECT_EQ(test_.state(), 20);
  EXPECT_EQ(test_.record().test_state, 9);
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Power: Canceled"});
  // A canceled run must leave the outputs as a finished one does: clutch rows back at 1 and motors
  // at 0.
  EXPECT_EQ(clutch_packets().back().rows[0], 1);
  EXPECT_EQ(motor_packets().back().drive_records[0], 0);

  LintrelPowerTest without_drive(context);
  without_drive.start_test(health_check_config(lintrel_planter(2, {})));
  // With no drive there is no switch to wait for, so the released state is ignored and the run
  // goes on to its normal end.
  without_drive.process_variable_rate_state(lintrel_vr_state(false));
  run_for(without_drive, 20'000'000);
  EXPECT_EQ(without_drive.state(), 19);
}

TEST_F(LintrelPowerTestRun, SectionsOfAnAbsentModuleAreNeitherTestedNorFailed) {
  auto config = lintrel_planter(30, {});
  std::vector<int> rows(30);
  // Every row is its own section, which gives 30 outputs, more than the 24 tested on the one
  // module present. Sections 24 to 29 are skipped, and the section result must still be a pass.
  for (int row = 0; row < 30; ++row) rows[static_cast<std::size_t>(row)] = row;
  set_lintrel_swath(config, Swath::CONTROL_ROW_CLUTCHES, Swath::CLUTCH_TYPE_ELECTRIC, rows, 30);
  start(config);
  run_for(test_, 120'000'000);
  ASSERT_EQ(test_.state(), 19);
  EXPECT_EQ(test_.record().swath_sections_tested, 24);
  EXPECT_EQ(test_.record().swath_sections[29].tested, 0);
  EXPECT_EQ(test_.record().swath_section_test_passed, 1);
}

TEST_F(LintrelPowerTestRun, HarnessSectionsSumTheirBatteryBOutputs) {
  auto config = lintrel_planter(24, {});
  // All 24 rows are on section 1 and none on section 0. The harness serves three rows per clutch,
  // so 24 rows make the 8 clutches expected below, and their currents add up: 8 times 0.1 A is 0.8
  // A.
  set_lintrel_swath(config, Swath::CONTROL_DRIVELINE_DISCONNECTS, Swath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS,
                    std::vector<int>(24, 1), 2);
  start(config);
  run_for(test_, 60'000'000);
  ASSERT_EQ(test_.state(), 19);
  const LintrelSectionPowerResult& section = test_.record().swath_sections[1];
  EXPECT_EQ(section.tested, 1);
  EXPECT_EQ(section.clutch_count, 8);
  EXPECT_FLOAT_EQ(section.pwm_voltage, 13.4f);
  EXPECT_FLOAT_EQ(section.pwm_current, 0.8f);   // eight battery B outputs of 0.1 A
  EXPECT_EQ(clutch_packets().back().count, 0);  // section mode 0
}

TEST_F(LintrelPowerTestRun, ACancelWhileIdleStillStopsPlanterControl) {
  test_.stop_test();
  EXPECT_EQ(test_.state(), 20);
  EXPECT_EQ(test_.record().test_state, 8);
  EXPECT_EQ(outputs.stops, std::vector<int32_t>{5});
  EXPECT_EQ(event_texts(), std::vector<std::string>{"Power: Canceled"});
  // A run that never started leaves no timestamp, although the stop and the event are still sent.
  EXPECT_TRUE(outputs.timestamps.empty());
}

TEST_F(LintrelPowerTestRun, WithoutTheFirstModuleTheStartIsIgnored) {
  // The second module alone is not enough: the start depends on the first one, and a refused start
  // makes no output call at all.
  inputs.present = {false, true};
  start(lintrel_planter(2, {}));
  EXPECT_EQ(test_.state(), 0);
  EXPECT_TRUE(outputs.calls.empty());
}

}  // namespace
