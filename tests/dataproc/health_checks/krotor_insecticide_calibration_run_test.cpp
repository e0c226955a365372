// The kRotor insecticide calibration test over recording outputs and a
// manual clock: its record's start contents, the configurations it refuses,
// its run times, the rows it commands and judges, its CSV file and its
// events.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/drives/insecticide_drive.h"
#include "dataproc/health_checks/krotor/krotor_insecticide_calibration_test.h"
#include "dataproc/health_checks/staged_health_check.h"
#include "options/options.h"
#include "support/health_check_run.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using Calibration = KRotorInsecticideCalibrationTest;
using CalibrationEvent = RecordingHealthCheckOutputs::Event;
using InsecticideConfig = veltrin::config::PlanterConfig_Insecticide;

// The planter of the fixture has this many rows, in its configuration and in the system info
// alike. Row 12 is thus the highest row a test here can select and still have on the planter,
// which the silent row case uses.
constexpr int kCalibrationRows = 12;

// A file that is missing gives an empty vector, because the first getline fails at once. Check the
// size before indexing the result.
std::vector<std::string> csv_lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Splits at commas and keeps empty cells, so a cell's index is also its column. An empty line
// gives no cells.
std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream stream(line);
  for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
  // getline yields nothing after a final comma, so "a,b," would give two cells. This adds the
  // empty third one and keeps the column count right.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// The order of the members matters, since they are built from top to bottom: the working directory
// needs the path of the temporary one, and the test object takes the clock and the outputs
// declared before it. The option that shortens the runs is also set before the test object exists
// and is restored after it is gone.
class KRotorInsecticideCalibrationRunTest : public ::testing::Test {
 protected:
  KRotorInsecticideCalibrationRunTest() {
    ::mkdir("data", 0755);
    // The test refuses a product without a name, so the fixture's configuration needs one for a
    // start to succeed.
    config_.mutable_insecticide()->mutable_section(0)->mutable_product()->set_name("Bugbane");
  }

