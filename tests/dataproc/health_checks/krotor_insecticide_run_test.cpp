// The kRotor insecticide voltage/current test over recording outputs and
// a manual clock: its record's start contents, the rows it commands and
// judges, the first failure of every row in its event, its stop texts, the
// stop of planter control after completion and its CSV log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/drives/insecticide_drive.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_voltage_current_test.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/health_check_run.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using Event = RecordingHealthCheckOutputs::Event;
using Request = RecordingHealthCheckOutputs::Request;
using Insecticide = KRotorInsecticideVoltageCurrentTest;

// The length of a whole run, the same as total_us in the record. Two settle stages of 2.0 s and
// two data stages of 5.0 s take up 14 s of it.
constexpr int64_t kRunUs = 17'000'000;

// The clock, the outputs and the temporary working directory are declared before the test object,
// which uses them until it is destroyed. The configured rows come from start, while the system
// info has four rows throughout.
class KRotorInsecticideRunTest : public ::testing::Test {
 protected:
  KRotorInsecticideRunTest() { ::mkdir("data", 0755); }

  // Four rows; the section enables rows 1, 2 and 4.
  void start(const std::vector<bool>& section_rows = {true, true, false, true}) {
    test_.start_test(health_check_config(insecticide_health_check_planter(section_rows)));
  }

  // The rows answer with sound readings; change alters the readings of a row.
  void feed(int rows, const std::function<void(int, std::vector<HighSpeedSample>&)>& change = {}) {
    // Brings the stage up to the present clock time before it is read. Without it, the readings at
    // a change of speed could still be those of the previous one.
    test_.update_state(kAutoloadHeld, *info_);
    // Stages up to the first data stage belong to the low speed and the later ones to the high
    // speed. The readings have to match the speed that is commanded, or sound rows would fail.
    const double rps = Insecticide::kTargetRps[test_.stage() <= Insecticide::kData1 ? 0 : 1];
    for (int row = 0; row < rows; ++row) {
      std::vector<HighSpeedSample> samples = sound_drive_samples(static_cast<uint16_t>(row + 1), 11, rps);
      if (change) change(row, samples);
      for (const HighSpeedSample& sample : samples) test_.process_srm_high_speed_data(sample, *info_);
    }
  }

  void run(const std::function<void()>& each_tick, uint8_t switches = kAutoloadHeld) {
    // The extra second is only an upper limit, so that the completion falls inside the loop.
    run_health_check(test_, clock_, *info_, kRunUs + 1'000'000, each_tick, switches);
  }

  void tick(uint8_t switches = kAutoloadHeld) { tick_health_check(test_, clock_, *info_, switches); }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = health_check_info(4);
  Insecticide test_{clock_, outputs_};
};

TEST_F(KRotorInsecticideRunTest, TheRecordStartsWithItsStartContents) {
  // The GUI model's copy before any packet holds the flags and counts too.
  const GuiKRotorInsecticideVoltageCurrentTestRecord fresh{};
  // Each flag starts at 1, so a sum equal to the number of flags added means that all of them are
  // set. The sums of counts below work the other way and must be 0.
  EXPECT_EQ(fresh.rows[53].pass + fresh.rows[0].drive.speeds[1].speed_ok + fresh.overall.speeds[1].current_ok[1], 3u);
  EXPECT_EQ(fresh.rows[0].drive.responses + fresh.packet_total + fresh.state, 0u);
  // The live record must match the default one, since the GUI shows its own default copy until the
  // first packet arrives.
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = test_.record();
  for (const auto& row : record.rows) {
    EXPECT_EQ(row.drive.voltage_min_ok + row.drive.voltage_avg_ok + row.pass, 3u);
    EXPECT_EQ(row.drive.voltage_seen + row.drive.voltage_recorded + row.drive.voltage_sum + row.drive.responses, 0u);
    for (const GuiKRotorSpeedRecord& speed : row.drive.speeds) {
      EXPECT_EQ(speed.current_ok + speed.duty_min_ok + speed.duty_max_ok + speed.speed_ok, 4u);
      EXPECT_EQ(speed.current_sum + speed.current_seen + speed.duty_seen + speed.speed_seen + speed.speed_sum, 0u);
    }
  }
  EXPECT_EQ(record.overall.voltage_ok + record.overall.response_flag_1 + record.overall.response_flag_2, 3u);
  EXPECT_EQ(record.overall.voltage_reading_total + record.overall.waiting_time_s, 0u);
  for (const auto& speed : record.overall.speeds) {
    EXPECT_EQ(speed.ok + speed.current_ok[0] + speed.current_ok[1] + speed.duty_ok + speed.speed_ok, 5u);
  }
  // The planned length is in the record from the beginning, unlike the remaining time, which is 0
  // until a start.
  EXPECT_EQ(record.overall.total_us, 17'000'000u);
  EXPECT_EQ(record.start_us, 0);
  EXPECT_EQ(record.remaining_us + record.row_count + record.reporting_count + record.packet_total, 0u);
  EXPECT_EQ(record.commanded_rpm[1], 100.0f);
  EXPECT_EQ(record.target_rps[0], 9.57f);
  // Pass starts at 1 and state at 0, which gives the 1 expected here.
  EXPECT_EQ(record.pass + record.state, 1u);
}

