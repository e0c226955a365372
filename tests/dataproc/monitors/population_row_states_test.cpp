// The population half of the status record: the planter's averages, each
// row's low-population and deviation counters and state, the planter's
// state, the stale timer, the reset and the row masks and flag bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "dataproc/monitors/population_fixture.h"
#include "fieldmap/planting_log_data.h"
#include "packets/hex_shaft_error.h"

namespace population_fixture {
namespace {

using veltrin::config::PlanterConfig_Population;

// Seeds per acre of a row counting seeds in one 7.333 ft period.
double population_of(double seeds) { return seeds / 7.333 / 2.5 * 43560.0; }

}  // namespace

class PopulationRowStatesTest : public PopulationMonitorTest {
 protected:
  PopulationRowStatesTest() { reset(); }

  // A period in which each listed row counts its own seeds, the rest 14.
  void period_with(std::initializer_list<std::pair<int, int>> rows) {
    LocationRecord record = seed_period(14);
    for (const auto& [row, seeds] : rows) record.row_seed_counts[static_cast<std::size_t>(row)] = seeds;
    period(record);
  }
};

TEST_F(PopulationRowStatesTest, ADeviatingRowIsAnAlertAfterFivePeriodsOrOneReplayedOne) {
  // 14 seeds a period: about 33,263 seeds against 32,000, beyond the 1,000 allowed.
  period(seed_period(14));
  period(seed_period(14));
  EXPECT_EQ(row(0).deviation_count, 0) << "the 30-seed window is not full yet";
  int periods = 0;
  while (row(0).deviation_count < 5 && periods < 10) {
    EXPECT_NE(row(0).state, kRowStateAlert) << periods;
    period(seed_period(14));
    ++periods;
  }
  EXPECT_EQ(periods, 5);
  EXPECT_EQ(row(0).low_count, 0);
  EXPECT_EQ(row(0).state, kRowStateAlert);
  EXPECT_EQ(record().state, kRowStateAlert) << "the planter deviates too";
  EXPECT_NEAR(record().average_deviation, population_of(14) - 32000.0, 2.0);
  EXPECT_NEAR(record().average_spacing_in, 43560.0 / population_of(14) / 2.5 * 12.0, 0.01);

  reset();
  replay(replayed(33300));
  EXPECT_EQ(row(0).deviation_count, 1);
  EXPECT_EQ(row(0).state, kRowStateAlert) << "in replay one period suffices";
}

TEST_F(PopulationRowStatesTest, ALowRowWaitsForAFullWindowExceptInReplay) {
  // 8 seeds: about 19,000 seeds, below 80 % of the nearest set point, 30,000.
  period(seed_period(8));
  period(seed_period(8));
  period(seed_period(8));
  EXPECT_EQ(row(0).low_count, 0) << "24 seeds: the window is not full";
  EXPECT_EQ(record().state, kRowStateNormal) << "the window fills";
  period(seed_period(8));
  EXPECT_EQ(row(0).low_count, 1);
  EXPECT_EQ(row(0).deviation_count, 1);
  EXPECT_EQ(row(0).state, kRowStateAlarm);
  EXPECT_EQ(record().state, kRowStateAlert) << "a failure";

  reset();
  replay(replayed(19000));
  EXPECT_EQ(row(0).low_count, 1);
  EXPECT_EQ(row(0).state, kRowStateAlarm);
}

TEST_F(PopulationRowStatesTest, ZerosReportedWhileThePlanterStoodDoNotAlarmWhenItPlantsAgain) {
  // Row modules' populations, 32,000 on every row, until a headland turn
  // in which the planter stops planting and the rows report no population.
  LocationRecord planting = seed_period(14);
  planting.sample_flags = kLocationSingulationAdjusted;
  planting.row_population.fill(32000);
  for (int i = 0; i < 4; ++i) period(planting);
  ASSERT_EQ(row(0).state, kRowStateNormal);
  LocationRecord turn = seed_period(0);
  turn.planting = 0;
  turn.sample_flags = kLocationSingulationAdjusted;
  period(turn, 0);
  EXPECT_EQ(row(0).state, kRowStateNone);
  EXPECT_EQ(row(0).low_count, 0) << "no population is judged while the planter does not plant";
  // Planting resumes: the row failure monitor's next report comes before the next population period.
  monitor_.population_row_states_update(config_, 1, false, false, now_us_ + 200'000);
  for (int i = 0; i < kRows; ++i) EXPECT_NE(row(i).state, kRowStateAlarm) << "row " << i;
  // A row that stays empty once the planter plants is low at the next period.
  planting.row_population[3] = 0;
  period(planting);
  EXPECT_EQ(row(3).state, kRowStateAlarm);
  EXPECT_EQ(row(0).state, kRowStateNormalPlanterNot);
}

TEST_F(PopulationRowStatesTest, ANormalPlanterKeepsItsAlertRowsAndAFailingOneMarksItsNormalRows) {
  struct Case {
    const char* name;
    int seeds;  // row 4's seeds a period
    uint8_t planter;
    uint8_t normal_rows;
  };
  const Case cases[] = {
      {"the average within the alert deviation", 16, kRowStateNormal, kRowStateNormal},
      {"the average beyond it", 18, kRowStateAlert, kRowStateNormalPlanterNot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config_.mutable_crop(0)->set_population_alert_deviation(2000.0f);
    reset();
    for (int i = 0; i < 8; ++i) period_with({{4, c.seeds}});
    EXPECT_EQ(row(4).state, kRowStateAlert);
    EXPECT_EQ(record().state, c.planter);
    EXPECT_EQ(row(0).state, c.normal_rows);
    EXPECT_EQ(row(7).state, c.normal_rows);
  }
}

TEST_F(PopulationRowStatesTest, SpecificRowsOffTheSetPointAreCountedButNotAveraged) {
  auto* population = config_.mutable_population();
  population->set_mode(PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
  population->set_set_point(1, 16000.0);
  for (int list = 0; list < 2; ++list) {
    auto* rows = population->add_row_list()->mutable_row_active();
    for (int i = 0; i < kRows; ++i) rows->Add((i < 6) == (list == 0));
  }
  reset();
  // Rows 6 and 7 at about 9,500 seeds, low against 16,000; the window
  // (11.5 seeds a period on average) is full with the third period.
  for (int i = 0; i < 3; ++i) period_with({{6, 4}, {7, 4}});
  EXPECT_EQ(record().set_point, 32000.0);
  EXPECT_TRUE((row(6).flags & kRowExcluded) != 0);
  EXPECT_FALSE((row(5).flags & kRowExcluded) != 0);
  EXPECT_NEAR(record().average_population, population_of(14), 2.0) << "rows 0 to 5";
  EXPECT_EQ(row(6).low_count, 1);
  EXPECT_EQ(row(6).state, kRowStateAlarm);
}

TEST_F(PopulationRowStatesTest, FiveSecondsWithoutAPopulationUpdateLeaveOnlyAlarmRows) {
  for (int i = 0; i < 8; ++i) period(seed_period(14));
  ASSERT_EQ(row(0).state, kRowStateAlert);
  struct Case {
    int64_t after_us;
    uint8_t row_state;
    uint8_t planter;
  };
  for (const Case& c :
       {Case{4'999'999, kRowStateAlert, kRowStateAlert}, Case{5'000'000, kRowStateNone, kRowStateNone}}) {
    SCOPED_TRACE(c.after_us);
    monitor_.population_row_states_update(config_, 1, false, false, now_us_ + c.after_us);
    EXPECT_EQ(row(0).state, c.row_state);
    EXPECT_EQ(record().state, c.planter);
  }
  // Not planting clears every state likewise.
  period(seed_period(14));
  monitor_.population_row_states_update(config_, 0, false, false, now_us_);
  EXPECT_EQ(row(0).state, kRowStateNone);
  EXPECT_EQ(record().state, kRowStateNone);
}

TEST_F(PopulationRowStatesTest, ATrimKeepsTheCountersAndAResetRestoresTheStartValues) {
  for (int i = 0; i < 8; ++i) period(seed_period(8));
  ASSERT_GT(row(0).low_count, 0);
  const population_row_t before = row(0);
  monitor_.population_clear_history(2, false);
  EXPECT_EQ(row(0).low_count, before.low_count);
  EXPECT_EQ(row(0).deviation_count, before.deviation_count);
  EXPECT_EQ(monitor_.averager().planter_queue.size(), 2u);

  config_.mutable_population()->set_set_point(0, 34000.0);
  posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION);
  posts_.gui<hex_shaft_error_t>(GUI_DATA_IN_HEX_SHAFT);
  reset();
  EXPECT_EQ(record().state, 0);
  EXPECT_EQ(record().set_point, 34000.0);
  EXPECT_NEAR(record().target_spacing_ft, 43560.0 / 34000.0 / 2.5, 1e-5);
  EXPECT_EQ(record().average_deviation, -34000.0);
  EXPECT_EQ(record().row_count, 0);
  EXPECT_EQ(record().single_failed_row, kNoSingleFailedRow);
  for (int i = 0; i < kPopulationRows; ++i) {
    EXPECT_EQ(row(i).flags, kRowPlanting) << i;
    EXPECT_EQ(row(i).target, 34000.0f) << i;
    EXPECT_EQ(row(i).low_count, 0) << i;
    EXPECT_EQ(row(i).population, 0.0) << i;
  }
  EXPECT_TRUE(monitor_.averager().planter_queue.empty());
  const auto sent = posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].set_point, 34000.0);
  const auto hex = posts_.gui<hex_shaft_error_t>(GUI_DATA_IN_HEX_SHAFT);
  ASSERT_EQ(hex.size(), 1u);
  EXPECT_EQ(hex[0].drive_count, 0);
}

TEST_F(PopulationRowStatesTest, TheRowMasksAndFlagBytesCoverTheRecordsRows) {
  planting_log_data_t log = replayed(32000);
  log.row_muted[1] = 1;
  log.row_status[2] = 0;
  log.row_muted[9] = 1;  // beyond the eight rows
  log.row_status[10] = 0;
  replay(log);
  replay(log);
  EXPECT_EQ(monitor_.muted_row_mask(), uint64_t{1} << 1);
  EXPECT_EQ(monitor_.not_planting_row_mask(), uint64_t{1} << 2);
  const auto bytes = monitor_.row_flag_bytes();
  EXPECT_EQ(bytes[0], 0x02);
  EXPECT_EQ(bytes[1], 0x03);
  EXPECT_EQ(bytes[2], 0x00);
  EXPECT_EQ(bytes[9], 0x02) << "beyond the rows: planting, never muted";
  EXPECT_EQ(bytes[10], 0x02);
  EXPECT_EQ(record().planting_rows, kRows - 1);
}

}  // namespace population_fixture
