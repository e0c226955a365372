// The kRotor voltage/current test over recording outputs and a manual
// clock: its record's start contents, the switch handshake and stops, the
// stages of one and two tanks, the packets it sends, its results, events
// and completion times, and its CSV log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dataproc/health_checks/krotor/krotor_voltage_current_test.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "support/debug_log_lines.h"
#include "support/health_check_run.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using veltrin::config::PlanterConfig_Planter;
using Event = RecordingHealthCheckOutputs::Event;
using Request = RecordingHealthCheckOutputs::Request;

constexpr int kRows = 4;
// The length of a run on one tank: three pre-speed stages of 1 s, two settle stages of 3 s and two
// data stages of 10 s, or 3 + 6 + 20 = 29 s. A planter with two tanks takes twice as long.
constexpr int64_t kOneTankUs = 29'000'000;

// The test object uses the clock and the outputs declared above it, and its logs go into the data
// directory made by the constructor. The system info is handed over anew with each call, so a test
// may replace it between runs.
class KRotorVoltageCurrentRunTest : public ::testing::Test {
 protected:
  KRotorVoltageCurrentRunTest() { ::mkdir("data", 0755); }

  // Type 0 is the no load test and type 1 the full load test. They differ in log file, event
  // numbers and completion timestamp.
  void start(uint32_t type, PlanterConfig_Planter::DriveSystem drive = PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR) {
    test_.start_test(health_check_config(krotor_health_check_planter(kRows, drive)), type);
  }

  // Every row answers with sound readings of the device asked for.
  void feed_sound_drives(int rows = kRows) {
    // Readings follow the speed of the present stage, 30 turns per second up to the first data
    // stage and 80 after it, so that they pass the limits.
    const double rps = KRotorVoltageCurrentTest::kSpeedRps[test_.stage() <= KRotorVoltageCurrentTest::kData1 ? 0 : 1];
    // The device is taken from the last request that the test made: mask 1 asks for device 9, the
    // first tank, and mask 2 for device 10, the second. Before any request it is device 9. This
    // lets the readings follow the change of tanks without the test case knowing when it happens.
    const uint8_t device = outputs_.requests.empty() || outputs_.requests.back().device_mask == 1 ? 9 : 10;
    for (int row = 0; row < rows; ++row) {
      for (const HighSpeedSample& sample : sound_drive_samples(static_cast<uint16_t>(row + 1), device, rps)) {
        test_.process_srm_high_speed_data(sample, *info_);
      }
    }
  }

  void run(int64_t max_us, const std::function<void()>& feed, uint8_t switches = kAutoloadHeld) {
    run_health_check(test_, clock_, *info_, max_us, feed, switches);
  }

  void tick(uint8_t switches = kAutoloadHeld) { tick_health_check(test_, clock_, *info_, switches); }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = health_check_info(kRows);
  KRotorVoltageCurrentTest test_{clock_, outputs_};
};

// Holds what the default record, a new test object and a record cleared by the wait have in
// common. Flags start at 1 and counts at 0, so the sums are either the number of flags or zero.
// The planned times are left out and checked by the caller.
void expect_start_contents(const GuiKRotorVoltageCurrentTestRecord& record) {
  for (const auto& row : record.rows) {
    for (const auto& tank : row.tanks) {
      EXPECT_EQ(tank.pass, 1u);
      const GuiKRotorDriveRecord& drive = tank.drive;
      EXPECT_EQ(drive.voltage_min_ok + drive.voltage_avg_ok, 2u);
      EXPECT_EQ(drive.voltage_seen + drive.voltage_recorded + drive.voltage_sum + drive.responses, 0u);
      for (const GuiKRotorSpeedRecord& speed : drive.speeds) {
        EXPECT_EQ(speed.current_ok + speed.duty_min_ok + speed.duty_max_ok + speed.speed_ok, 4u);
        EXPECT_EQ(speed.current_sum + speed.current_recorded + speed.current_seen + speed.duty_seen +
                      speed.duty_recorded + speed.speed_seen + speed.speed_recorded + speed.speed_sum,
                  0u);
      }
    }
    EXPECT_EQ(row.pass, 1u);
  }
  const GuiKRotorOverall& overall = record.overall;
  EXPECT_EQ(overall.voltage_ok + overall.response_flag_1 + overall.response_flag_2, 3u);
  EXPECT_EQ(overall.voltage_reading_total, 0u);
  for (const auto& speed : overall.speeds) {
    EXPECT_EQ(speed.ok + speed.current_ok[0] + speed.current_ok[1] + speed.duty_ok + speed.speed_ok, 5u);
  }
  EXPECT_EQ(overall.waiting_time_s, 0u);
  EXPECT_EQ(record.start_us, 0);
  EXPECT_EQ(record.remaining_us + record.row_count + record.reporting_count + record.packet_total, 0u);
  EXPECT_EQ(record.pass, 1u);
  EXPECT_EQ(record.state, 0u);
  EXPECT_EQ(record.tank_index, 0u);
}

