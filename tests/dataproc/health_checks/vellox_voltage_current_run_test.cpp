// The Vellox voltage/current test over recording outputs and a manual
// clock: its record's start contents, the refused start, the stages of a
// run with its planter-control speeds and data requests, the packets it
// takes, the result limits, the stops, the CSV log and the lowered minimum
// ground speed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "dataproc/health_checks/vellox/vellox_voltage_current_test.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "support/debug_log_lines.h"
#include "support/health_check_run.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using Event = RecordingHealthCheckOutputs::Event;
using Request = RecordingHealthCheckOutputs::Request;

// Drives one VelloxVoltageCurrentTest by hand: the fixture builds a four-row planter with active
// modules, start() hands over the configuration, and run() ticks the clock while a callback feeds
// high-speed samples. Test object, clock and output recorder live for a whole test case, so a
// second start sees what the first run left, and recorded outputs must be cleared where they are
// counted. Results are read from the record, the recorded outputs and the CSV file in a temporary
// directory. The readings to feed depend on the stage reached, so a callback runs only after a
// tick that left the test active.
constexpr int kVelloxRows = 4;
// A run from start to completion takes 90 s; run() allows half a second more.
constexpr int64_t kVelloxRunUs = 90'000'000;

// Raw readings of one row at one speed.
struct BeltReadings {
  // The raw steps follow from the values and their notes: 0.025 V, 0.01 A, 1/1024 of full duty and
  // 0.2 FPS. So 520 is 13.0 V, 205 / 1024 is 20.02 % and 36 is 7.2 FPS.
  uint16_t voltage_min = 520;  // 13.0 V
  uint16_t voltage_avg = 520;
  uint16_t current = 20;       // 0.2 A
  uint16_t duty_min = 205;     // 20 %
  uint16_t duty_max = 205;
  uint16_t speed_min = 36;     // 7.2 FPS of the expected 7.33
  uint16_t speed_max = 37;
};

// Sound readings at speed 1 and speed 2 (1.5 A, 60 %, 146.7 FPS expected).
std::array<BeltReadings, 2> sound_belts() {
  // Index 0 is speed 1, which keeps the defaults above, and index 1 is speed 2. Voltage is the
  // same at both.
  std::array<BeltReadings, 2> belts{};
  belts[1].current = 150;
  belts[1].duty_min = belts[1].duty_max = 614;
  // 733 and 734 are 146.6 and 146.8 FPS, one step either side of the expected 146.67.
  belts[1].speed_min = 733;
  belts[1].speed_max = 734;
  return belts;
}

// Rows 0 to 3 active, a belt gain of 10 and no offset.
veltrin::config::PlanterConfig vellox_planter(float ground_speed_min = 0.5f) {
  veltrin::config::PlanterConfig config = krotor_health_check_planter(kVelloxRows);
  auto* vellox = config.mutable_vellox();
  // The expected belt speed is the ground speed in FPS times this gain: 0.5 mph is 0.733 FPS and
  // gives 7.33, 10 mph is 14.667 FPS and gives 146.67.
  vellox->set_ground_speed_gain(10.0f);
  vellox->set_ground_speed_offset(0.0f);
  vellox->set_ground_speed_min(ground_speed_min);
  return config;
}

class VelloxVoltageCurrentRunTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the relative "data" directory is made inside
  // the temporary working directory and not where the tests were launched.
  VelloxVoltageCurrentRunTest() {
    ::mkdir("data", 0755);
    // Of these two bits the start needs 0x02: the stop test below is refused with 0x01 alone and
    // starts with 0x02 alone.
    info_->feature_status[4] = 0x03;
    for (int row = 0; row < kVelloxRows; ++row) {
      // Module numbers are one-based and also index srm, so row 0 is on module 1 and row 3 on
      // module 4.
      info_->row_srm[static_cast<std::size_t>(row)] = static_cast<uint8_t>(row + 1);
      info_->srm[static_cast<std::size_t>(row + 1)].periph_state = PERIPH_ACTIVE;
    }
  }

  // The default of 0.5 leaves the minimum ground speed untouched. Tests that want to see it
  // lowered and restored pass 3.0.
  void start(float ground_speed_min = 0.5f) { test_.start_test(health_check_config(vellox_planter(ground_speed_min)), *info_); }

  // The two packets of rows first_row to end_row - 1 at the belts of the
  // current speed.
  void feed(const std::array<BeltReadings, 2>& belts, int first_row = 0, int end_row = kVelloxRows) {
    // The readings must match the speed being driven: from kPreData2 on the second set is sent,
    // before that the first. Sound readings of the wrong speed would fail the limits.
    const BeltReadings& b = belts[test_.stage() >= VelloxVoltageCurrentTest::kPreData2 ? 1 : 0];
    const uint8_t device = VelloxVoltageCurrentTest::kDevice;
    for (int row = first_row; row < end_row; ++row) {
      const auto module = static_cast<uint16_t>(row + 1);
      // Voltage and current travel in one packet, duty cycle and belt speed in another, so a row
      // has all four values only after both.
      test_.process_srm_high_speed_data(
          high_speed_sample(module, device, {kHighSpeedVoltage, b.voltage_min, b.voltage_avg}, {kHighSpeedCurrent, b.current, 0}),
          *info_);
      test_.process_srm_high_speed_data(
          high_speed_sample(module, device, {kHighSpeedDutyCycle, b.duty_min, b.duty_max},
                            {kHighSpeedSpeed, b.speed_min, b.speed_max}),
          *info_);
    }
  }

  // Ticks until the test leaves the active state or max_us has passed. The cap ends the loop even
  // if the test never completes, so callers assert the state or stage they expected. A shorter
  // max_us stops in the middle of a run.
  void run(const std::function<void()>& each_tick, uint8_t switches = 0, int64_t max_us = kVelloxRunUs + 500'000) {
    for (int64_t elapsed = 0; elapsed <= max_us && test_.state() == VelloxState::Active; elapsed += kHealthCheckTickUs) {
      tick(switches);
      // The state is asked again because the tick itself may have ended the run; nothing is fed to
      // a finished test.
      if (each_tick && test_.state() == VelloxState::Active) each_tick();
    }
  }

  void tick(uint8_t switches = 0) { tick_health_check(test_, clock_, *info_, switches); }

  TempDir dir_;
  // Declared after dir_, whose path it needs. The CSV path is relative, so this keeps the log out
  // of the source tree.
  ScopedWorkingDir cwd_{dir_.path()};
  // Both times begin above 0, so a start time of 0 in a record can only be its start content.
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = health_check_info(kVelloxRows);
  // Must stay below clock_ and outputs_, which it is constructed from.
  VelloxVoltageCurrentTest test_{clock_, outputs_};
};