  // Rows are given from 1 and stored from 0: start({5, 10}) sets elements 4 and 9. Only 1 to 54
  // may be passed, as a row 0 would index far outside the array.
  void start(const std::vector<int>& rows) {
    std::array<uint8_t, 54> selected{};
    for (const int row : rows) selected[static_cast<std::size_t>(row - 1)] = 1;
    test_.start_test(health_check_config(config_), selected);
  }
  // Ticks until the run ends; the rows given answer before every tick.
  void run(const std::vector<int>& answering, uint8_t switches = 0) {
    // The first tick is made whatever the state is, because a start may still be waiting and not
    // yet be active. The cap of 3,000 ticks of 60 ms, or 180 s, ends the loop if the run never
    // does.
    for (int i = 0; i < 3'000 && (i == 0 || test_.state() == Calibration::ACTIVE); ++i) {
      for (const int row : answering) {
        // The module number is the row number, and 11 is the device that the answer comes from.
        // The last argument says that one measurement is in use, so the empty second one does not
        // count.
        test_.process_srm_high_speed_data(high_speed_sample(static_cast<uint16_t>(row), 11, {4, 10, 10}, {}, 1),
                                          *info_);
      }
      tick_health_check(test_, clock_, *info_, switches);
    }
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
  veltrin::config::PlanterConfig config_ = insecticide_health_check_planter(std::vector<bool>(kCalibrationRows, true));
  ManualClock clock_{1'000'000, 1'700'000'000'000'000};
  RecordingHealthCheckOutputs outputs_;
  std::unique_ptr<system_info_data> info_ = health_check_info(kCalibrationRows);
  const ScopedOption short_runs_{opt::d_krotor_health_check, 1};  // 4.5 s
  Calibration test_{clock_, outputs_};
};

TEST_F(KRotorInsecticideCalibrationRunTest, TheRecordStartsWithItsStartContents) {
  const KRotorInsecticideCalibrationRecord fresh{};
  for (const KRotorInsecticideCalibrationRecord* record : {&fresh, &test_.record()}) {
    // Only the first and the last of the 54 rows are sampled. The counts cannot be negative, so a
    // sum of zero means that each of them is zero.
    EXPECT_EQ(record->selected[0] + record->selected[53] + record->responses[0] + record->responses[53], 0);
    EXPECT_EQ(record->total_responses + record->row_span + record->rows_reporting + record->waiting_time, 0u);
    EXPECT_EQ(record->start_time + record->remaining, 0u);
    // The flag starts as passed and a failing row clears it. It therefore says nothing about a
    // result until the state shows that a run has ended.
    EXPECT_EQ(record->all_passed, 1u);
    EXPECT_EQ(record->state, 0u);
  }
  // An idle test sends no record.
  tick_health_check(test_, clock_, *info_);
  EXPECT_TRUE(outputs_.gui_types.empty());
}

// Each case spoils one thing in a configuration that is otherwise good. The predicate and the test
// object must both refuse it, which keeps the two in agreement.
TEST_F(KRotorInsecticideCalibrationRunTest, OnlyANamedProductWithAnEnabledRowAllowsTheTest) {
  struct Case {
    const char* name;
    // A plain function pointer is enough here because the lambdas capture nothing.
    void (*change)(veltrin::config::PlanterConfig&);
  };
  const Case cases[] = {
      {"no insecticide system", [](veltrin::config::PlanterConfig& c) {
         c.mutable_insecticide()->set_insecticide_system(InsecticideConfig::NONE);
       }},
      {"product without a name", [](veltrin::config::PlanterConfig& c) {
         c.mutable_insecticide()->mutable_section(0)->mutable_product()->clear_name();
       }},
      {"rows beyond the planter", [](veltrin::config::PlanterConfig& c) { c.mutable_planter()->set_num_rows(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The change is made to a copy, so that one case does not carry over into the next.
    veltrin::config::PlanterConfig config = config_;
    c.change(config);
    EXPECT_FALSE(veltrin::config::has_named_krotor_insecticide(config));
    RecordingHealthCheckOutputs outputs;
    Calibration test(clock_, outputs);
    // The second attempt shows that a refused start leaves the object able to take another start,
    // which is refused and reported again. This is why two equal events are expected below.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // The braces set element 0 and leave the rest zero, so row 1 alone is selected. The refusal
      // then cannot come from an empty selection.
      test.start_test(health_check_config(config), std::array<uint8_t, 54>{1});
      tick_health_check(test, clock_, *info_);
    }
    EXPECT_EQ(test.state(), Calibration::STOPPED_ERROR);
    EXPECT_EQ(outputs.events, (std::vector<CalibrationEvent>{{1081, "- error"}, {1081, "- error"}}));
  }
  // The unchanged configuration is accepted, so the refusals above came from the changes.
  EXPECT_TRUE(veltrin::config::has_named_krotor_insecticide(config_));
}

// Durations are in microseconds. With the option at 0 a run takes 45 s, or 100 s for the low flow
// meter; at 1 it takes a tenth of that, 4.5 s and 10 s.
TEST_F(KRotorInsecticideCalibrationRunTest, TheRunLastsByMeterType) {
  struct Case {
    InsecticideConfig::MeterType meter;
    int option;
    uint32_t duration;
  };
  const Case cases[] = {
      {InsecticideConfig::VELTRIN, 0, 45'000'000},
      {InsecticideConfig::SMARTBOX_HIGH_FLOW, 0, 45'000'000},
      {InsecticideConfig::SMARTBOX_LOW_FLOW, 0, 100'000'000},
      {InsecticideConfig::VELTRIN_LOW_FLOW, 1, 10'000'000},
      {InsecticideConfig::VELTRIN, 1, 4'500'000},
  };
  for (const Case& c : cases) {
    // This overrides the fixture's own setting of the same option for the length of one case.
    const ScopedOption option(opt::d_krotor_health_check, c.option);
    config_.mutable_insecticide()->set_meter_type(c.meter);
    // A new object for each case keeps the start from meeting a run that is already going. The
    // duration is known right after the start, without a tick.
    Calibration test(clock_, outputs_);
    test.start_test(health_check_config(config_), std::array<uint8_t, 54>{1});
    EXPECT_EQ(test.record().duration, c.duration) << c.meter << " " << c.option;
  }
}

TEST_F(KRotorInsecticideCalibrationRunTest, WaitsForTheSwitchesOrGoesStraightToActive) {
  // start_test is not given the switches, so it has to go by those of the last tick. The tick
  // before the start therefore decides whether the test waits or runs at once.
  tick_health_check(test_, clock_, *info_, kSwitchMasterPlantOff);
  start({1});
  EXPECT_EQ(test_.state(), Calibration::WAITING_FOR_AUTOLOAD);
  tick_health_check(test_, clock_, *info_, kSwitchMasterPlantOff);
  // This is the wall clock in whole seconds: 1'700'000'000'000'000 us divided by a million. The
  // few ticks of 60 ms made so far do not reach the next second.
  EXPECT_EQ(test_.record().waiting_time, 1'700'000'000u);
  // While it waits the test commands 0 RPM, and only the change to active brings the 100 RPM.
  EXPECT_EQ(outputs_.starts.back().insecticide_rpm, 0.0f);
  tick_health_check(test_, clock_, *info_, 0);
  EXPECT_EQ(test_.state(), Calibration::ACTIVE);
  EXPECT_EQ(outputs_.starts.back().insecticide_rpm, 100.0f);

  RecordingHealthCheckOutputs outputs;
  Calibration ready(clock_, outputs);
  // The same tick with the switches already right lets the start skip the wait altogether.
  tick_health_check(ready, clock_, *info_, 0);
  ready.start_test(health_check_config(config_), std::array<uint8_t, 54>{1});
  EXPECT_EQ(ready.state(), Calibration::ACTIVE);
}

TEST_F(KRotorInsecticideCalibrationRunTest, TwoAnsweringRowsPassWithTenColumnsInTheirLog) {
  tick_health_check(test_, clock_, *info_, 0);
  start({5, 10});
  run({5, 10});
  ASSERT_EQ(test_.state(), Calibration::COMPLETE);
  // One more tick after completion must not add a second event or timestamp to those checked
  // below.
  tick_health_check(test_, clock_, *info_, 0);
  EXPECT_EQ(outputs_.events, (std::vector<CalibrationEvent>{{1080, " - 2 of 2 SRMs reporting"}}));
  ASSERT_EQ(outputs_.timestamps.size(), 1u);
  EXPECT_EQ(outputs_.timestamps[0].first, HealthCheckTimestamp::Krotor);
  const KRotorInsecticideCalibrationRecord& record = test_.record();
  EXPECT_EQ(record.rows_reporting, 2u);
  // The span is the highest selected row, not the number of selected rows. It sets how many row
  // columns the log gets.
  EXPECT_EQ(record.row_span, 10u);
  // A run of 4.5 s has about 75 ticks of 60 ms with one answer each, so 50 leaves a wide margin.
  EXPECT_GT(record.responses[4], 50);
  EXPECT_EQ(record.total_responses, record.responses[4] + record.responses[9]);
  // Planter control at 100 RPM and 5 mph on rows 5 and 10, code 21.
  const PlanterControlStartCalPacket& running = outputs_.starts[0];
  EXPECT_EQ(running.id, 21);
  EXPECT_EQ(running.speed, 5.0f);
  EXPECT_EQ(running.insecticide_rpm, 100.0f);
  // Eleven entries are compared, one more than the span, to show that nothing is set past row 10.
  const std::vector<int> tested(running.tested_rows, running.tested_rows + 11);
  EXPECT_EQ(tested, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(outputs_.requests.front(), (RecordingHealthCheckOutputs::Request{8, 8}));
  EXPECT_EQ(outputs_.requests.back(), (RecordingHealthCheckOutputs::Request{8, 0}));
  // The stop carries the same code as the start packet and is sent once.
  EXPECT_EQ(outputs_.stops, std::vector<int32_t>{21});

  const std::vector<std::string> lines = csv_lines(Calibration::kCsvPath);
  ASSERT_EQ(lines.size(), 7u);  // title, columns, four seconds and the end
  EXPECT_EQ(lines[0], "[kRotor Insecticide Calibration Health Check " + csv_date_text(1'700'000'000, 0) + "]");
  EXPECT_EQ(lines[1],
            "Seconds After Test Start,Speed in RPM,Value Type,Min/Max/Average,Row 1,Row 2,Row 3,Row 4,Row 5,Row 6,"
            "Row 7,Row 8,Row 9,Row 10");
  // Four leading columns and ten rows make 14 cells, and row n is in cell n + 3. Cell 4 is row 1,
  // which was not selected and stays at 0; cell 8 is row 5, which answered in each period.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string> cells = cells_of(lines[i]);
    ASSERT_EQ(cells.size(), 14u) << lines[i];
    EXPECT_EQ(cells[1], "100.0");
    EXPECT_EQ(cells[2], "");
    EXPECT_EQ(cells[3], "responses");
    EXPECT_EQ(cells[4], "0");
    EXPECT_NE(cells[8], "0");
  }
  // stod reads the leading number and stops at the comma. The tolerance is one tick of 60 ms and a
  // little for rounding.
  EXPECT_NEAR(std::stod(lines[2]), 1.0, 0.061);  // the first tick after a second
  // The closing line carries the exact length of the run.
  EXPECT_EQ(lines[6].substr(0, 9), "4.500000,");
}

// One silent row does not stop the run: it still completes, but with the failure event 1081 in
// place of 1080. The event names the row.
TEST_F(KRotorInsecticideCalibrationRunTest, ASilentSelectedRowFailsTheTest) {
  tick_health_check(test_, clock_, *info_, 0);
  start({5, 10, 12});
  run({5, 10});
  ASSERT_EQ(test_.state(), Calibration::COMPLETE);
  EXPECT_EQ(outputs_.events,
            (std::vector<CalibrationEvent>{{1081, " - 2 of 3 SRMs reporting, row 12 no response"}}));
  EXPECT_EQ(test_.record().all_passed, 0u);
  EXPECT_EQ(cells_of(csv_lines(Calibration::kCsvPath)[1]).back(), "Row 12");
  // Four leading columns and twelve rows make 16 cells, so the silent row 12 keeps its column in
  // the data lines too.
  EXPECT_EQ(cells_of(csv_lines(Calibration::kCsvPath)[2]).size(), 16u);
}

TEST_F(KRotorInsecticideCalibrationRunTest, WithoutAnyAnswerTheRunEndsInError) {
  tick_health_check(test_, clock_, *info_, 0);
  start({5});
  // Nothing answers for the whole run. That ends in an error and not in a completed run with
  // failures, and no completion timestamp is stored.
  run({});
  EXPECT_EQ(test_.state(), Calibration::STOPPED_ERROR);
  tick_health_check(test_, clock_, *info_, 0);
  EXPECT_EQ(outputs_.events, (std::vector<CalibrationEvent>{{1081, "- error"}}));
  EXPECT_TRUE(outputs_.timestamps.empty());
}

TEST_F(KRotorInsecticideCalibrationRunTest, StopsPostOneEventAndEndTheLogOnce) {
  struct Case {
    const char* name;
    bool stop_command;
    uint8_t switches;
    uint32_t state;
    CalibrationEvent event;
  };
  const Case cases[] = {
      {"stop command", true, 0, Calibration::STOPPED_USER, {1081, "- user"}},
      {"master plant switch", false, kSwitchMasterPlantOff, Calibration::STOPPED_MASTER_PLANT_OFF,
       {1081, "- master plant off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHealthCheckOutputs outputs;
    Calibration test(clock_, outputs);
    // With the switches already right, the start below goes straight to active and the 30 ticks
    // all belong to the run.
    tick_health_check(test, clock_, *info_, 0);
    std::array<uint8_t, 54> rows{};
    rows[4] = rows[9] = 1;
    test.start_test(health_check_config(config_), rows);
    for (int i = 0; i < 30; ++i) {
      test.process_srm_high_speed_data(high_speed_sample(5, 11, {4, 10, 10}, {}, 1), *info_);
      test.process_srm_high_speed_data(high_speed_sample(10, 11, {4, 10, 10}, {}, 1), *info_);
      tick_health_check(test, clock_, *info_, 0);
    }
    // The stop command ends the run by itself, and the ticks that follow leave the switches alone.
    // In the other case the first of those ticks brings the stop.
    if (c.stop_command) test.stop_test();
    tick_health_check(test, clock_, *info_, c.switches);
    // The second tick would show up as a repeated event, stop or closing line if the end of the
    // run were handled more than once.
    tick_health_check(test, clock_, *info_, c.switches);
    EXPECT_EQ(test.state(), c.state);
    EXPECT_EQ(outputs.events, std::vector<CalibrationEvent>{c.event});
    EXPECT_EQ(outputs.stops, std::vector<int32_t>{21});
    // One line a second and one at the end: 1.8 s of run.
    EXPECT_EQ(csv_lines(Calibration::kCsvPath).size(), 4u);
    if (c.state == Calibration::STOPPED_MASTER_PLANT_OFF) {
      EXPECT_EQ(test.record().rows_reporting, 2u);
    }
  }
}

}  // namespace