TEST_F(KRotorVoltageCurrentRunTest, TheRecordStartsWithItsStartContentsAndTheWaitClearsItAgain) {
  expect_start_contents(GuiKRotorVoltageCurrentTestRecord{});  // the GUI model's copy before any packet
  expect_start_contents(test_.record());
  // Three of these, two settles and two data stages make up the 29 s of a tank.
  EXPECT_EQ(test_.record().overall.pre_speed_us, 1'000'000u);
  EXPECT_EQ(test_.record().overall.settle_us, 3'000'000u);
  EXPECT_EQ(test_.record().overall.data_us, 10'000'000u);
  EXPECT_EQ(test_.record().speed_rps[0], 30u);
  EXPECT_EQ(test_.record().speed_rps[1], 80u);

  start(0);
  // Runs once to completion first, so that the record is full of results for the second start to
  // clear.
  run(2 * kOneTankUs, [this] { feed_sound_drives(); });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  const uint16_t voltage_min = test_.record().rows[0].tanks[0].drive.voltage_min;
  EXPECT_EQ(voltage_min, 520);

  start(0);
  // With the switches released the test stays in its wait, which is the step that clears the
  // record.
  tick(0);
  GuiKRotorVoltageCurrentTestRecord cleared = test_.record();
  // The first run moved the wall clock on by 29 s from 1'700'000'000, and the wait notes the time
  // in whole seconds.
  EXPECT_EQ(cleared.overall.waiting_time_s, 1'700'000'029u);
  // The wait itself fills in these four fields. They are set back in the copy so that the rest can
  // be compared with the start contents.
  cleared.overall.waiting_time_s = 0;
  cleared.row_count = 0;
  cleared.remaining_us = 0;
  cleared.state = 0;
  expect_start_contents(cleared);
  EXPECT_EQ(cleared.rows[0].tanks[0].drive.voltage_min, voltage_min);  // kept for the first reading
}

TEST_F(KRotorVoltageCurrentRunTest, WaitsForTheAutoloadSwitchesThenRunsItsStagesAndCompletes) {
  start(0);
  EXPECT_EQ(test_.state(), CheckState::WaitingForAutoload);
  // The first tick of the wait sends a packet with zero speed, so the drives are held still until
  // the switches are on.
  tick(0);
  ASSERT_EQ(outputs_.starts.size(), 1u);
  EXPECT_EQ(outputs_.starts[0].id, 17);
  EXPECT_EQ(outputs_.starts[0].speed, 0.0f);
  EXPECT_EQ(outputs_.gui_types, std::vector<int32_t>{GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST});
  // The remaining time stays at the full 29 s during the wait, as the run has not begun.
  EXPECT_EQ(outputs_.last_gui_record<GuiKRotorVoltageCurrentTestRecord>().remaining_us, 29'000'000u);
  for (int i = 0; i < 20; ++i) tick(0x02);  // one auto-load switch is not enough
  EXPECT_EQ(test_.state(), CheckState::WaitingForAutoload);

  tick();
  EXPECT_EQ(test_.state(), CheckState::Active);
  // Data is first asked for when the test goes active. Nothing was requested during the whole
  // wait.
  EXPECT_EQ(outputs_.requests, (std::vector<Request>{{1, 0x000F}}));
  std::vector<uint32_t> stages;
  run(kOneTankUs + 1'000'000, [&] {
    // Notes a stage only when it differs from the last one, so the list shows the order and would
    // also reveal a stage entered twice.
    if (stages.empty() || stages.back() != test_.stage()) stages.push_back(test_.stage());
    feed_sound_drives();
  });
  EXPECT_EQ(stages, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(test_.state(), CheckState::Complete);

  // Zero speed while waiting, 30 and 80 RPS on tank 1, then the stop's zero speed.
  ASSERT_EQ(outputs_.starts.size(), 4u);
  // The speed of the packet is an eighth of the target in turns per second: 30 / 8 = 3.75 and 80 /
  // 8 = 10.
  EXPECT_FLOAT_EQ(outputs_.starts[1].speed, 3.75f);
  EXPECT_EQ(outputs_.starts[1].targets[0][0], 30.0f);
  // The targets are indexed by row and then by tank. On a planter with one tank the second column
  // stays at zero.
  EXPECT_EQ(outputs_.starts[1].targets[53][1], 0.0f);
  EXPECT_FLOAT_EQ(outputs_.starts[2].speed, 10.0f);
  EXPECT_EQ(outputs_.starts[2].targets[0][0], 80.0f);
  EXPECT_EQ(outputs_.starts[3].targets[0][0], 0.0f);
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{17});
  EXPECT_EQ(outputs_.requests.back(), (Request{1, 0}));
  EXPECT_GE(outputs_.requests.size(), 29u);  // one a second while active
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{1068, " - 4 of 4 SRMs reporting"}}));
  ASSERT_EQ(outputs_.timestamps.size(), 1u);
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::KrotorNoload);
  const GuiKRotorVoltageCurrentTestRecord& record = test_.record();
  EXPECT_EQ(record.pass, 1u);
  EXPECT_EQ(record.reporting_count, 4u);
  // Row 3 at the high speed. The raw reading is 400 for 80 turns per second, or 5 for each turn.
  EXPECT_EQ(record.rows[2].tanks[0].drive.speeds[1].speed_min, 400);
}

