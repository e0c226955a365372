// The system voltage/current test over recording outputs and a manual
// clock: the devices a planter tests, a run's stages with its
// planter-control, data and Kalvorn commands, the two tanks' passes, the
// Kalvorn answers it takes, the stops, the outcome events and the CSV log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/system_voltage/system_voltage_current_test.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "support/debug_log_lines.h"
#include "support/health_check_run.h"
#include "support/temp_dir.h"

namespace {

using Event = RecordingHealthCheckOutputs::Event;
using Request = RecordingHealthCheckOutputs::Request;
using Drive = veltrin::config::PlanterConfig_Planter;
using SystemTest = SystemVoltageCurrentTest;

// Rows and row modules match one to one here: the fixture gives row index 0 module 1, up to index
// 3 with module 4.
constexpr int kSystemRows = 4;
// One tank's pass is the sum of its four stages: 1 s pre-speed, 2 s settling, 11 s data and 1 s
// post-data. A planter with two tanks runs this twice, 30 s in all.
constexpr int64_t kSystemPassUs = 15'000'000;

// The down force system is set only when kalvorn is true; otherwise it keeps what
// krotor_health_check_planter gave it.
veltrin::config::PlanterConfig system_planter(Drive::DriveSystem drive, bool kalvorn) {
  veltrin::config::PlanterConfig config = krotor_health_check_planter(kSystemRows, drive);
  if (kalvorn) {
    config.mutable_down_force()->set_down_force_system(veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  }
  return config;
}

// Both values are in hundredths of a volt, so 1250 is logged as 12.50. The idle value travels in
// off_x100 and the active one in on_x100. Position 0 is the PDM, and positions 1 and up are the
// rows.
ThreadComm::DcSrmVoltageCurrentTestResponsePacket kalvorn_answer(int module, int idle_x100, int active_x100) {
  ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet{};
  packet.module = static_cast<uint8_t>(module);
  packet.id = 1;
  packet.status = 1;
  packet.off_x100 = static_cast<uint16_t>(idle_x100);
  packet.on_x100 = static_cast<uint16_t>(active_x100);
  return packet;
}

// std::getline gives no part after a final separator, so that one is added by hand: "a,b," gives
// "a", "b" and "". The log checks need this to see an empty last cell, and to see that the file
// ends in a newline. Empty text gives no parts at all.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// The log's lines whose cells 2 to 5 read stage, device, "voltage", word.
std::vector<std::vector<std::string>> log_lines(const std::string& stage, const std::string& device,
                                                const std::string& word) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : split(read_file_text(SystemTest::kCsvPath), '\n')) {
    std::vector<std::string> cells = split(line, ',');
    // The size test comes first because the title line is too short to have cells 2 to 5.
    if (cells.size() > 5 && cells[2] == stage && cells[3] == device && cells[4] == "voltage" && cells[5] == word) {
      lines.push_back(std::move(cells));
    }
  }
  return lines;
}