// Checks a record that has seen no readings: counters and sums are 0, while the verdict flags are
// already 1. A verdict therefore begins as passed and has to be turned by a reading.
void expect_start_contents(const GuiVelloxVoltageCurrentTestRecord& record) {
  EXPECT_EQ(record.state, 0);
  // Unsigned counters are added up to check them in one line; the sum is 0 when they are all 0.
  EXPECT_EQ(record.packets + record.start_wall_s + record.rows_reporting + record.voltage_pairs, 0u);
  EXPECT_EQ(record.start_us + record.remaining_us, 0);
  EXPECT_EQ(record.ssft, 0);
  // Five flags of 0 or 1 that add up to 5 are all set. The sums of 4 and 5 below work the same
  // way.
  EXPECT_EQ(record.pass + record.voltage_pass + record.voltage_avg_ok[0] + record.voltage_avg_ok[1] +
                record.voltage_min_ok,
            5);
  for (const GuiVelloxSpeedSummary& summary : record.speeds) {
    EXPECT_EQ(summary.current_seen + summary.duty_seen + summary.speed_seen, 0);
    EXPECT_EQ(summary.current_ok + summary.current_avg_ok + summary.duty_ok + summary.speed_ok + summary.speed_pass, 5);
  }
  for (const GuiVelloxRowRecord& row : record.rows) {
    EXPECT_EQ(row.voltage_sum + row.voltage_data_readings + row.packets + row.voltage_readings, 0u);
    EXPECT_EQ(row.pass + row.voltage_avg_not_low + row.voltage_avg_not_high + row.voltage_min_not_low, 4);
    for (const GuiVelloxSpeedRecord& speed : row.speeds) {
      EXPECT_EQ(speed.current_sum + speed.speed_sum + speed.current_readings + speed.current_data_readings +
                    speed.duty_readings + speed.duty_data_readings + speed.speed_readings + speed.speed_data_readings,
                0u);
      EXPECT_EQ(speed.current_ok + speed.duty_min_ok + speed.duty_max_ok + speed.speed_min_ok + speed.speed_max_ok, 5);
    }
  }
}

TEST_F(VelloxVoltageCurrentRunTest, TheRecordStartsWithItsStartContentsAndARunClearsItButItsSettings) {
  expect_start_contents(GuiVelloxVoltageCurrentTestRecord{});
  expect_start_contents(test_.record());
  start();
  run([this] { feed(sound_belts()); });
  ASSERT_EQ(test_.state(), VelloxState::Complete);
  start();
  // One tick without feeding, so no reading of the second run can hide what the start left in the
  // record.
  tick();
  GuiVelloxVoltageCurrentTestRecord cleared = test_.record();
  EXPECT_EQ(cleared.tested_count, 4u);
  // 733 is the speed 2 reading of the first run. A minimum or maximum is thus meaningful only when
  // its reading counter is above 0.
  EXPECT_EQ(cleared.rows[0].speeds[1].speed_min, 733);  // minima and maxima stay
  EXPECT_EQ(cleared.total_us, kVelloxRunUs);
  EXPECT_EQ(cleared.data_us, 10'000'000u);
  // 10 mph x 1.46667 x the gain of 10.
  EXPECT_FLOAT_EQ(cleared.expected_fps[2], 146.66667f);
  // These fields are put to their start values by hand, so the check that follows proves nothing
  // about them. It covers the sums, the remaining reading counters and the verdicts.
  cleared.state = 0;
  cleared.start_wall_s = 0;
  cleared.start_us = cleared.remaining_us = 0;
  cleared.packets = cleared.voltage_pairs = cleared.rows_reporting = 0;
  cleared.ssft = 0;
  for (auto& row : cleared.rows) row.packets = row.voltage_readings = 0;
  for (auto& summary : cleared.speeds) summary.current_seen = summary.duty_seen = summary.speed_seen = 0;
  expect_start_contents(cleared);
}