TEST_F(KRotorVoltageCurrentRunTest, ATwoTankPlanterRunsTheStagesTwiceWithTheSecondDevice) {
  // This drive system has two tanks, which doubles the run. The type is 1, so the full load log
  // and its events are used.
  start(1, PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  tick();
  int tank_2_requests = 0;
  run(2 * kOneTankUs + 1'000'000, [&] {
    feed_sound_drives();
    // Counts the ticks at which the second device was the last one asked for. One is enough to
    // prove that the run went on to tank 2.
    if (!outputs_.requests.empty() && outputs_.requests.back() == Request{2, 0x000F}) ++tank_2_requests;
  });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  EXPECT_GT(tank_2_requests, 0);
  // A passed full load test posts 1071, where the no load test posts 1068.
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{1071, " - 4 of 4 SRMs reporting"}}));
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::Krotor);
  EXPECT_GT(test_.record().rows[0].tanks[1].drive.responses, 0);
  EXPECT_EQ(test_.record().tank_count, 2u);

  const std::string text = read_file_text(KRotorVoltageCurrentTest::kFullLoadPath);
  EXPECT_EQ(text.find("[kRotor Voltage Current Full Load Health Check "), 0u);
  // The first and the last occurrence are the same, so the columns are written once although the
  // stages run twice.
  EXPECT_EQ(text.find("Seconds After Test Start", 1), text.rfind("Seconds After Test Start"));  // one header
  // The lines carry the tank, the target speed and the stage, which is how the two passes can be
  // told apart.
  EXPECT_NE(text.find(",1,30,SETTLE_1,voltage,readings"), std::string::npos);
  EXPECT_NE(text.find(",2,80,DATA_2,speed,maximum"), std::string::npos);
  // Tank 2's lines cover the planter's rows, as the column titles do.
  const std::size_t columns_start = text.find('\n') + 1;
  const std::string columns = text.substr(columns_start, text.find('\n', columns_start) - columns_start);
  const std::size_t tank_2 = text.find(",2,30,SETTLE_1,voltage,readings");
  ASSERT_NE(tank_2, std::string::npos);
  // Goes back from the match to the line break before it, since the match begins after the time at
  // the start of the line.
  const std::size_t line_start = text.rfind('\n', tank_2) + 1;
  const std::string line = text.substr(line_start, text.find('\n', line_start) - line_start);
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), std::count(columns.begin(), columns.end(), ','));
}