TEST_F(KRotorInsecticideRunTest, CommandsTheSectionsRowsAtFifteenThenOneHundredRpm) {
  start();
  run([this] { feed(4); });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  // Zero, 15 RPM, 100 RPM, the stop's zero.
  ASSERT_EQ(outputs_.starts.size(), 4u);
  const std::vector<float> rpm = {outputs_.starts[0].insecticide_rpm, outputs_.starts[1].insecticide_rpm,
                                  outputs_.starts[2].insecticide_rpm, outputs_.starts[3].insecticide_rpm};
  EXPECT_EQ(rpm, (std::vector<float>{0.0f, 15.0f, 100.0f, 0.0f}));
  EXPECT_EQ(outputs_.starts[0].speed, 0.0f);
  EXPECT_EQ(outputs_.starts[1].speed, 5.0f);
  EXPECT_EQ(outputs_.starts[1].id, 22);
  EXPECT_EQ(outputs_.starts[1].tank, 1);
  EXPECT_EQ(outputs_.starts[1].targets[0][0], 0.0f);
  // Rows 1, 2 and 4 are tested as the section has them. The fifth entry shows that nothing is set
  // past the planter's rows.
  const std::vector<int> tested(outputs_.starts[1].tested_rows, outputs_.starts[1].tested_rows + 5);
  EXPECT_EQ(tested, (std::vector<int>{1, 1, 0, 1, 0}));
  EXPECT_EQ(outputs_.requests.front(), (Request{8, 0x000F}));
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{22});
  // The count takes in all four rows that answered, although row 3 is not enabled and was never
  // commanded. Reporting and being tested are separate things.
  EXPECT_EQ(outputs_.events, (std::vector<Event>{{1077, " - 4 of 4 SRMs reporting"}}));
  ASSERT_EQ(outputs_.timestamps.size(), 1u);
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::KrotorInsecticide);
}

// The trace of a planter-control packet names every tested row, also
// those past the 32nd.
TEST_F(KRotorInsecticideRunTest, TheStartsTraceNamesEveryTestedRow) {
  // The trace line is written only with this option on, at least in the form that is matched
  // below.
  ScopedOption traced(opt::d_krotor_health_check, 1);
  std::vector<bool> rows(40, false);
  // Rows 1 and 40 are bits 0 and 39 of the mask, which in hexadecimal is 8000000001. A mask of 32
  // bits would lose row 40.
  rows[0] = rows[39] = true;
  start(rows);
  // Drops what the start and earlier tests have logged, so that the count below covers a single
  // tick.
  take_log_lines();
  tick();
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "KRotorInsecticideVoltageCurrentTest _planter_control_start_or_continue_test sending "
                       "PLANTER_CONTROL_IN_START_CAL_OR_TEST cott=22 speed=0.00 tested=8000000001 rpm=0.00"),
            1);
}

TEST_F(KRotorInsecticideRunTest, TheEventNamesTheFirstFailureOfEveryFailedRow) {
  start({true, true, false, true});
  run([this] {
    // Rows 1 to 3 answer and row 4 stays silent, which gives the "no response" at the end of the
    // event.
    feed(3, [](int row, std::vector<HighSpeedSample>& samples) {
      if (row == 0) samples[0].measurements[1].a = 40;  // 0.40 A at both speeds
      if (row == 1) {
        // Row 2 fails in both current and speed. The event gives only its current, the first
        // failure, while the record still keeps the failed speed, as checked below.
        samples[0].measurements[1].a = 40;
        samples[1].measurements[1] = {kHighSpeedSpeed, 43, 43};  // also too slow
      }
      if (row == 2) samples[0].measurements[0] = {kHighSpeedVoltage, 380, 380};  // not judged
    });
  });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  // The current is 0.40 at both speeds, yet each row is named once, with the failure at 15 RPM.
  // Row 3 is missing from the list although its voltage was changed.
  EXPECT_EQ(outputs_.events,
            (std::vector<Event>{{1078,
                                 " - 3 of 4 SRMs reporting, at 15.0 RPM on row 1 avg current 0.40 >= 0.30"
                                 ", at 15.0 RPM on row 2 avg current 0.40 >= 0.30, row 4 no response"}}));
  EXPECT_EQ(test_.record().rows[1].drive.speeds[0].speed_ok, 0u);
  EXPECT_EQ(test_.record().rows[2].pass, 1u);  // enabled by no section
  EXPECT_EQ(test_.record().rows[3].pass, 0u);
  EXPECT_EQ(test_.record().overall.response_flag_1, 0u);
}