// Each test gets its own temporary working directory, clock, recording outputs and system info, so
// the log at its relative path starts out absent. A test normally calls start, then run or run_to,
// and reads the results from test_.record(), outputs_ and the log file.
class SystemVoltageCurrentRunTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the working directory is already the temporary
  // one when "data" is made there.
  SystemVoltageCurrentRunTest() {
    // The options are global, so values set by an earlier test would otherwise change the stage
    // lengths and the debug lines of this one.
    reset_options_to_defaults();
    ::mkdir("data", 0755);
    // With this status the Vellox is tested. Tests that want it left out must change the byte
    // before they call start, because the devices are settled there.
    info_->feature_status[4] = 0x02;
    // Maps the rows to modules 1 to 4, the same row + 1 numbers that feed puts in its samples.
    for (int row = 0; row < kSystemRows; ++row) info_->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
  }

  ~SystemVoltageCurrentRunTest() override { reset_options_to_defaults(); }

  // The defaults give a one-tank run with all three kinds of device: kRotor drives, Vellox and
  // Kalvorn.
  void start(Drive::DriveSystem drive = Drive::DRIVE_SYSTEM_KROTOR, bool kalvorn = true) {
    test_.start_test(health_check_config(system_planter(drive, kalvorn)), *info_);
  }

  // A tick's readings: every row's Vellox and drive of the current tank
  // with a minimum of min_counts (1/40 V), and every Kalvorn position.
  void feed(uint16_t min_counts = 520) {
    // The drive is chosen from the record at every call, so the samples follow the run from tank 1
    // to tank 2 without help from the caller.
    const uint8_t drive = test_.record().tank_index == 0 ? SystemTest::kTank1Device : SystemTest::kTank2Device;
    for (int row = 0; row < kSystemRows; ++row) {
      const auto module = static_cast<uint16_t>(row + 1);
      for (const uint8_t device : {SystemTest::kVelloxDevice, drive}) {
        // With the 1/40 V scale the default minimum of 520 is 13.00 V and the average of 540 is
        // 13.50 V.
        test_.process_srm_high_speed_data(
            high_speed_sample(module, device, {kHighSpeedVoltage, min_counts, 540}, {kHighSpeedCurrent, 20, 0}),
            *info_);
      }
    }
    // The loop runs to kSystemRows inclusive: the PDM at position 0 and the four rows make five
    // answers.
    for (int position = 0; position <= kSystemRows; ++position) {
      test_.process_srm_voltage_current_response(kalvorn_answer(position, 1300, 1250));
    }
  }

  // Ticks with the switches held, feeding before each, until the run
  // ends; notes the stage of each Kalvorn command sent while active.
  void run(const std::function<void()>& each_tick, int64_t max_us = 2 * kSystemPassUs + 1'000'000) {
    // The default limit covers two passes and one spare second, 31 s. Reaching it is not reported
    // as a failure, so callers check the state afterwards.
    for (int64_t elapsed = 0; elapsed <= max_us; elapsed += kHealthCheckTickUs) {
      // An empty function is allowed, as in run({}), and means that no readings arrive. Nothing is
      // fed while the test still waits for the switches.
      if (each_tick && test_.state() == CheckState::Active) each_tick();
      // The count before the tick marks where this tick's own commands begin, so each one is noted
      // once.
      const std::size_t sent = outputs_.kalvorn_tests.size();
      tick();
      // The stage is read after the tick, and commands sent by the tick that ends the run are left
      // out, since they belong to no stage.
      for (std::size_t i = sent; i < outputs_.kalvorn_tests.size() && test_.state() == CheckState::Active; ++i) {
        kalvorn_stages_.emplace_back(test_.stage(), outputs_.kalvorn_tests[i].enable);
      }
      if (test_.state() != CheckState::WaitingForAutoload && test_.state() != CheckState::Active) return;
    }
  }

  void tick(uint8_t switches = kAutoloadHeld) { tick_health_check(test_, clock_, *info_, switches); }

  // Ticks until the stage is reached.
  void run_to(uint32_t stage) {
    // The stage counts only once the state is Active. The limit of 1000 ticks turns a stage that
    // never comes into a failed check instead of an endless loop.
    for (int i = 0; i < 1000 && !(test_.state() == CheckState::Active && test_.stage() == stage); ++i) tick();
    ASSERT_EQ(test_.stage(), stage);
  }

  // The declaration order matters: cwd_ is built from dir_, and test_ from clock_ and outputs_, so
  // each must come after what it uses. Destruction runs the other way, with test_ gone before the
  // clock and outputs it works on.
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = health_check_info(kSystemRows);
  SystemTest test_{clock_, outputs_};
  // Stage and enable value of each Kalvorn command noted by run, in the order sent.
  std::vector<std::pair<uint32_t, uint8_t>> kalvorn_stages_;
};

TEST_F(SystemVoltageCurrentRunTest, TheTestStartsIdleWithTheRecordsStartContents) {
  const GuiSystemVoltageCurrentTestRecord fresh{};
  EXPECT_EQ(test_.state(), CheckState::Idle);
  // A byte comparison covers every field of the record, so a new field with a different start
  // value fails here without a check of its own.
  EXPECT_EQ(std::memcmp(&test_.record(), &fresh, sizeof fresh), 0);
  EXPECT_STREQ(SystemTest::state_name(5), "STOPPED_AUTOLOAD_RELEASED");
  // A number past the last name gives "?" instead of reading beyond the names; the same holds for
  // the stages, which are numbered 0 to 3.
  EXPECT_STREQ(SystemTest::state_name(8), "?");
  EXPECT_STREQ(SystemTest::stage_name(2), "DATA");
  EXPECT_STREQ(SystemTest::stage_name(4), "?");
}