// A start that is refused goes to the error state at once, and the next update leaves exactly one
// event, one stop and one GUI packet behind. The unknown type is reported with the full load
// number 1072, while the known type 0 keeps its own 1069.
TEST_F(KRotorVoltageCurrentRunTest, AStartItCannotRunStopsWithTheFullLoadErrorEvent) {
  struct Case {
    const char* name;
    uint32_t type;
    PlanterConfig_Planter::DriveSystem drive;
    int32_t event;
  };
  for (const Case& c : {Case{"type 2", 2, PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, 1072},
                        Case{"no electric drives", 0, PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, 1069}}) {
    SCOPED_TRACE(c.name);
    RecordingHealthCheckOutputs outputs;
    KRotorVoltageCurrentTest test(clock_, outputs);
    test.start_test(health_check_config(krotor_health_check_planter(kRows, c.drive)), c.type);
    EXPECT_EQ(test.state(), CheckState::StoppedError);
    test.update_state(0, *info_);
    EXPECT_EQ(outputs.events,
              (std::vector<Event>{{c.event, "- error - settle 3.0 sec - data 10.0 sec - 30 then 80 RPS"}}));
    EXPECT_EQ(outputs.stops, std::vector<int32_t>{17});
    EXPECT_TRUE(outputs.timestamps.empty());
    EXPECT_EQ(outputs.gui_types.size(), 1u);
  }
}

TEST_F(KRotorVoltageCurrentRunTest, WithoutAnyAnswerTheRunEndsInError) {
  start(0);
  // An empty feed means that no row ever answers.
  run(kOneTankUs + 1'000'000, {});
  EXPECT_EQ(test_.state(), CheckState::StoppedError);
  // The number is the same as for a completed run with failures. Only the text tells them apart:
  // here it is "- error" and the settings, there the count of reporting rows.
  EXPECT_EQ(outputs_.events,
            (std::vector<Event>{{1069, "- error - settle 3.0 sec - data 10.0 sec - 30 then 80 RPS"}}));
  EXPECT_TRUE(outputs_.timestamps.empty());
}