TEST_F(VelloxVoltageCurrentRunTest, ARunGoesThroughItsStagesAndSpeedsAndPassesSoundBelts) {
  start(3.0f);
  EXPECT_EQ(test_.state(), VelloxState::Active);
  // The configured minimum of 3.0 is above the 0.5 mph test speed, so the start itself lowers it,
  // before the first tick.
  EXPECT_EQ(outputs_.ground_speed_mins, std::vector<float>{0.5f});
  std::vector<uint32_t> stages;
  run([&] {
    // Notes a stage only when it changes, which turns thousands of calls into the sequence of
    // stages checked below.
    if (stages.empty() || stages.back() != test_.stage()) stages.push_back(test_.stage());
    feed(sound_belts());
    // Other devices, modules past 54 and untested rows are not taken.
    const uint32_t packets = test_.record().packets;
    // Device 9, module 55 and module 6, which carries none of the four tested rows. The reading of
    // 1 is 0.025 V, so taking one of these would also spoil the voltage verdict.
    test_.process_srm_high_speed_data(high_speed_sample(1, 9, {kHighSpeedVoltage, 1, 1}, {}), *info_);
    test_.process_srm_high_speed_data(high_speed_sample(55, 12, {kHighSpeedVoltage, 1, 1}, {}), *info_);
    test_.process_srm_high_speed_data(high_speed_sample(6, 12, {kHighSpeedVoltage, 1, 1}, {}), *info_);
    EXPECT_EQ(test_.record().packets, packets);
  });
  ASSERT_EQ(test_.state(), VelloxState::Complete);
  EXPECT_EQ(stages, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}));
  const GuiVelloxVoltageCurrentTestRecord& record = test_.record();
  EXPECT_EQ(record.pass, 1);
  EXPECT_EQ(record.rows_reporting, 4u);
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{1264, " - 4 of 4 SRMs reporting"}}));
  ASSERT_EQ(outputs_.timestamps.size(), 1u);
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::Vellox);
  std::vector<float> speeds;
  for (const PlanterControlStartCalPacket& packet : outputs_.starts) {
    EXPECT_EQ(packet.id, 18);
    speeds.push_back(packet.speed);
  }
  // Seven stages need only five start packets, as not every stage sends one. The last two command
  // speed 0, and a single stop packet follows in its own list.
  EXPECT_EQ(speeds, (std::vector<float>{11.0f, 0.5f, 10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{18});
  // The second word has its four low bits set, as many as there are tested rows; the last request
  // sends 0 there.
  EXPECT_EQ(outputs_.requests.front(), (Request{0x0004, 0x000F}));
  EXPECT_EQ(outputs_.requests.back(), (Request{0x0004, 0}));
  EXPECT_GE(outputs_.requests.size(), 90u);  // one a second
  // The saved minimum ground speed is back once the run is over.
  EXPECT_EQ(outputs_.ground_speed_mins, (std::vector<float>{0.5f, 3.0f}));
}

TEST_F(VelloxVoltageCurrentRunTest, EachLimitPassesOrFailsTheRowAndTheTest) {
  // One change to the sound readings of row 0 and whether the row still passes with it.
  struct Case {
    const char* what;
    std::function<void(std::array<BeltReadings, 2>&)> change;
    bool passes;
  };
  // Pairs on either side of a limit pin it down: 640 x 0.025 is 16.0 V and fails, 639 is 15.975 V
  // and passes, so the limit itself is already too high. At speed 1 a current of 50 (0.5 A) fails,
  // 49 passes and 0 fails again. For speed, 34 is 6.8 FPS and fails, 35 is 7.0 and passes. The
  // voltage average is changed at both speeds because a row keeps one voltage sum for the whole
  // run.
  const Case cases[] = {
      {"a voltage average of 16.0 V", [](auto& b) { b[0].voltage_avg = b[1].voltage_avg = 640; }, false},
      {"a voltage average of 15.975 V", [](auto& b) { b[0].voltage_avg = b[1].voltage_avg = 639; }, true},
      {"a lowest voltage of 9.9 V", [](auto& b) { b[1].voltage_min = 396; }, false},
      {"0.5 A at speed 1", [](auto& b) { b[0].current = 50; }, false},
      {"0.49 A at speed 1", [](auto& b) { b[0].current = 49; }, true},
      {"0 A at speed 1", [](auto& b) { b[0].current = 0; }, false},
      {"4.0 A at speed 2", [](auto& b) { b[1].current = 400; }, false},
      {"a duty maximum of 30.08 % at speed 1", [](auto& b) { b[0].duty_max = 308; }, false},
      {"a duty maximum of 29.98 % at speed 1", [](auto& b) { b[0].duty_max = 307; }, true},
      {"a duty maximum of 95 % at speed 2", [](auto& b) { b[1].duty_max = 973; }, false},
      {"a belt speed below the band at speed 1", [](auto& b) { b[0].speed_min = 34; }, false},
      {"a belt speed inside the band at speed 1", [](auto& b) { b[0].speed_min = 35; }, true},
      {"a belt speed above the band at speed 2", [](auto& b) { b[1].speed_max = 760; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder is shared by all cases, and each case expects exactly one event.
    outputs_.events.clear();
    std::array<BeltReadings, 2> row_0 = sound_belts();
    c.change(row_0);
    // The same test object is started again for each case. Passing cases come after failing ones,
    // so a verdict carried over from the previous run would show.
    start();
    run([&] {
      // Only row 0 gets the changed readings. Row 1 must still pass, while one failed row is
      // enough to fail the whole test.
      feed(row_0, 0, 1);
      feed(sound_belts(), 1);
    });
    ASSERT_EQ(test_.state(), VelloxState::Complete);
    EXPECT_EQ(test_.record().rows[0].pass, c.passes ? 1 : 0);
    EXPECT_EQ(test_.record().rows[1].pass, 1);
    EXPECT_EQ(test_.record().pass, c.passes ? 1 : 0);
    ASSERT_EQ(outputs_.events.size(), 1u);
    EXPECT_EQ(outputs_.events[0].code, c.passes ? 1264 : 1265);
  }
}

TEST_F(VelloxVoltageCurrentRunTest, StopsAndErrorsPostTheirEventsAndRestoreTheMinimumGroundSpeed) {
  // Without the Vellox status bit the start ends in an error.
  info_->feature_status[4] = 0x01;
  start(3.0f);
  EXPECT_EQ(test_.state(), VelloxState::StoppedError);
  tick();
  EXPECT_EQ(outputs_.events.back(), (Event{1265, "- error - pre_data 4.0 sec - data 10.0 sec - 0 then 10 FPS"}));
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{18});
  // A refused start never lowered the minimum, so there is nothing to restore even with 3.0
  // configured.
  EXPECT_TRUE(outputs_.ground_speed_mins.empty());

  // The master plant switch off during "DATA_1": one last period, state 4.
  info_->feature_status[4] = 0x02;
  start(3.0f);
  // 66 s of ticks end inside the first data stage, where the log is being written.
  run([this] { feed(sound_belts()); }, 0, 66'000'000);
  ASSERT_EQ(test_.stage(), VelloxVoltageCurrentTest::kData1);
  const std::string before = read_file_text(VelloxVoltageCurrentTest::kCsvPath);
  EXPECT_EQ(test_.record().ssft, 1);
  tick(kSwitchMasterPlantOff);
  EXPECT_EQ(test_.state(), VelloxState::StoppedMasterPlantOff);
  // This state has no name in the table, so callers get "?" and must not expect readable text.
  EXPECT_STREQ(VelloxVoltageCurrentTest::state_name(static_cast<uint32_t>(test_.state())), "?");
  // The tick that sees the switch writes to the log before the run ends; the file must have grown
  // in that one tick.
  EXPECT_GT(read_file_text(VelloxVoltageCurrentTest::kCsvPath).size(), before.size());
  EXPECT_EQ(outputs_.events.back(),
            (Event{1266, "- Master Plant OFF - pre_data 4.0 sec - data 10.0 sec - 0 then 10 FPS"}));
  EXPECT_EQ(outputs_.ground_speed_mins, (std::vector<float>{0.5f, 3.0f}));

  // A stop; then a shutdown during a run restores the saved value at once.
  start(3.0f);
  tick();
  // The event is expected straight from the call, with no tick in between.
  test_.stop_test();
  EXPECT_EQ(outputs_.events.back(), (Event{1266, "- user stopped - pre_data 4.0 sec - data 10.0 sec - 0 then 10 FPS"}));
  start(3.0f);
  tick();
  // Cleared after the start, so the list holds only what shutdown() posts.
  outputs_.ground_speed_mins.clear();
  const std::size_t stops = outputs_.stops.size();
  test_.shutdown();
  EXPECT_EQ(test_.state(), VelloxState::StoppedUser);
  EXPECT_EQ(outputs_.stops.size(), stops + 1);
  EXPECT_EQ(outputs_.ground_speed_mins, std::vector<float>{3.0f});

  // A minimum of 0.5 is left alone.
  outputs_.ground_speed_mins.clear();
  start(0.5f);
  tick();
  test_.stop_test();
  // Gives a restore that waits for the next tick the chance to show up.
  tick();
  EXPECT_TRUE(outputs_.ground_speed_mins.empty());
}

// With its option the stop command traces its reason and the test's state
// and stage, and a stop that ends the run the change of state.
TEST_F(VelloxVoltageCurrentRunTest, TheStopCommandTracesItsReasonAndTheChangeItMakes) {
  ScopedOption traced(opt::d_vellox_health_check, 1);
  start();
  tick();
  // Drops the lines of the start and the first tick.
  take_log_lines();
  test_.stop_test();
  // A second stop still traces its reason, now with the stopped state, but makes no change and so
  // adds no "changed" line.
  test_.stop_test();
  std::vector<std::string> stops;
  for (const std::string& line : take_log_line_texts())
    if (line.rfind("VelloxVoltageCurrentTest stop_test", 0) == 0) stops.push_back(line);
  EXPECT_EQ(stops,
            (std::vector<std::string>{
                "VelloxVoltageCurrentTest stop_test reason=3=STOPPED_USER state=1=ACTIVE stage=0=WARMUP",
                "VelloxVoltageCurrentTest stop_test changed state=1=ACTIVE to state=3=STOPPED_USER",
                "VelloxVoltageCurrentTest stop_test reason=3=STOPPED_USER state=3=STOPPED_USER stage=0=WARMUP"}));
}

TEST_F(VelloxVoltageCurrentRunTest, TheLogHasItsTestedRowsAndAPeriodEvery200Ms) {
  // Row 1 is on module 2. The log counts rows from 1, so the column missing below is "Row 2".
  info_->srm[2].periph_state = PERIPH_INACTIVE;  // row 1 is not tested
  start();
  run([this] { feed(sound_belts()); }, 0, 1'000'000);
  const std::string log = read_file_text(VelloxVoltageCurrentTest::kCsvPath);
  const std::string columns =
      "Seconds After Test Start,Test Speed In MPH,Test Speed In FPS,Test Stage,Value Type,Min/Max/Average,Row 1,Row 3,"
      "Row 4\n";
  EXPECT_EQ(log.rfind("[Vellox Voltage Current Health Check ", 0), 0u) << log;
  EXPECT_NE(log.find("]\n" + columns), std::string::npos) << log;
  EXPECT_NE(log.find(",0.5,7.3,WARMUP,voltage,readings,"), std::string::npos) << log;
  // Three values, one for each tested row, though feed() sends row 1 as well. 7.3 is the expected
  // 7.33 FPS to one decimal.
  EXPECT_NE(log.find(",0.5,7.3,WARMUP,voltage,average,13.00,13.00,13.00\n"), std::string::npos) << log;
  EXPECT_NE(log.find(",0.5,7.3,WARMUP,speed,maximum,7.40,7.40,7.40\n"), std::string::npos) << log;
  // 1 s of ticks: the periods due at 200, 400, 600 and 800 ms, each of four blocks.
  std::size_t periods = 0;
  // Each period writes this text once, so counting it counts the periods.
  for (std::size_t at = log.find("voltage,readings"); at != std::string::npos; at = log.find("voltage,readings", at + 1)) {
    ++periods;
  }
  EXPECT_EQ(periods, 4u);
  EXPECT_EQ(test_.record().tested_count, 3u);
}

}  // namespace