// Each case starts a fresh test and reads the record that start_test fills before any tick. The
// drive system decides the kRotor check and the second tank, while the status byte alone decides
// the Vellox: 0x01 and 0x02 include it, 0x00 and 0x04 do not.
TEST_F(SystemVoltageCurrentRunTest, ThePlanterAndTheVelloxStatusDecideTheDevicesAndTheRunsLength) {
  struct Case {
    Drive::DriveSystem drive;
    uint8_t vellox_status;
    bool kalvorn;
    uint32_t krotor, second_tank, vellox, kalvorn_tested, tanks, total_us;
  };
  const Case cases[] = {
      {Drive::DRIVE_SYSTEM_KROTOR, 0x00, false, 1, 0, 0, 0, 1, 15'000'000},
      {Drive::DRIVE_SYSTEM_KSORT, 0x00, false, 1, 1, 0, 0, 2, 30'000'000},
      {Drive::DRIVE_SYSTEM_WPRISM, 0x01, true, 1, 1, 1, 1, 2, 30'000'000},
      {Drive::DRIVE_SYSTEM_GROUND, 0x02, false, 0, 0, 1, 0, 1, 15'000'000},
      {Drive::DRIVE_SYSTEM_HYDRAULIC, 0x04, true, 0, 0, 0, 1, 1, 15'000'000},
  };
  // The total is the tank count times 15 s. A planter without tested drives still gets one pass,
  // as the ground and hydraulic cases show.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.drive));
    SystemTest test(clock_, outputs_);
    // Must be set before start_test, which takes the status from this info.
    info_->feature_status[4] = c.vellox_status;
    test.start_test(health_check_config(system_planter(c.drive, c.kalvorn)), *info_);
    const GuiSystemVoltageCurrentTestRecord& r = test.record();
    EXPECT_EQ(test.state(), CheckState::WaitingForAutoload);
    // Comparing whole vectors prints all six values when one is wrong.
    EXPECT_EQ(std::vector<uint32_t>({r.krotor_tested, r.second_tank, r.vellox_tested, r.kalvorn_tested, r.tank_count,
                                     r.total_us}),
              std::vector<uint32_t>({c.krotor, c.second_tank, c.vellox, c.kalvorn_tested, c.tanks, c.total_us}));
    EXPECT_EQ(std::vector<uint32_t>({r.pre_speed_us, r.settle_us, r.data_us, r.post_data_us, r.rows_count,
                                     r.krotor_speed_rps}),
              std::vector<uint32_t>({1'000'000, 2'000'000, 11'000'000, 1'000'000, 4, 80}));
    EXPECT_EQ(r.vellox_speed_mph, 10.0f);
  }
}

TEST_F(SystemVoltageCurrentRunTest, ASoundRunPassesAndKeepsPlanterControlUntilTheSwitchesAreReleased) {
  start();
  run([this] { feed(); });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  // The run can end only on a tick, so its length is 15 s or up to one tick more.
  EXPECT_GE(clock_.monotonic_us() - test_.record().start_us, kSystemPassUs);
  EXPECT_LT(clock_.monotonic_us() - test_.record().start_us, kSystemPassUs + kHealthCheckTickUs);
  // Code 10 reports a pass, 11 a failed run and 12 a stopped one.
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{10, " - 4 of 4 rows reporting"}}));
  ASSERT_EQ(outputs_.timestamps.size(), 1u);
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::System);
  EXPECT_EQ(test_.record().pass, 1u);
  // Four rows and the PDM position.
  EXPECT_EQ(test_.record().kalvorn_positions_reporting, 5u);

  // Zero speed while waiting, the tank's drives at 80 RPS and the belts at
  // 10 mph from the settling stage, zero speed at the end.
  ASSERT_EQ(outputs_.starts.size(), 3u);
  // Id 19 comes back in the stop command that ends planter control.
  EXPECT_EQ(outputs_.starts[1].id, 19);
  EXPECT_EQ(outputs_.starts[1].speed, 10.0f);
  EXPECT_EQ(outputs_.starts[1].targets[0][0], 80.0f);
  // The second index is the tank. Index 53 is far beyond the four rows of this planter, so the
  // start must fill the targets of unused rows too.
  EXPECT_EQ(outputs_.starts[1].targets[53][0], 80.0f);
  EXPECT_EQ(outputs_.starts[1].targets[0][1], 0.0f);
  for (const std::size_t i : {0u, 2u}) {
    EXPECT_EQ(outputs_.starts[i].speed, 0.0f);
    EXPECT_EQ(outputs_.starts[i].targets[0][0], 0.0f);
  }
  // The device mask joins bit 0x0001 for tank 1's drives and 0x0004 for the Vellox. The second
  // value is 1 to ask for data and 0 to end it.
  for (const Request& request : outputs_.requests) EXPECT_EQ(request, (Request{0x0005, 0x0001}));
  EXPECT_EQ(outputs_.requests.size(), 15u);
  ASSERT_FALSE(kalvorn_stages_.empty());
  // The command is on only during the data stage; in the other stages it must be sent as off.
  for (const auto& [stage, enable] : kalvorn_stages_) EXPECT_EQ(enable, stage == SystemTest::kData ? 1 : 0) << stage;
  // Each command is compared with its own enable value, so this loop checks only that the other
  // fields stay the same in on and off commands alike.
  for (const KalvornTestCommand& command : outputs_.kalvorn_tests) {
    EXPECT_EQ(command, (KalvornTestCommand{ThreadComm::COMM_IN_SRM_VOLTAGE_CURRENT_TEST, 1, command.enable, 3100, 15,
                                           15, 0}));
  }

  // Completing the run does not release the planter by itself: a further tick with the switches
  // held still sends no stop.
  EXPECT_TRUE(outputs_.stops.empty());
  tick();
  EXPECT_TRUE(outputs_.stops.empty());
  // The first tick with released switches ends everything together: planter control, the data
  // requests and the Kalvorn test.
  tick(0);
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{19});
  EXPECT_EQ(outputs_.requests.back(), (Request{0x0005, 0}));
  EXPECT_EQ(outputs_.kalvorn_tests.back().enable, 0);
  // A second released tick must not send the stop again.
  tick(0);
  EXPECT_EQ(outputs_.stops.size(), 1u);
}