// All cases share one test object, so each start also shows that the test can run again after the
// stop before it. The two section switches end the run without any event, which is why their lists
// are empty.
TEST_F(KRotorVoltageCurrentRunTest, TheSwitchesAndTheStopCommandEndARunningTest) {
  struct Case {
    const char* name;
    uint8_t switches;
    bool network_up;
    bool stop_command;
    CheckState state;
    std::vector<Event> events;
  };
  const std::string settings = " - settle 3.0 sec - data 10.0 sec - 30 then 80 RPS";
  const std::vector<Case> cases = {
      {"middle section off", 0x32, true, false, CheckState::StoppedMiddleSectionOff, {}},
      {"master plant off", 0xA2, true, false, CheckState::StoppedMasterPlantOff, {}},
      {"auto-load released", 0x20, true, false, CheckState::StoppedAutoloadReleased,
       {{1070, "- autoload released" + settings}}},
      {"module network lost", kAutoloadHeld, false, false, CheckState::StoppedError, {{1069, "- error" + settings}}},
      {"stop command", kAutoloadHeld, true, true, CheckState::StoppedUser, {{1070, "- user stopped" + settings}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case with the lost network clears a field of the info, so each case gets a new one.
    info_ = health_check_info(kRows);
    start(0);
    // After 5 s of its 29 s the run is well under way and cannot end on its own.
    run(5'000'000, [this] { feed_sound_drives(); });
    ASSERT_EQ(test_.state(), CheckState::Active);
    // Drops the calls made while running, so that the order checked below starts with the stop.
    outputs_ = RecordingHealthCheckOutputs();
    if (!c.network_up) info_->system_status = 0;
    if (c.stop_command) {
      // The command takes effect at once, without a tick. The other cases need one, because
      // switches and network are only looked at there.
      test_.stop_test();
    } else {
      tick(c.switches);
    }
    EXPECT_EQ(test_.state(), c.state);
    EXPECT_EQ(outputs_.events, c.events);
    ASSERT_FALSE(outputs_.stops.empty());
    // Requests for data are turned off first, and planter control is told to stop two calls later.
    EXPECT_EQ(outputs_.calls[0], "data off");
    EXPECT_EQ(outputs_.calls[2], "stop 17");
    EXPECT_TRUE(outputs_.timestamps.empty());
    test_.stop_test();  // a stopped test stays as it is
    EXPECT_EQ(test_.state(), c.state);
  }
}

// Even with the switches held, the first tick after a start only acts on the wait: it clears the
// old results and sends zero speed. The second tick starts the run, so the drives are held at zero
// before each run and no old result leaks into it.
TEST_F(KRotorVoltageCurrentRunTest, WithTheSwitchesAlreadyHeldTheWaitIsActedOnBeforeTheRun) {
  start(0);
  run(kOneTankUs + 1'000'000, [this] { feed_sound_drives(); });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  outputs_ = RecordingHealthCheckOutputs();
  start(0);
  tick();
  EXPECT_EQ(test_.state(), CheckState::WaitingForAutoload);
  ASSERT_EQ(outputs_.starts.size(), 1u);
  EXPECT_EQ(outputs_.starts[0].speed, 0.0f);
  // The completed run had four rows reporting. Zero here shows that the clearing was done in the
  // tick of the wait.
  EXPECT_EQ(test_.record().reporting_count, 0u);
  EXPECT_EQ(test_.record().rows[0].tanks[0].drive.responses, 0);
  tick();
  EXPECT_EQ(test_.state(), CheckState::Active);
}

TEST_F(KRotorVoltageCurrentRunTest, AStartWhileRunningChangesNothingAndAStopAfterCompletionKeepsTheResults) {
  start(0);
  run(6'000'000, [this] { feed_sound_drives(); });
  ASSERT_EQ(test_.state(), CheckState::Active);
  const uint32_t stage = test_.stage();
  const std::string header = read_file_text(KRotorVoltageCurrentTest::kNoLoadPath);
  // The clock moves on so that a restart would not happen at the same moment as the first start.
  clock_.advance_us(1'000'000);
  // Asks for the other test type on purpose: if the start took effect, the full load log would
  // appear, which is checked below.
  start(1);
  EXPECT_EQ(test_.stage(), stage);
  EXPECT_EQ(test_.state(), CheckState::Active);
  EXPECT_EQ(read_file_text(KRotorVoltageCurrentTest::kNoLoadPath).substr(0, 60), header.substr(0, 60));
  EXPECT_FALSE(std::ifstream(KRotorVoltageCurrentTest::kFullLoadPath).good());

  // About 6 s of the run are already over, so another 29 s are more than it needs.
  run(kOneTankUs, [this] { feed_sound_drives(); });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  test_.stop_test();
  EXPECT_EQ(test_.state(), CheckState::Complete);
  EXPECT_EQ(test_.record().pass, 1u);
}

TEST_F(KRotorVoltageCurrentRunTest, WithTheForcedFinishTheRunNeedsNeitherSwitchesNorAnswers) {
  const ScopedOption debug(opt::d_krotor_health_check, 1);
  const ScopedOption forced(opt::d_health_check_forced_finish, 1);
  start(0);
  // No feed is given and no switch is held at any time. Without the two options this start would
  // stay in its wait.
  run(kOneTankUs + 1'000'000, {}, 0);
  EXPECT_EQ(test_.state(), CheckState::Complete);
  // The forced finish changes how the run ends but not how it is judged: the rows still fail, and
  // the event gives 0 of 4.
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{1069, " - 0 of 4 SRMs reporting"}}));
}

TEST_F(KRotorVoltageCurrentRunTest, ReadingsOutsideTheDataStagesAreSeenButNotRecorded) {
  start(0);
  run(kOneTankUs + 1'000'000, [this] {
    // The stage has to be brought up to date before it is read. Otherwise readings meant for the
    // last settle tick could land in a data stage and be recorded.
    test_.update_state(kAutoloadHeld, *info_);  // the stage of this tick
    const uint32_t stage = test_.stage();
    if (stage == KRotorVoltageCurrentTest::kSettle1 || stage == KRotorVoltageCurrentTest::kSettle2) {
      // Only row 1 answers, and only while settling.
      feed_sound_drives(1);
    }
  });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  const auto& tank = test_.record().rows[0].tanks[0];
  EXPECT_GT(tank.drive.responses, 0);
  // A reading counts as seen in any of these stages but is recorded only in a data stage.
  EXPECT_GT(tank.drive.speeds[0].current_seen, 0);
  EXPECT_EQ(tank.drive.speeds[0].current_recorded, 0);
  // The flags started at 1, so they do not simply stay set: a value with nothing recorded is
  // judged as failed when the run ends.
  EXPECT_EQ(tank.drive.speeds[0].current_ok + tank.drive.speeds[0].duty_min_ok + tank.drive.speeds[0].speed_ok, 0u);
  EXPECT_EQ(tank.pass, 0u);
  // Row 1 counts as reporting because it answered, although it failed.
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{1069, " - 1 of 4 SRMs reporting"}}));
}

