// The test stand's controller: the operator's start and stop, a test from
// start to its stored run, commands sent only on change, the meter motor's
// direction, the blower of a Finger meter, the alarms, the buttons, the
// motor type and the stand's clock.
#include <gtest/gtest.h>

#include <string>

#include "dataproc/test_stand/test_stand_fixture.h"
#include "options/options.h"
#include "support/scoped_option.h"

// The blocks are packed: fields are compared as copies (unary plus).
namespace test_stand_test {
namespace {

// Drives the stand's controller through its public calls and checks the state, posts, outputs and
// commands that result. Most tests change an input, send a data packet or let time pass, then look
// at what changed. Data packets and ticks do different parts of the work, so their order within a
// test matters. Looking at the sent commands also empties the queue, which sets the point from
// which the next look counts.
TEST_F(TestStandTest, StartAndStopFollowTheTestState) {
  // One call made in a forced state, with its answer, the state afterwards and the message; a
  // refusal keeps the state.
  struct Case {
    bool start;
    int32_t state;
    bool accepted;
    int32_t state_after;
    const char* message;
  };
  const Case cases[] = {
      {true, CXULTRA_TEST_IDLE, true, CXULTRA_TEST_START, ""},
      {true, CXULTRA_TEST_COMPLETE, true, CXULTRA_TEST_START, ""},
      {true, CXULTRA_TEST_RUNNING, false, CXULTRA_TEST_RUNNING, "Another test is already in progress."},
      {true, CXULTRA_TEST_ENDING, false, CXULTRA_TEST_ENDING, "Another test is already in progress."},
      {false, CXULTRA_TEST_START, true, CXULTRA_TEST_ENDING, ""},
      {false, CXULTRA_TEST_RUNNING, true, CXULTRA_TEST_ENDING, ""},
      {false, CXULTRA_TEST_IDLE, false, CXULTRA_TEST_IDLE, "A test is not currently in progress."},
      {false, CXULTRA_TEST_COMPLETE, false, CXULTRA_TEST_COMPLETE, "A test is not currently in progress."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.start ? "start in " : "stop in ") << c.state);
    {
      // The lock ends with the inner block, before the controller is called.
      std::lock_guard lock(calvex_ultra_test_stand_mutex());
      calvex_ultra_test_stand().status.test_state = c.state;
      calvex_ultra_test_stand().selected_test = 3;
    }
    std::string message;
    EXPECT_EQ(c.start ? calvex_ultra_start_test(&message) : calvex_ultra_stop_test(&message), c.accepted);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(+calvex_ultra_get_status().test_state, c.state_after);
    // Forcing the state posts nothing, so a refused call has to post the status too: in the third
    // case RUNNING must replace the START posted before it.
    EXPECT_EQ(+last_posted<CalvexUltraTestStatus>(GUI_DATA_IN_CXULTRA_TEST_STATE).test_state, c.state_after);
    // States 1 to 3 count as a test in progress; those below and above do not.
    EXPECT_EQ(calvex_ultra_test_in_progress(), c.state_after >= 1 && c.state_after <= 3);
  }
}

TEST_F(TestStandTest, ATestRunsToAStoredRunAndTheNextNumber) {
  // Set before the start, so the run gets number 7 and the number written out afterwards is 8.
  in_.settings.test_number = 7;
  start();
  run_test();
  const CalvexUltraTestRecord run = calvex_ultra_get_test_record();
  EXPECT_EQ(+run.test_number, 7U);
  EXPECT_EQ(+run.opportunity_count, 30);
  EXPECT_EQ(+run.test_end_time, 1'700'000'000);
  // Each data packet of the run had 40 rpm, so the average is exactly 40.
  EXPECT_EQ(+run.rotational_speed, 40.0F);  // the average of the stand's data
  EXPECT_EQ(outputs_.test_number, 8U);
  EXPECT_TRUE(calvex_ultra_completed_test_selected());
  // The run is complete and stored but is still the live one, not one loaded from the log.
  EXPECT_FALSE(calvex_ultra_log_test_selected());
  EXPECT_EQ(calvex_ultra_test_summaries().count(7), 1U);
  EXPECT_EQ(+last_posted<CalvexUltraHistogram>(GUI_DATA_IN_CXULTRA_HISTOGRAM).test_number, 7);
  // Seeds of a completed run are the stand's alone.
  EXPECT_EQ(seeds(5), CXULTRA_TEST_COMPLETE);
  // The five late seeds must not raise the count above the 30 of the finished run.
  EXPECT_EQ(+calvex_ultra_get_test_record().opportunity_count, 30);
}

TEST_F(TestStandTest, AFullDriveShowsThePopupAndStoresNothing) {
  start();
  // Replaces the fixture's 10 percent before the run is stored. The test still reaches its
  // complete state; what fails is the storing, so no run is selected afterwards.
  in_.display.drive_usage_percent = 97.0F;
  run_test();
  EXPECT_EQ(outputs_.popups, std::vector<std::string>{"The test log cannot be saved due to insufficient disk space"});
  EXPECT_TRUE(calvex_ultra_test_summaries().empty());
  EXPECT_FALSE(calvex_ultra_completed_test_selected());
}

TEST_F(TestStandTest, CommandsAreSentOnlyWhenTheyChange) {
  start();
  tick();
  // The first update has nothing earlier to compare with, so it sends its commands.
  const std::vector<SentCommand> first = sent();
  EXPECT_FALSE(first.empty());
  tick();
  tick();
  EXPECT_TRUE(sent().empty()) << "nothing changed";
  // The spacing goes from 1 ft to 34848 / 30000, about 1.16 ft. The tick sends the new thresholds,
  // and the drive gets the spacing with the next data packet.
  in_.settings.population_set_point = 30000.0;
  tick();
  EXPECT_EQ(subs(sent()), std::vector<int32_t>{ThreadComm::COMM_IN_CX_SET_MP_THRESHOLDS});
  data(StandData{});
  EXPECT_EQ(subs(sent()), std::vector<int32_t>{ThreadComm::COMM_IN_CX_SRM_MOTOR}) << "the new spacing reaches the drive";
  // The same data again must send nothing.
  data(StandData{});
  EXPECT_TRUE(sent().empty());
  // A ready stand may have lost what it was told, so the earlier commands no longer count as sent.
  // The list is compared in order.
  calvex_ultra_ready(in_);
  EXPECT_EQ(subs(sent()), (std::vector<int32_t>{ThreadComm::COMM_IN_CX_METER_MOTOR_COMMANDS,
                                                ThreadComm::COMM_IN_CX_SRM_MOTOR,
                                                ThreadComm::COMM_IN_CX_VACUUM_MOTOR_COMMANDS,
                                                ThreadComm::COMM_IN_CX_TEST_COMMANDS,
                                                ThreadComm::COMM_IN_CX_START_LIVE_SEED_DATA,
                                                ThreadComm::COMM_IN_CX_SET_MP_THRESHOLDS}))
      << "a ready stand gets everything";
}

TEST_F(TestStandTest, AWhiteMeterTurnsCounterClockwiseAfterTheMotorStopped) {
  start();
  tick();
  data(StandData{});
  EXPECT_EQ(+calvex_ultra_get_status().meter_motor_enabled, 1);
  EXPECT_EQ(+calvex_ultra_get_status().counter_clockwise, 0);
  // Clears the queue, so the loop below sees only the commands of the change of direction.
  sent();
  // Changed while the motor turns. The direction may change only after the stand reports a stop:
  // disable, wait for the stopped status, then enable the other way.
  in_.settings.meter_type = 2;
  tick();
  EXPECT_EQ(+calvex_ultra_get_status().meter_motor_enabled, 0) << "still running: disabled first";
  EXPECT_TRUE(outputs_.popups.empty());
  StandData stopped;
  // Clears the meter motor's two bits and leaves the blower running.
  stopped.status = 0x30;
  data(stopped);
  tick();
  EXPECT_EQ(+calvex_ultra_get_status().meter_motor_enabled, 1);
  EXPECT_EQ(+calvex_ultra_get_status().counter_clockwise, 1);
  bool sent_counter_clockwise = false;
  for (const SentCommand& command : sent()) {
    // Each meter command overwrites the result, so the last one decides. Bit 0 of the first
    // parameter enables the motor; the second gives the direction.
    if (command.sub != ThreadComm::COMM_IN_CX_METER_MOTOR_COMMANDS) continue;
    sent_counter_clockwise = (command.parameters[0] & 1) == 1 && command.parameters[1] == 1;
  }
  EXPECT_TRUE(sent_counter_clockwise) << "the last meter command: enabled, counter-clockwise";
  tick();
  EXPECT_EQ(outputs_.popups,
            std::vector<std::string>{"White Mode has been selected. The motor will now rotate counter-clockwise."});
}

TEST_F(TestStandTest, AWhiteMeterAtStartTurnsCounterClockwiseWithoutAPopup) {
  // Set before the start, so there is no change of mode to announce and no running motor to stop
  // first.
  in_.settings.meter_type = 2;
  start();
  tick();
  EXPECT_EQ(+calvex_ultra_get_status().counter_clockwise, 1);
  EXPECT_EQ(+calvex_ultra_get_status().meter_motor_enabled, 1);
  EXPECT_TRUE(outputs_.popups.empty());
}

TEST_F(TestStandTest, AFingerMeterNeverEnablesTheBlower) {
  in_.settings.meter_type = 0;
  start();
  StandData blower_off;
  // The meter motor runs and the blower does not, so the status by itself gives no reason to show
  // the blower enabled.
  blower_off.status = 0x03;
  // Repeated, so that a later packet or tick would also be caught enabling it.
  for (int i = 0; i < 3; ++i) {
    data(blower_off);
    tick();
  }
  EXPECT_EQ(+calvex_ultra_get_status().blower_enabled, 0);
  // Shows that the meter type was what held the blower back: one tick with a Vacuum meter enables
  // it.
  in_.settings.meter_type = 1;
  tick();
  EXPECT_EQ(+calvex_ultra_get_status().blower_enabled, 1);
}

TEST_F(TestStandTest, AlarmsNeedTheirTimeOffTarget) {
  in_.settings.ground_speed_target = 5.0F;
  in_.settings.vacuum_target = 15.0F;
  start();
  tick();
  StandData slow;  // 40 rpm x 12 cells at 1 ft: 5.45 mph, within 10 %
  // 30 x 12 cells x 1 ft is 360 ft a minute, or 21600 ft an hour, against a target of 5 mph.
  slow.rpm = 30;   // 4.09 mph: 18 % off
  slow.vacuum_tenths = 100;  // 10: 33 % off
  data(slow);
  tick();
  EXPECT_EQ(+calvex_ultra_get_status().speed_alarm, 0);
  // The slow data came at 1.1 s and the first tick after it at 1.2 s. This step and the next tick
  // bring the clock to 3.25 s: over 2 s off target but under 3 s.
  tick(1'950'000);
  data(slow);
  tick();
  EXPECT_EQ(+calvex_ultra_get_status().speed_alarm, 0);
  EXPECT_EQ(+calvex_ultra_get_status().vacuum_alarm, 1) << "2 s for the vacuum";
  // Now at 4.25 s, which is more than 3 s after either starting point.
  tick(1'000'000);
  EXPECT_EQ(+calvex_ultra_get_status().speed_alarm, 1) << "3 s for the speed";
  // The default data is back in range: 15.0 meets the vacuum target and 5.45 mph is 9 % above 5.
  // The alarms end without a waiting time.
  data(StandData{});
  tick();
  EXPECT_EQ(+calvex_ultra_get_status().speed_alarm, 0);
  EXPECT_EQ(+calvex_ultra_get_status().vacuum_alarm, 0);
}

TEST_F(TestStandTest, ASpeedButtonLeavesACompletedRunBeforeItChangesTheTarget) {
  start();
  run_test();
  StandData press;
  // One press in the packet; a second packet with the same value counts as another press.
  press.buttons[0] = 1;
  data(press);
  EXPECT_EQ(+calvex_ultra_get_status().test_state, CXULTRA_TEST_IDLE);
  // The first press is used up by leaving the completed run, so the target keeps its value.
  EXPECT_EQ(outputs_.ground_speed_target, 5.0F);
  data(press);
  // One press adds 0.1. The comparison allows for rounding because 0.1 has no exact binary form.
  EXPECT_FLOAT_EQ(outputs_.ground_speed_target, 5.1F);
  EXPECT_FLOAT_EQ(+calvex_ultra_get_status().ground_speed_target, 5.1F);
}

TEST_F(TestStandTest, TheGroundSpeedTargetStaysBelowTheMaximumSpeed) {
  // Fewer cells lower the top speed, so the limit lies within reach of the button.
  in_.settings.cells_per_revolution = 3;
  start();
  const float maximum = calvex_ultra_max_ground_speed(false);
  // 3 cells at 100 rpm drop 5 seeds a second; at 1 ft each that is 5 ft/s, or about 3.41 mph.
  EXPECT_NEAR(maximum, 3 * 100 / 60.0 * 1.0 * 3600 / 5280, 1e-3);
  StandData press;
  // 100 steps of 0.1 ask for 10 mph more, far above the limit.
  press.buttons[0] = 100;
  data(press);
  EXPECT_LE(outputs_.ground_speed_target, maximum);
  // Asking also clears the flag, so the second call answers false.
  EXPECT_TRUE(calvex_ultra_max_speed_reached());
  EXPECT_FALSE(calvex_ultra_max_speed_reached()) << "only once";
}

TEST_F(TestStandTest, TheDriveStatusSetsTheMotorTypeAndTheTile) {
  start();
  struct Case {
    uint8_t first;
    uint8_t second;
    int32_t motor_type;
    int32_t tile;
  };
  // The columns are the two drive states, the motor type and the tile, with -1 for no tile update.
  // The second drive wins when both report 4. The order matters: the third case expects no update
  // because the second already showed tile 60.
  const Case cases[] = {{4, 0, 1, 60}, {0, 4, 2, 60}, {4, 4, 2, -1}, {0, 0, 0, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motor_type);
    // Forgets the tiles of the case before, so only this packet's update is compared.
    outputs_.tiles.clear();
    ThreadComm::DcKrotorStatusPacket packet{};
    packet.entries[0][0].state = c.first;
    packet.entries[0][1].state = c.second;
    calvex_ultra_motor_status(packet.header);
    EXPECT_EQ(+calvex_ultra_get_status().motor_type, c.motor_type);
    if (c.tile < 0) {
      EXPECT_TRUE(outputs_.tiles.empty()) << "unchanged";
    } else {
      EXPECT_EQ(outputs_.tiles, (std::vector<std::array<int32_t, 3>>{{10, 13, c.tile}}));
    }
  }
}

TEST_F(TestStandTest, TheStandsClockIsTakenOnlyWhileTheDisplaysIsUnset) {
  start();
  // 2020-09-13 12:26:40 UTC.
  const uint32_t word = 26u | (12u << 6) | (13u << 11) | (9u << 16) | (0u << 20) | (20u << 23) | (1u << 30);
  StandData clock;
  // The first closing byte is the seconds, 40; the packed word follows with its low byte first.
  clock.closing = {40, static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                   static_cast<uint8_t>(word >> 24)};
  data(clock);
  EXPECT_TRUE(outputs_.clock_settings.empty()) << "the display's clock is set";
  // 1000 seconds after the start of 1970 stands for a display whose clock was never set, so the
  // stand's time is taken.
  in_.wall_seconds = 1000;
  data(clock);
  EXPECT_EQ(outputs_.clock_settings, std::vector<int64_t>{1'600'000'000});
  // Day 1, month 1, year 10 in the same layout. The display's clock is still unset here, so the
  // refusal comes from the stand's own date.
  const uint32_t early = (1u << 11) | (1u << 16) | (10u << 23) | (1u << 30);  // 2010
  clock.closing = {0, static_cast<uint8_t>(early), static_cast<uint8_t>(early >> 8), static_cast<uint8_t>(early >> 16),
                   static_cast<uint8_t>(early >> 24)};
  data(clock);
  EXPECT_EQ(outputs_.clock_settings.size(), 1U) << "the stand's clock is unset too";
}

TEST_F(TestStandTest, DevelopmentRunsAreStoredAtStartOnce) {
  // The option belongs to the whole process; the scoped object keeps the change to this test.
  ScopedOption runs(opt::generate_cxultra_runs, 3);
  in_.settings.test_number = 5;
  start();
  // The start uses the option up, so another start would not add the runs again.
  EXPECT_EQ(opt::generate_cxultra_runs, 0);
  const CalvexUltraTestSummaries stored = calvex_ultra_test_summaries();
  ASSERT_EQ(stored.size(), 3U);
  // Three runs from number 5 take 5, 6 and 7, which leaves 8 as the next.
  EXPECT_EQ(stored.begin()->first, 5);
  EXPECT_EQ(stored.rbegin()->first, 7);
  EXPECT_EQ(outputs_.test_number, 8U);
  for (const auto& [number, run] : stored) EXPECT_EQ(+run.test_end_time, 1'700'000'000) << number;
}

TEST_F(TestStandTest, ThePublishServicePostsTheTotalsAndTheirSeedCountsAndResetZeroesThem) {
  start();
  StandData pulses;
  pulses.closing = {12, 30, 0, 28, 2 << 6};  // finger revolutions, middle seeds, level, bottom seeds
  // Sent twice because the counts of each packet are added up: 2 x 12 finger revolutions, 2 x 30
  // middle seeds and 2 x 28 bottom seeds.
  data(pulses);
  data(pulses);
  posted<CalvexUltraTestRecord>(GUI_DATA_IN_CXULTRA_TEST_DATA);
  const struct {
    bool reset;
    int32_t finger, middle, bottom;
  } cases[] = {{false, 24, 60, 56}, {true, 0, 0, 0}, {false, 0, 0, 0}};
  // The cases share the module and run in order. A reset zeroes the totals before they are posted,
  // so the second case already shows zeros and the third shows that they stay.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reset);
    calvex_ultra_test_stand_publish(c.reset);
    const CalvexUltraTestRecord record = last_posted<CalvexUltraTestRecord>(GUI_DATA_IN_CXULTRA_TEST_DATA);
    int32_t totals[3];
    std::memcpy(totals, record.pulse_totals, sizeof totals);  // the record is packed
    EXPECT_EQ(totals[kCxFingerRevolutionsTotal], c.finger);
    EXPECT_EQ(totals[kCxMiddleSeedTotal], c.middle);
    EXPECT_EQ(totals[kCxBottomSeedTotal], c.bottom);
    const GuiSeedSensorCounts counts = last_posted<GuiSeedSensorCounts>(GUI_DATA_IN_SEED_SENSOR_COUNTS);
    EXPECT_EQ(counts.glimora, c.middle) << "the optical sensor is the middle one";
    EXPECT_EQ(counts.tallivo, c.bottom);
  }
}

TEST_F(TestStandTest, NotificationsShowTheirPopups) {
  // No start is needed: the popups go to the outputs that the fixture gave the module.
  calvex_ultra_notification(10);
  calvex_ultra_notification(11);
  calvex_ultra_notification(12);
  // Three notifications but two popups: one of the codes shows nothing.
  ASSERT_EQ(outputs_.popups.size(), 2U);
  EXPECT_EQ(outputs_.popups[1],
            "The Meter Motor has been shut down because the safe operating range of motor torque has been exceeded.");
}

}  // namespace
}  // namespace test_stand_test