TEST_F(SystemVoltageCurrentRunTest, EachTanksPassTakesOnlyItsOwnDrivesReadings) {
  // With the Vellox left out, the request masks hold only the drive bit, 0x0001 or 0x0002.
  info_->feature_status[4] = 0;
  start(Drive::DRIVE_SYSTEM_WPRISM, false);
  // Both tanks' drives are fed on every tick whatever the current tank, so any separation in the
  // record must come from the test's own filter.
  run([this] {
    for (int row = 0; row < kSystemRows; ++row) {
      const auto module = static_cast<uint16_t>(row + 1);
      test_.process_srm_high_speed_data(high_speed_sample(module, SystemTest::kTank1Device, {kHighSpeedVoltage, 520, 540}, {}, 1),
                                        *info_);
      test_.process_srm_high_speed_data(high_speed_sample(module, SystemTest::kTank2Device, {kHighSpeedVoltage, 480, 500}, {}, 1),
                                        *info_);
    }
  });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  EXPECT_GE(clock_.monotonic_us() - test_.record().start_us, 2 * kSystemPassUs);
  const GuiSystemRowRecord& row = test_.record().rows[2];
  // A mix-up would show at once: if tank 2's 480 reached tank 1, the minimum here would be 480 and
  // not 520.
  EXPECT_EQ(row.tanks[0].voltage_min, 520);
  EXPECT_EQ(row.tanks[1].voltage_min, 480);
  EXPECT_EQ(row.tanks[0].packets, row.tanks[0].voltage_readings);
  // A pass of 15 s has about 300 ticks of 50 ms with one sample per drive each, so 200 leaves a
  // wide margin.
  EXPECT_GT(row.tanks[1].packets, 200);
  EXPECT_EQ(test_.record().rows_reporting, 4u);
  EXPECT_EQ(outputs_.requests.front(), (Request{0x0001, 0x0001}));
  // The last request is still an active one because the switches are held to the end of the run.
  EXPECT_EQ(outputs_.requests.back(), (Request{0x0002, 0x0001}));
  // Tank 1's requests end as its pass does.
  const auto off = std::find_if(outputs_.requests.begin(), outputs_.requests.end(),
                                [](const Request& request) { return request.field_bits == 0; });
  ASSERT_NE(off, outputs_.requests.end());
  EXPECT_EQ(off->device_mask, 0x0001);
  // There is always a request after the one found, since the last request in the list is an active
  // one.
  EXPECT_EQ(std::next(off)->device_mask, 0x0002);
  // Tank 2's settling start turns only its drives.
  ASSERT_EQ(outputs_.starts.size(), 5u);
  // The starts are one while waiting and two for each pass, so index 3 is the settling start of
  // tank 2.
  EXPECT_EQ(outputs_.starts[3].targets[0][0], 0.0f);
  EXPECT_EQ(outputs_.starts[3].targets[0][1], 80.0f);

  const std::string log = read_file_text(SystemTest::kCsvPath);
  EXPECT_EQ(split(log, '[').size(), 2u);  // one title
  EXPECT_FALSE(log_lines("DATA", "kRotor", "readings").empty());
  std::vector<std::string> tanks;
  for (const auto& cells : log_lines("DATA", "kRotor", "minimum")) {
    // Only a change of tank is noted, so the list shows the order of the passes. A tank 1 line
    // after tank 2's would give a third entry.
    if (tanks.empty() || tanks.back() != cells[1]) tanks.push_back(cells[1]);
    // Without Kalvorn the log has no PDM column, so cell 6 is row 1 here: 520 / 40 = 13.00 for
    // tank 1 and 480 / 40 = 12.00 for tank 2.
    EXPECT_EQ(cells[6], cells[1] == "1" ? "13.00" : "12.00");
  }
  EXPECT_EQ(tanks, (std::vector<std::string>{"1", "2"}));
}