TEST_F(KRotorVoltageCurrentRunTest, OnlyPacketsOfTheAskedDeviceFromKnownModulesCount) {
  start(0);
  // One tick acts on the wait and the second goes active. No tick follows, so the device asked for
  // stays the first one through all the cases.
  tick();
  tick();
  ASSERT_EQ(test_.state(), CheckState::Active);
  struct Case {
    const char* name;
    HighSpeedSample sample;
    // The counts run on from case to case, as all of them feed the same record. The order of the
    // cases therefore matters.
    uint16_t responses;
    uint16_t voltage_seen;
  };
  const HighSpeedMeasurement voltage{kHighSpeedVoltage, 520, 540};
  const std::vector<Case> cases = {
      {"the other tank's device", high_speed_sample(1, 10, voltage, voltage), 0, 0},
      {"module above 54", high_speed_sample(55, 9, voltage, voltage), 0, 0},
      {"module without a row", high_speed_sample(9, 9, voltage, voltage), 0, 0},
      {"no measurements", high_speed_sample(1, 9, voltage, voltage, 0), 1, 0},
      {"one measurement", high_speed_sample(1, 9, voltage, voltage, 1), 2, 1},
      {"an unknown kind", high_speed_sample(1, 9, {7, 1, 1}, voltage, 1), 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_.process_srm_high_speed_data(c.sample, *info_);
    EXPECT_EQ(test_.record().rows[0].tanks[0].drive.responses, c.responses);
    EXPECT_EQ(test_.record().rows[0].tanks[0].drive.voltage_seen, c.voltage_seen);
  }
  // The three packets turned away at the beginning are not in the total, and the other three came
  // from a single row.
  EXPECT_EQ(test_.record().packet_total, 3u);
  EXPECT_EQ(test_.record().reporting_count, 1u);
}

TEST_F(KRotorVoltageCurrentRunTest, TheGuiRecordIsPacedAndAFailedPacketIsTriedAgain) {
  start(0);
  // The start and the wait both call for a packet, but they share one.
  tick(0);  // urgent: the start and the wait
  EXPECT_EQ(outputs_.gui_types.size(), 1u);
  for (int i = 0; i < 4; ++i) tick(0);  // 240 ms: not due yet
  EXPECT_EQ(outputs_.gui_types.size(), 1u);
  tick(0);  // 300 ms: due and more than 200 ms since the last
  EXPECT_EQ(outputs_.gui_types.size(), 2u);

  // Going active changes the state and the stage in one tick: one packet,
  // tried again while none can be had, its failure logged once.
  take_log_lines();
  outputs_.gui_fails = true;
  tick();
  // The second tick fails as well and must not log the failure again.
  tick();
  EXPECT_EQ(test_.state(), CheckState::Active);
  EXPECT_EQ(outputs_.gui_types.size(), 2u);
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"KRotorVoltageCurrentTest _send_data_to_gui no packet for the GUI record"});
  outputs_.gui_fails = false;
  tick();
  // The packet that was due goes out at the first tick that can send it, with the state as it is
  // by then.
  EXPECT_EQ(outputs_.gui_types.size(), 3u);
  EXPECT_EQ(outputs_.last_gui_record<GuiKRotorVoltageCurrentTestRecord>().state,
            static_cast<uint32_t>(CheckState::Active));
  tick();
  EXPECT_EQ(outputs_.gui_types.size(), 3u);  // nothing due 60 ms later

  run(kOneTankUs, [this] { feed_sound_drives(); });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  // The end of the run is sent as well, so the GUI does not stay at the last paced record with
  // time remaining.
  const auto last = outputs_.last_gui_record<GuiKRotorVoltageCurrentTestRecord>();
  EXPECT_EQ(last.state, static_cast<uint32_t>(CheckState::Complete));
  EXPECT_EQ(last.remaining_us, 0u);
}