TEST_F(KRotorInsecticideRunTest, TheStopTextsShowTheSpeedsAsWholeRpm) {
  struct Case {
    const char* name;
    bool configured;
    bool stop_command;
    uint8_t switches;
    Event event;
  };
  // Every stop text here ends in the settings of the test, so only the reason at the front differs
  // between the cases.
  const std::string settings = " - settle 2.0 sec - data 5.0 sec - 15 then 100 RPM";
  const std::vector<Case> cases = {
      {"not configured", false, false, kAutoloadHeld, {1078, "- error" + settings}},
      {"stop command", true, true, kAutoloadHeld, {1079, "- user stopped" + settings}},
      {"auto-load released", true, false, 0x02, {1079, "- autoload released" + settings}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHealthCheckOutputs outputs;
    Insecticide test(clock_, outputs);
    veltrin::config::PlanterConfig config = insecticide_health_check_planter({true, true});
    // Without its product the section does not allow the test, so the start itself is refused.
    if (!c.configured) config.mutable_insecticide()->mutable_section(0)->clear_product();
    test.start_test(health_check_config(config));
    // update_state is called directly, so the clock stands still and the stops come at the very
    // beginning of a run.
    test.update_state(kAutoloadHeld, *info_);
    test.update_state(kAutoloadHeld, *info_);
    if (c.stop_command) test.stop_test();
    // The switches of the auto-load case, 0x02, hold only one of the two auto-load switches, and
    // that counts as released.
    test.update_state(c.switches, *info_);
    EXPECT_EQ(outputs.events, std::vector<Event>{c.event});
  }
}

TEST_F(KRotorInsecticideRunTest, ReleasingTheSwitchesAfterCompletionStopsPlanterControlAgain) {
  start();
  run([this] { feed(4); });
  ASSERT_EQ(test_.state(), CheckState::Complete);
  // The recorder is emptied by assignment because the test object keeps using this same one. What
  // is found in it afterwards came after the completion.
  outputs_ = RecordingHealthCheckOutputs();
  // While the switches stay held, a completed test sends no further stop. Releasing them in the
  // next tick sends one, and the result stays as it was.
  tick();
  EXPECT_TRUE(outputs_.stops.empty());
  tick(0);
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{22});
  EXPECT_EQ(test_.state(), CheckState::Complete);
}

TEST_F(KRotorInsecticideRunTest, TheLogHasItsTitleColumnsAndTargetSpeedPrefix) {
  start();
  run([this] { feed(4); });
  const std::string text = read_file_text(Insecticide::kCsvPath);
  // A position of 0 means that the title opens the file. The clock of the fixture stands in
  // November 2023, which gives the start of the date.
  EXPECT_EQ(text.find("[kRotor Insecticide Voltage Current Health Check 2023-11-"), 0u);
  // The line breaks at both ends make this match a whole line, so a fifth row column would fail
  // it.
  EXPECT_NE(text.find("\nSeconds After Test Start,Speed in RPM,Test Stage,Value Type,Min/Max/Average,Row 1,Row 2,"
                      "Row 3,Row 4\n"),
            std::string::npos);
  // The target of 9.57 turns per second is written with one decimal, hence 9.6.
  EXPECT_NE(text.find(",9.6,SETTLE_1,voltage,readings,"), std::string::npos);
  // All four rows have a duty cycle, including row 3, which is logged although it is not enabled.
  EXPECT_NE(text.find(",63.8,DATA_2,duty_cycle,maximum,19,19,19,19\n"), std::string::npos);
}

// Asks the configuration predicate directly, without a test object or a clock.
TEST(KRotorInsecticideConfiguration, NeedsASectionWithAProductAndOneOfThePlantersRows) {
  struct Case {
    const char* name;
    std::function<void(veltrin::config::PlanterConfig&)> change;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {"section with rows", [](veltrin::config::PlanterConfig&) {}, true},
      {"no product", [](veltrin::config::PlanterConfig& c) { c.mutable_insecticide()->mutable_section(0)->clear_product(); },
       false},
      {"another system",
       [](veltrin::config::PlanterConfig& c) {
         c.mutable_insecticide()->set_insecticide_system(veltrin::config::PlanterConfig_Insecticide::OTHER);
       },
       false},
      {"rows beyond the planter",
       [](veltrin::config::PlanterConfig& c) { c.mutable_planter()->set_num_rows(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    veltrin::config::PlanterConfig config = insecticide_health_check_planter({false, true});
    c.change(config);
    EXPECT_EQ(veltrin::config::has_krotor_insecticide(config), c.allowed);
  }
}

}  // namespace