TEST_F(SystemVoltageCurrentRunTest, KalvornAnswersCountOnlyWhileActiveAndOnlyWithAValue) {
  // Ground drive and no Vellox leave Kalvorn as the only device tested.
  info_->feature_status[4] = 0;
  start(Drive::DRIVE_SYSTEM_GROUND, true);
  test_.process_srm_voltage_current_response(kalvorn_answer(1, 1200, 1200));  // still waiting
  run_to(SystemTest::kData);
  // The two values of an answer are judged apart: 12.50 V idle counts, while 60.00 V active does
  // not.
  test_.process_srm_voltage_current_response(kalvorn_answer(2, 1250, 6000));
  // An idle value of 0 means nothing was measured and is not counted; the active 11.00 V still is.
  test_.process_srm_voltage_current_response(kalvorn_answer(3, 0, 1100));
  // No row has this position. The run must still complete, and the lines below must not grow by
  // it.
  test_.process_srm_voltage_current_response(kalvorn_answer(55, 1100, 1100));
  run({});
  ASSERT_EQ(test_.state(), CheckState::Complete);
  const GuiSystemVoltageCurrentTestRecord& r = test_.record();
  EXPECT_EQ(r.kalvorn[1].idle_updates + r.kalvorn[1].active_updates, 0);
  EXPECT_EQ(r.kalvorn[2].idle_min, 1250);
  EXPECT_EQ(r.kalvorn[2].idle_updates, 1);
  EXPECT_EQ(r.kalvorn[2].active_updates, 0);
  EXPECT_EQ(r.kalvorn[3].active_min, 1100);
  EXPECT_EQ(r.kalvorn[3].idle_updates, 0);

  // Position 0 is under the PDM column on every line.
  const auto readings = log_lines("DATA", "Kalvorn", "readings");
  const auto idle = log_lines("DATA", "Kalvorn", "idle");
  const auto active = log_lines("DATA", "Kalvorn", "active");
  // A period without any idle value writes no idle line, and all the answers fell in one period,
  // so one line is left of each kind.
  ASSERT_EQ(idle.size(), 1u);
  ASSERT_EQ(active.size(), 1u);
  // The time cell is copied from the line itself and so is not checked. Row 2 is in cell 8, and
  // the empty last cell is row 3, which answered without an idle value.
  EXPECT_EQ(idle[0], (std::vector<std::string>{idle[0][0], "", "DATA", "Kalvorn", "voltage", "idle", "", "", "12.50", ""}));
  EXPECT_EQ(active[0],
            (std::vector<std::string>{active[0][0], "", "DATA", "Kalvorn", "voltage", "active", "", "", "", "11.00"}));
  EXPECT_EQ(readings.size(), 22u);  // the 11 s data stage in 500 ms periods
  // Periods without answers still write a readings line, but without count cells, so the longer
  // line is the one that holds the answers.
  const auto answered = std::find_if(readings.begin(), readings.end(), [](const auto& cells) { return cells.size() > 6; });
  ASSERT_NE(answered, readings.end());
  // PDM, then rows 1 to 3. An answer counts as one reading even if only one of its two values was
  // usable.
  EXPECT_EQ(std::vector<std::string>(answered->begin() + 6, answered->end()), (std::vector<std::string>{"0", "0", "1", "1"}));
  EXPECT_EQ(outputs_.events.back().code, 11);  // the other positions never answered
}

// Planter control ends only once the switches are released. A stop command given while they are
// held therefore ends the run but sends no stop yet, while a stop with released switches sends it
// in the same step.
TEST_F(SystemVoltageCurrentRunTest, StopsEndTheRunAndPlanterControlsTestModeOnce) {
  struct Case {
    const char* name;
    uint32_t stop_stage;  // kPreSpeed + 4: while waiting
    bool stop_command;
    CheckState state;
    const char* text;
    std::size_t stops_at_once;
  };
  // One past the last stage number, so it cannot match a real stage.
  constexpr uint32_t kWaiting = 4;
  const Case cases[] = {
      {"stop while waiting", kWaiting, true, CheckState::StoppedUser,
       "- user stopped - settle 2.0 sec - data 11.0 sec - 10 then 80 RPS", 1},
      {"stop while settling", SystemTest::kSettle, true, CheckState::StoppedUser,
       "- user stopped - settle 2.0 sec - data 11.0 sec - 10 then 80 RPS", 0},
      {"release in the data stage", SystemTest::kData, false, CheckState::StoppedAutoloadReleased,
       "- autoload released - settle 2.0 sec - data 11.0 sec - 10 then 80 RPS", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHealthCheckOutputs outputs;
    SystemTest test(clock_, outputs);
    test.start_test(health_check_config(system_planter(Drive::DRIVE_SYSTEM_KROTOR, true)), *info_);
    // A first tick with released switches leaves the test waiting, which is where the first case
    // stops it.
    tick_health_check(test, clock_, *info_, 0);
    if (c.stop_stage != kWaiting) {
      while (test.state() != CheckState::Active || test.stage() != c.stop_stage) tick_health_check(test, clock_, *info_);
    }
    const std::size_t starts = outputs.starts.size();
    if (c.stop_command) {
      test.stop_test();
    } else {
      tick_health_check(test, clock_, *info_, 0);
    }
    EXPECT_EQ(test.state(), c.state);
    EXPECT_EQ(outputs.events, (std::vector<Event>{{12, c.text}}));
    ASSERT_GT(outputs.starts.size(), starts);
    // The first start after the stop must bring the speed to zero, even when planter control
    // itself is kept for now.
    EXPECT_EQ(outputs.starts[starts].speed, 0.0f);
    EXPECT_EQ(outputs.stops.size(), c.stops_at_once);
    // The first released tick sends a stop still owed from the settling case, and the second shows
    // that it is not repeated. Every case thus ends with exactly one.
    tick_health_check(test, clock_, *info_, 0);
    tick_health_check(test, clock_, *info_, 0);
    EXPECT_EQ(outputs.stops, std::vector<int32_t>{19});
    EXPECT_EQ(test.state(), c.state);
  }
}

TEST_F(SystemVoltageCurrentRunTest, ReleasingTheSwitchesWhileWaitingKeepsTheTestWaiting) {
  start();
  for (int i = 0; i < 20; ++i) tick(0);
  EXPECT_EQ(test_.state(), CheckState::WaitingForAutoload);
  EXPECT_TRUE(outputs_.stops.empty());
  // The remaining time does not run down while waiting; it is still the full pass after 20 ticks.
  EXPECT_EQ(outputs_.last_gui_record<GuiSystemVoltageCurrentTestRecord>().remaining_us, 15'000'000u);
  tick();
  EXPECT_EQ(test_.state(), CheckState::Active);
  EXPECT_EQ(outputs_.last_gui_record<GuiSystemVoltageCurrentTestRecord>().state, 2u);
}

// In these cases bits 0x02 and 0x20 must both be set, and either 0x08 or 0x80 spoils the reading.
// The value 0x36 adds 0x14 to 0x22 and is still accepted, so those two bits make no difference.
TEST_F(SystemVoltageCurrentRunTest, OnlyHeldAutoloadSwitchesOnAnUpNetworkTakeTheTestActive) {
  struct Case {
    uint8_t switches;
    bool network_up;
    bool active;
  };
  const Case cases[] = {
      {0x22, true, true},   {0x2A, true, false}, {0xA2, true, false}, {0x02, true, false},
      {0x20, true, false},  {0x22, false, false}, {0x36, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.switches));
    RecordingHealthCheckOutputs outputs;
    SystemTest test(clock_, outputs);
    info_->system_status = c.network_up ? 2 : 0;
    test.start_test(health_check_config(system_planter(Drive::DRIVE_SYSTEM_KROTOR, true)), *info_);
    tick_health_check(test, clock_, *info_, c.switches);
    tick_health_check(test, clock_, *info_, c.switches);
    EXPECT_EQ(test.state(), c.active ? CheckState::Active : CheckState::WaitingForAutoload);
  }
}