TEST_F(KRotorVoltageCurrentRunTest, ALogThatCannotBeOpenedLeavesNoFileAndTheRunGoesOn) {
  ::rmdir("data");
  // The constructor made the data directory and it has just been removed, so the log cannot be
  // created.
  start(0);
  run(kOneTankUs + 1'000'000, [this] { feed_sound_drives(); });
  EXPECT_EQ(test_.state(), CheckState::Complete);
  EXPECT_FALSE(std::ifstream(KRotorVoltageCurrentTest::kNoLoadPath).good());
  EXPECT_EQ(outputs_.last_gui_record<GuiKRotorVoltageCurrentTestRecord>().state,
            static_cast<uint32_t>(CheckState::Complete));
  // Having no file to copy counts as success.
  EXPECT_TRUE(test_.export_csv(1234567));  // nothing to copy
}

TEST_F(KRotorVoltageCurrentRunTest, APeriodTheLogCannotTakeIsWrittenAtTheNextTickItCan) {
  // The two trace lines waited for below are only logged with this option on.
  const ScopedOption debug(opt::d_krotor_health_check, 1);
  const char* const path = KRotorVoltageCurrentTest::kNoLoadPath;
  // Ticks until the text turns up in the log, at most 400 times or 24 s. Each round takes the
  // lines out of the log, so an old line cannot match twice.
  const auto tick_until = [this](const char* line) {
    for (int i = 0; i < 400; ++i) {
      feed_sound_drives();
      tick();
      if (count_lines_containing(take_log_lines(), line) > 0) return true;
    }
    return false;
  };
  take_log_lines();  // what earlier tests logged
  start(0);
  // Waits for the first period to be written, so the next one falls due while the path is blocked.
  ASSERT_TRUE(tick_until("_csv_period_write stage=SETTLE_1 _csv_next_write_usec="));
  ::unlink(path);
  ::mkdir(path, 0755);  // the log cannot be opened for appending
  // A directory now stands at the path, and opening it for writing fails. The lambda returns right
  // after the failed attempt, with that period still due.
  ASSERT_TRUE(tick_until("_csv_period_write returning because fopen failed"));
  ::rmdir(path);
  feed_sound_drives();
  tick();  // the period still due is written now, not a second later
  // The earlier file was deleted, so any reading found here comes from the one tick after the path
  // became free.
  EXPECT_NE(read_file_text(path).find("voltage,"), std::string::npos);
}

// The wall time set here is too early to be taken as real, so the title gets a number of seconds
// in place of a date.
TEST_F(KRotorVoltageCurrentRunTest, TheTitleCarriesTheMonotonicSecondsWhileTheClockIsNotSet) {
  clock_.set_wall_us(1'388'793'000'000'000);
  clock_.set_monotonic_us(41'500'000);
  start(0);
  run(2'000'000, [this] { feed_sound_drives(); });
  const std::string text = read_file_text(KRotorVoltageCurrentTest::kNoLoadPath);
  // The monotonic 41.5 s appear as 42, so the value is rounded and not cut off.
  EXPECT_EQ(text.substr(0, text.find('\n')), "[kRotor Voltage Current No Load Health Check 42]");
}

// A number outside the known ones gives "?" and not a null pointer, so the names can be printed
// unchecked. Stage 6 is the last one and 7 is the first number past the end.
TEST(KRotorVoltageCurrentNames, NameEveryNumberAndQuestionTheRest) {
  EXPECT_STREQ(KRotorVoltageCurrentTest::state_name(6), "STOPPED_MIDDLE_SECTION_OFF");
  EXPECT_STREQ(KRotorVoltageCurrentTest::state_name(10), "?");
  EXPECT_STREQ(KRotorVoltageCurrentTest::stage_name(6), "PRE_SPEED_3");
  EXPECT_STREQ(KRotorVoltageCurrentTest::stage_name(7), "?");
  EXPECT_STREQ(KRotorVoltageCurrentTest::test_type_name(0), "No Load");
  EXPECT_STREQ(KRotorVoltageCurrentTest::test_type_name(1), "Full Load");
  EXPECT_STREQ(KRotorVoltageCurrentTest::test_type_name(2), "?");
}

}  // namespace