TEST_F(SystemVoltageCurrentRunTest, TheDebugOptionShortensTheDataStageAndWithForcedFinishHoldsTheSwitches) {
  // Both options are set before start, because the record's stage lengths are filled there.
  opt::d_system_health_check = 1;
  opt::d_health_check_forced_finish = 1;
  start();
  // The switches are released in both ticks, yet the forced finish makes the test go active as if
  // they were held.
  tick(0);
  tick(0);
  EXPECT_EQ(test_.state(), CheckState::Active);
  EXPECT_EQ(test_.record().data_us, 5'000'000u);
  // 1 + 2 + 5 + 1 s, with the data stage cut from 11 s to 5 s.
  EXPECT_EQ(test_.record().total_us, 9'000'000u);
  ASSERT_FALSE(outputs_.kalvorn_tests.empty());
  EXPECT_EQ(outputs_.kalvorn_tests.back().first, 5);   // hold
  EXPECT_EQ(outputs_.kalvorn_tests.back().second, 5);  // ramp
}

// The debug lines of one period's write, in the order they come: the
// write, its next time, then each tested device's block after its own line.
TEST_F(SystemVoltageCurrentRunTest, TheDebugOptionTracesEachPeriodWriteAndItsBlocks) {
  const std::string seconds = R"((\d+\.\d{6}))";
  const std::string reading_type =
      "SystemVoltageCurrentTest _csv_period_write_min_avg_reading_type type=voltage places=2 scaling=0.025 "
      "usec_since_start=";
  // The groups of all the lines are later read as one list: 0 is the time from start, 1 and 2 the
  // next write, 3 and 4 belong to Kalvorn, 5 and 6 to the Vellox, 7 and 8 to kRotor. A new group
  // here shifts the indexes below.
  const std::vector<std::string> patterns = {
      "SystemVoltageCurrentTest _csv_period_write stage=SETTLE time from start=" + seconds,
      "SystemVoltageCurrentTest _csv_period_write stage=SETTLE _csv_next_write_usec=start\\+" + seconds +
          " which is now\\+" + seconds,
      // The positions are counted only by the evaluation.
      R"(SystemVoltageCurrentTest _csv_period_write Kalvorn usec_since_start=(\d+) stage=SETTLE srms_to_write=0)",
      "SystemVoltageCurrentTest _csv_period_write_kalvorn_readings usec_since_start=" + seconds,
      R"(SystemVoltageCurrentTest _csv_period_write Vellox usec_since_start=(\d+) stage=SETTLE)",
      reading_type + seconds,
      R"(SystemVoltageCurrentTest _csv_period_write kRotor usec_since_start=(\d+) stage=SETTLE)",
      reading_type + seconds,
  };
  for (const bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "with the option" : "without it");
    opt::d_system_health_check = traced ? 1 : 0;
    SystemTest test(clock_, outputs_);
    test.start_test(health_check_config(system_planter(Drive::DRIVE_SYSTEM_KROTOR, true)), *info_);
    for (int i = 0; i < 1000 && !(test.state() == CheckState::Active && test.stage() == SystemTest::kSettle); ++i)
      tick_health_check(test, clock_, *info_, kAutoloadHeld);
    ASSERT_EQ(test.stage(), SystemTest::kSettle);
    // Throws away the lines logged so far, so that only the period that follows is compared.
    take_log_lines();
    for (int i = 0; i < 10; ++i) tick_health_check(test, clock_, *info_, kAutoloadHeld);  // one period of 0.5 s
    std::vector<std::string> written;
    for (const std::string& line : take_log_line_texts())
      if (line.find("_csv_period_write") != std::string::npos) written.push_back(line);
    if (!traced) {
      EXPECT_TRUE(written.empty());
      continue;
    }
    ASSERT_EQ(written.size(), patterns.size());
    std::vector<std::string> seconds_read;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      std::smatch match;
      ASSERT_TRUE(std::regex_match(written[i], match, std::regex(patterns[i]))) << written[i];
      for (std::size_t m = 1; m < match.size(); ++m) seconds_read.push_back(match[m].str());
    }
    // Every line tells the one moment of the write, in seconds or in
    // microseconds; the next write is half a second after it.
    const std::string at = seconds_read[0];
    const double at_s = std::stod(at);
    // The write happens on a tick, which may come after its due moment, while the next time is
    // counted from the due moment. The tolerance allows one 50 ms tick and a little more.
    EXPECT_NEAR(std::stod(seconds_read[1]), at_s + 0.5, 0.0601);
    EXPECT_NEAR(std::stod(seconds_read[2]), 0.5, 0.0601);
    char from_usec[32];
    // Brings the microsecond count into the same six-decimal text as the other lines, for example
    // 1500000 to "1.500000", so the two can be compared exactly.
    std::snprintf(from_usec, sizeof from_usec, "%.6f", std::stoll(seconds_read[3]) / 1e6);
    EXPECT_EQ(from_usec, at);
    for (const std::size_t i : {4u, 6u, 8u}) EXPECT_EQ(seconds_read[i], at);
    EXPECT_EQ(seconds_read[5], seconds_read[3]);
    EXPECT_EQ(seconds_read[7], seconds_read[3]);
  }
}

// The debug lines of the stage changes of a one-tank run, in the order
// they come: each stage left with the next period's time from the start
// and from now, then the stage entered; the last stage leaves no period.
TEST_F(SystemVoltageCurrentRunTest, TheDebugOptionTracesEachStageChangeWithTheNextPeriod) {
  const std::string change =
      "SystemVoltageCurrentTest at stage change pre_speed=1.00 settle=2.00 data=5.00 post_data=1.00";
  // A stage change is seen on the first tick at or after its planned time, so up to one 50 ms tick
  // of the half second has already passed.
  const std::string from_now = R"( or 0\.(4[5-9]|50)\d{4} from now)";
  // The next write is the planned end of the stage plus half a second, counted from the start: 1.5
  // after pre-speed, 3 + 0.5 after settling and 8 + 0.5 after the 5 s data stage.
  const auto finishing = [&from_now](const char* stage, const char* next_write) {
    return std::string("SystemVoltageCurrentTest update_state finishing stage ") + stage +
           " _csv_next_write_usec=start\\+" + next_write + from_now;
  };
  const auto entering = [](const char* stage, const char* duration) {
    return std::string(R"(SystemVoltageCurrentTest current-start=\d+\.\d{2} duration=)") + duration +
           " setting stage=" + stage + R"( next_change=\d\.\d{2} from now)";
  };
  // The run logs 12 lines: one on entering the first stage, three at each of the three changes,
  // and two at the end, where the next write is 0 because no stage follows.
  const std::vector<std::string> patterns = {
      entering("PRE_1", "1\\.00"),
      change, finishing("PRE_SPEED", "1\\.500000"), entering("SETTLE", "2\\.00"),
      change, finishing("SETTLE", "3\\.500000"), entering("DATA", "5\\.00"),
      change, finishing("DATA", "8\\.500000"), entering("POST_DATA", "1\\.00"),
      change, "SystemVoltageCurrentTest update_state finishing stage POST_DATA _csv_next_write_usec=0",
  };
  for (const bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "with the option" : "without it");
    opt::d_system_health_check = traced ? 1 : 0;
    SystemTest test(clock_, outputs_);
    test.start_test(health_check_config(system_planter(Drive::DRIVE_SYSTEM_KROTOR, true)), *info_);
    take_log_lines();
    run_health_check(test, clock_, *info_, 2 * kSystemPassUs);
    ASSERT_EQ(test.state(), CheckState::Complete);
    std::vector<std::string> traced_lines;
    // Keeps only the three kinds of line the patterns describe, since the option also logs each
    // period's write.
    for (const std::string& line : take_log_line_texts()) {
      if (line.find("stage change") != std::string::npos || line.find("finishing stage") != std::string::npos ||
          line.find("current-start") != std::string::npos)
        traced_lines.push_back(line);
    }
    if (!traced) {
      EXPECT_TRUE(traced_lines.empty());
      continue;
    }
    ASSERT_EQ(traced_lines.size(), patterns.size());
    for (std::size_t i = 0; i < patterns.size(); ++i)
      EXPECT_TRUE(std::regex_match(traced_lines[i], std::regex(patterns[i]))) << traced_lines[i];
  }
}

// With nothing to test, the run still goes through its one pass and then fails, rather than
// passing because no device was found wrong. No data request or Kalvorn command may be sent for
// devices the planter lacks.
TEST_F(SystemVoltageCurrentRunTest, APlanterWithoutAnyDeviceFailsWithNoRowReporting) {
  info_->feature_status[4] = 0;
  start(Drive::DRIVE_SYSTEM_GROUND, false);
  run({});
  ASSERT_EQ(test_.state(), CheckState::Complete);
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{11, " - 0 of 4 rows reporting"}}));
  EXPECT_TRUE(outputs_.requests.empty());
  EXPECT_TRUE(outputs_.kalvorn_tests.empty());
}

TEST_F(SystemVoltageCurrentRunTest, TheLogKeepsEveryCellUnderItsColumn) {
  start();
  // 400 / 40 = 10.00 V, which is low enough to tell the data stage's lines from the others but
  // still passes.
  run([this] { feed(test_.stage() == SystemTest::kData ? 400 : 520); });  // 10.00 V minimum in the data stage
  ASSERT_EQ(test_.state(), CheckState::Complete);
  EXPECT_EQ(test_.record().pass, 1u);
  const std::vector<std::string> lines = split(read_file_text(SystemTest::kCsvPath), '\n');
  ASSERT_GT(lines.size(), 3u);
  // Only the start of the title is compared, because the rest differs from run to run.
  EXPECT_EQ(lines[0].rfind("[System Voltage Current Health Check ", 0), 0u);
  EXPECT_EQ(lines[1], "Seconds After Test Start,Tank Number,Test Stage,Device Type,Value Type,Min/Max/Average,PDM,"
                      "Row 1,Row 2,Row 3,Row 4");
  const std::size_t columns = split(lines[1], ',').size();
  // Lines may be shorter than the header but never longer. The last part is skipped because it is
  // the empty text after the final newline.
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) EXPECT_LE(split(lines[i], ',').size(), columns) << lines[i];
  EXPECT_EQ(lines.back(), "");

  for (const char* device : {"Vellox", "kRotor"}) {
    SCOPED_TRACE(device);
    const auto minimum = log_lines("DATA", device, "minimum");
    const auto average = log_lines("DATA", device, "average");
    ASSERT_FALSE(minimum.empty());
    // From cell 6 on, the PDM cell comes first and is empty, as the Vellox and the drives have no
    // PDM position. Leaving it out would shift every row by one column.
    EXPECT_EQ(std::vector<std::string>(minimum[0].begin() + 6, minimum[0].end()),
              (std::vector<std::string>{"", "10.00", "10.00", "10.00", "10.00"}));
    EXPECT_EQ(std::vector<std::string>(average[0].begin() + 6, average[0].end()),
              (std::vector<std::string>{"", "13.50", "13.50", "13.50", "13.50"}));
    EXPECT_EQ(minimum[0][1], "1");
  }
  const auto active = log_lines("SETTLE", "Kalvorn", "active");
  ASSERT_FALSE(active.empty());
  // Here the PDM cell is filled too, because feed also answers for position 0.
  EXPECT_EQ(std::vector<std::string>(active[0].begin() + 6, active[0].end()),
            (std::vector<std::string>{"12.50", "12.50", "12.50", "12.50", "12.50"}));
  EXPECT_TRUE(log_lines("PRE_SPEED", "Vellox", "readings").empty());  // the first stage writes no period
}

TEST_F(SystemVoltageCurrentRunTest, APeriodThatCannotBeWrittenIsLostAndTheNextOneWritten) {
  start();
  // The pre-speed stage writes no periods, so settling is the first stage in which a write can
  // fail.
  run_to(SystemTest::kSettle);
  // These readings belong to the period that will be lost.
  feed();
  // The file has to go first, since mkdir fails on a path that already exists.
  std::remove(SystemTest::kCsvPath);
  ::mkdir(SystemTest::kCsvPath, 0755);  // the log cannot be opened for appending
  // Ten ticks of 50 ms cover one period of half a second, so a write falls due while the path is a
  // directory.
  for (int i = 0; i < 10; ++i) tick();
  ::rmdir(SystemTest::kCsvPath);
  feed();
  tick();  // the period still due is written at once
  const auto readings = log_lines("SETTLE", "Vellox", "readings");
  ASSERT_EQ(readings.size(), 1u);
  // Cell 7 is row 1, after the PDM column. A count of 2 would mean that the reading from the
  // failed period had been kept and added to the new one.
  EXPECT_EQ(readings[0][7], "1");  // only the reading after the failure
}

}  // namespace
