// The row failure monitor over reports every 250 ms with a planter seed
// interval of 250 ms: a row fails after more than four seed intervals
// without seeds, becomes an alarm row after four failing reports, is muted
// with others or named for the operator, is released by ten seeds, and
// raises its events; seeds on a row whose clutch is commanded off raise
// "Row __ Unexpected Seeds".
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "dataproc/monitors/population_fixture.h"
#include "dataproc/monitors/population_monitor/population_rules.h"
#include "packets/swath_section_status.h"

namespace population_fixture {

// Plays a planter whose rows all seed normally until a test silences some of them. The members are
// the inputs of the next report and stay as set, so a test changes a row once and then sends as
// many reports as it needs.
class RowFailureTest : public PopulationMonitorTest {
 protected:
  RowFailureTest() {
    intervals_.fill(250);
    // Must stay in step with the 250'000 us by which report() moves the clock, since the no-seed
    // and planting times checked below add up in steps of 0.25 s.
    elapsed_.fill(0.25f);
    seeds_.fill(1);
    monitor_.reset(context(now_us_));
  }

  // One report 250 ms after the last.
  void report(int times = 1) {
    for (int i = 0; i < times; ++i) {
      // The clock moves before the report is built, so the first report comes 250 ms after the
      // reset in the constructor.
      now_us_ += 250'000;
      RowFailReport r;
      r.time_us = now_us_;
      r.seed_intervals = intervals_;
      // Without a valid status the report keeps its default status bytes, and status_valid tells
      // the monitor so.
      if (status_valid_) r.status = status_;
      r.status_valid = status_valid_;
      r.planter_interval_ms = planter_interval_ms_;
      r.system_planting = system_planting_;
      r.elapsed_s = elapsed_;
      r.seed_counts = seeds_;
      monitor_.row_fail_update(r, context(now_us_), swath_);
    }
  }
  // A row whose clutch is commanded to stop planting, or to plant again.
  void clutch_stopped(int row, bool stopped) { swath_.rows[static_cast<std::size_t>(row)].flag_a = stopped ? 1 : 0; }
  bool flagged(int i, uint8_t bit) const { return has_flag(row(i), bit); }
  // Row 3 stops seeding, its clutch stops it for 5.75 s, then it reports
  // seeds: 12 in the last 4 s raise the unexpected-seeds check.
  void seeds_after_clutch_stop(int32_t seeds) {
    // The first report has the clutch planting, which releases the latch of an earlier raise, so
    // the helper can be called repeatedly. The 23 stopped reports make 5.75 s, and the report with
    // the seeds falls at 6 s.
    seeds_[3] = 0;
    clutch_stopped(3, false);
    report();
    clutch_stopped(3, true);
    report(23);
    seeds_[3] = seeds;
    report();
  }

  std::array<uint16_t, kPopulationRows> intervals_{};
  std::array<uint8_t, kPopulationRows> status_{};
  std::array<float, kPopulationRows> elapsed_{};
  std::array<int32_t, kPopulationRows> seeds_{};
  SwathSectionStatus swath_{};
  bool status_valid_ = false;
  int32_t planter_interval_ms_ = 250;
  int32_t system_planting_ = 1;
};

// The limit is 4 x 250 ms = 1 s, reached but not passed by four reports of 0.25 s; the fifth makes
// 1.25 s and fails. At half the target the seeds come 500 ms apart, so the limit is 2 s and the
// ninth report fails.
TEST_F(RowFailureTest, ARowFailsAfterMoreThanFourSeedIntervalsWithoutSeeds) {
  struct Case {
    const char* name;
    bool half_target;   // specific rows: the row's target is half the set point
    int quiet_reports;  // reports without seeds that do not fail
  };
  for (const Case& c : {Case{"four intervals", false, 4}, Case{"half the set point: twice as long", true, 8}}) {
    SCOPED_TRACE(c.name);
    config_ = population_planter();
    if (c.half_target) {
      auto* population = config_.mutable_population();
      population->set_mode(veltrin::config::PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
      population->set_set_point(1, 16000.0);
      // This first list stays empty and takes index 0, so that the next one pairs with set point
      // 1. That list is true for row 2 alone, which gives it 16000 while the other rows keep the
      // planter's target.
      population->add_row_list();
      auto* half = population->add_row_list()->mutable_row_active();
      for (int i = 0; i < kRows; ++i) half->Add(i == 2);
    }
    // The case before left row 2 silent; the period and the targets have to start from a row that
    // seeds.
    seeds_.fill(1);
    reset();
    period(seed_period(14));
    // The limit follows from the target, so the case stops here if the row list did not take
    // effect.
    ASSERT_EQ(row(2).target, c.half_target ? 16000.0f : 32000.0f);
    seeds_[2] = 0;
    report(c.quiet_reports);
    EXPECT_FLOAT_EQ(row(2).no_seed_time, 0.25f * static_cast<float>(c.quiet_reports));
    EXPECT_EQ(row(2).alarm_count, 0) << "exactly the limit does not fail";
    report();
    EXPECT_EQ(row(2).alarm_count, 1);
    EXPECT_EQ(row(1).alarm_count, 0);
  }
}

TEST_F(RowFailureTest, AFailedRowBecomesTheOneFailedRowAndItsCandidacyExpiresFiveSecondsAfterSeedsReturn) {
  seeds_[2] = 0;
  // Reports 1 to 4 only bring the timer to the 1 s limit. Reports 5, 6 and 7 fail and count to
  // three, and the eighth makes the fourth failure and the alarm.
  report(7);
  EXPECT_EQ(row(2).alarm_count, 3);
  EXPECT_NE(row(2).state, kRowStateAlarm) << "three failing reports";
  EXPECT_EQ(record().single_failed_row, kNoSingleFailedRow);
  report();
  EXPECT_EQ(row(2).state, kRowStateAlarm);
  EXPECT_TRUE(flagged(2, kRowFailCandidate));
  EXPECT_EQ(record().alarm_rows, 1);
  EXPECT_EQ(record().fail_candidate_rows, 1);
  EXPECT_EQ(record().single_failed_row, 2) << "planted 2 s";
  EXPECT_EQ(record().muted_rows, 0) << "one row is left for the operator";
  EXPECT_EQ(posted_events(), (std::vector<PostedEvent>{{kRowFailedEvent, 2, true, 1}}));

  seeds_[2] = 1;
  report();
  // A single report with seeds clears the whole count, not one step of it.
  EXPECT_EQ(row(2).alarm_count, 0);
  EXPECT_NE(row(2).state, kRowStateAlarm);
  ASSERT_FALSE(posted_events().empty());
  EXPECT_EQ(posted_events().back(), (PostedEvent{kRowFailedEvent, 2, false, 1}));
  // The report above already counts as outside the alarm state: 1 + 18 = 19 reports of 0.25 s. The
  // twentieth reaches 5 s and ends the candidacy.
  report(18);
  EXPECT_TRUE(flagged(2, kRowFailCandidate)) << "4.75 s outside the alarm state";
  report();
  EXPECT_FALSE(flagged(2, kRowFailCandidate));
  EXPECT_EQ(record().fail_candidate_rows, 0);
  // Still the raise and its end: losing the candidacy posts no event of its own.
  EXPECT_EQ(posted_events().size(), 2u);

  // The operator mutes a named row; without one only the record goes again.
  seeds_[5] = 0;
  report(9);
  ASSERT_EQ(record().single_failed_row, 5);
  monitor_.population_mute_failed_row();
  EXPECT_TRUE(flagged(5, kRowMuted));
  EXPECT_EQ(record().muted_rows, 1);
  EXPECT_EQ(monitor_.muted_row_mask(), uint64_t{1} << 5);
  report();
  EXPECT_EQ(record().single_failed_row, kNoSingleFailedRow);
  // Takes out the status records posted so far, so the check after the second call sees what that
  // call alone sends.
  posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION);
  monitor_.population_mute_failed_row();
  EXPECT_EQ(record().muted_rows, 1);
  EXPECT_TRUE(posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION).empty()) << "nothing changed";
}

// The no-seed time runs on while the clutch is stopped, so the row reaches the alarm with the
// eighth silent report, 2 stopped and 6 planting. Its planting time is then just 6 x 0.25 = 1.5 s,
// which does not exceed the bound.
TEST_F(RowFailureTest, ARowThatPlantedAtMostOneAndAHalfSecondsIsNeitherNamedNorRaised) {
  clutch_stopped(2, true);  // not planting: no planting time
  seeds_[2] = 0;
  report(2);
  clutch_stopped(2, false);
  report(6);  // 1.5 s planting: the alarm report
  ASSERT_EQ(row(2).state, kRowStateAlarm);
  EXPECT_FLOAT_EQ(row(2).planting_time, 1.5f);
  EXPECT_EQ(record().single_failed_row, kNoSingleFailedRow);
  EXPECT_TRUE(posted_events().empty());
  EXPECT_EQ(record().settling_rows, 1);
  // The ninth silent report brings the planting time to 1.75 s. The row is now named, its event
  // goes out, and it no longer counts as settling.
  report();
  EXPECT_EQ(record().single_failed_row, 2);
  EXPECT_EQ(posted_events(), (std::vector<PostedEvent>{{kRowFailedEvent, 2, true, 1}}));
  EXPECT_EQ(record().settling_rows, 0);
}

TEST_F(RowFailureTest, EveryRowWithoutSeedsIsAStoppedPlanterNotAFailure) {
  seeds_.fill(0);
  // Twelve reports are 3 s, three times the limit that fails a row when its neighbours keep
  // seeding.
  report(12);
  for (int i = 0; i < kRows; ++i) {
    EXPECT_EQ(row(i).alarm_count, 0) << i;
    EXPECT_NE(row(i).state, kRowStateAlarm) << i;
  }
  EXPECT_EQ(record().alarm_rows, 0);
  EXPECT_TRUE(posted_events().empty());
}

// The first case adds up seeds over reports: three reports give 9, which is too few, and the
// fourth gives 12. The second reaches ten in one report. The last releases the rows without a seed
// because the system is no longer planting.
TEST_F(RowFailureTest, RowsFailingTogetherAreMutedAndReleasedByTenSeeds) {
  struct Case {
    const char* name;
    int32_t seeds;     // per report once the rows plant again
    int reports;       // until both are released
    int32_t planting;  // system planting meanwhile
  };
  const Case cases[] = {
      {"ten seeds", 3, 4, 1},
      {"ten seeds at once", 10, 1, 1},
      {"the planter stops planting", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores what the previous case changed; its last seeds and planting state would otherwise
    // carry over into this one.
    seeds_.fill(1);
    system_planting_ = 1;
    reset();
    seeds_[1] = seeds_[4] = 0;
    // Both rows reach their fourth failure in the eighth report. With two at once neither is left
    // for the operator, and muting takes them out of the alarm and candidate counts as well.
    report(8);
    EXPECT_TRUE(flagged(1, kRowMuted));
    EXPECT_TRUE(flagged(4, kRowMuted));
    EXPECT_EQ(record().muted_rows, 2);
    EXPECT_EQ(record().alarm_rows, 0);
    EXPECT_EQ(record().fail_candidate_rows, 0);
    EXPECT_EQ(record().single_failed_row, kNoSingleFailedRow);
    EXPECT_EQ(monitor_.muted_row_mask(), (uint64_t{1} << 1) | (uint64_t{1} << 4));
    EXPECT_EQ(monitor_.row_flag_bytes()[1], 0x03) << "muted and planting";
    report(4);
    EXPECT_TRUE(flagged(1, kRowMuted)) << "muted rows do not fail further";
    EXPECT_EQ(row(1).alarm_count, 0);

    seeds_[1] = seeds_[4] = c.seeds;
    system_planting_ = c.planting;
    // All reports but the releasing one. In the cases with one report this is report(0), which
    // sends nothing, so the rows are released by the report below.
    report(c.reports - 1);
    if (c.reports > 1) {
      EXPECT_EQ(record().muted_rows, 2);
    }
    report();
    EXPECT_EQ(record().muted_rows, 0);
    EXPECT_FALSE(flagged(1, kRowMuted));
    EXPECT_FALSE(flagged(4, kRowMuted));
  }
}

// Goes through the status byte of a report. The class starts at bit 3 and the status bits are the
// top two, so row 1 with 0x10 | 0xC0 carries class 2 and both bits.
TEST_F(RowFailureTest, RowStatusReportsHoldOrMuteRows) {
  status_valid_ = true;
  status_.fill(0);
  status_[0] = 1u << 3;           // class 1: holds
  status_[1] = (2u << 3) | 0xC0;  // class 2 with both status bits
  status_[3] = 1u << 1;           // keeps the no-seed timer at 0
  intervals_[2] = 10000;          // no interval: muted
  report();
  EXPECT_TRUE(flagged(0, kRowHeld));
  EXPECT_TRUE(flagged(1, kRowHeld));
  // A held row counts as failing with its first report, without waiting for four intervals to
  // pass.
  EXPECT_EQ(row(0).alarm_count, 1);
  EXPECT_EQ(record().held_rows, 2);
  // The top two bits moved down: 0xC0 >> 6 = 3.
  EXPECT_EQ(row(1).status_bits, 3);
  EXPECT_TRUE(flagged(2, kRowMuted));
  EXPECT_EQ(record().muted_rows, 1);
  EXPECT_FLOAT_EQ(row(4).no_seed_time, 0.25f) << "the timer runs unless the status holds it";
  EXPECT_FLOAT_EQ(row(3).no_seed_time, 0.0f);
  EXPECT_EQ(row(0).state, kRowStateAlarm) << "a held row is an alarm row at once";
  // These are the held rows 0 and 1; row 2, muted for its interval, is not counted.
  EXPECT_EQ(record().alarm_rows, 2);
  EXPECT_EQ(record().muted_rows, 1) << "held rows are not muted";
  EXPECT_EQ(record().single_failed_row, kNoSingleFailedRow);

  // A held row that was muted is unmuted.
  status_[2] = 2u << 3;
  report();
  EXPECT_FALSE(flagged(2, kRowMuted));
  EXPECT_EQ(record().muted_rows, 0);
  EXPECT_EQ(record().held_rows, 3);

  // Not ready: the status classes hold nothing.
  system_state_ = 1;
  report();
  EXPECT_EQ(record().held_rows, 0);
  EXPECT_FALSE(flagged(0, kRowHeld));
  EXPECT_EQ(row(0).alarm_count, 0);
}

// The clutch is off for 6 s when the seeds arrive. Taking off the 2 s limit leaves the last 4 s to
// be counted, where 11 seeds are tolerated and 12 raise the flag.
TEST_F(RowFailureTest, SeedsOnARowWhoseClutchIsOffRaiseUnexpectedSeeds) {
  struct Case {
    int32_t seeds;  // one report's seeds after the limit
    bool raised;
  };
  for (const Case& c : {Case{11, false}, Case{12, true}}) {
    SCOPED_TRACE(c.seeds);
    config_ = population_planter();
    config_.mutable_swath_control()->set_stop_delay(0.5f);
    config_.mutable_swath_control()->set_stop_delay_variation(2.0f);  // limit: 0.5 + 0.5 + 1 = 2 s
    reset();
    // A reset can post events itself, so the list is emptied after it and not before.
    posted_events().clear();
    seeds_.fill(1);
    seeds_after_clutch_stop(c.seeds);  // at 6 s the seeds of the last 4 s count
    EXPECT_EQ(flagged(3, kRowClutchFailure), c.raised);
    if (c.raised) {
      ASSERT_FALSE(posted_events().empty());
      EXPECT_EQ(posted_events().back(), (PostedEvent{kUnexpectedSeedsEvent, 3, true, 0}));
      EXPECT_EQ(row(3).clutch_count, 1);
    }
    seeds_[3] = 0;
    // After 16 reports the seeds are 16 x 0.25 = 4 s old and still inside the window. The next
    // report makes them 4.25 s old and the flag falls.
    report(16);
    EXPECT_EQ(flagged(3, kRowClutchFailure), c.raised) << "a few seeds in 4 s leave it; none clear it";
    report();
    EXPECT_FALSE(flagged(3, kRowClutchFailure));
    if (c.raised) {
      ASSERT_FALSE(posted_events().empty());
      EXPECT_EQ(posted_events().back(), (PostedEvent{kUnexpectedSeedsEvent, 3, false, 0}));
      EXPECT_TRUE(flagged(3, kRowClutchEventLatched)) << "until the clutch plants again";
    }
    clutch_stopped(3, false);
    // A planting report is what releases the latch; the end of the event alone left it set.
    report();
    EXPECT_FALSE(flagged(3, kRowClutchEventLatched));
  }
}

TEST_F(RowFailureTest, TheUnexpectedSeedsPopupComesWithTheThirdRaiseOncePerClear) {
  seeds_.fill(1);
  // A round both raises the event and lets it end, so that the next round can raise it anew and
  // add to the clutch count.
  const auto raise = [&] {
    seeds_after_clutch_stop(12);
    seeds_[3] = 0;
    report(17);  // the seeds leave the 4 s window: ended
  };
  // Gives the popup value of the raises alone, without the events that end them, and empties the
  // list so that the next call starts afresh.
  const auto popups = [&] {
    std::vector<int32_t> shown;
    for (const PostedEvent& e : posted_events()) {
      if (e.code == kUnexpectedSeedsEvent && e.active) shown.push_back(e.popup);
    }
    posted_events().clear();
    return shown;
  };
  for (int i = 0; i < 4; ++i) raise();
  // The popup belongs to the third raise exactly: the fourth has none, although the count goes on.
  EXPECT_EQ(popups(), (std::vector<int32_t>{0, 0, 1, 0}));
  EXPECT_EQ(row(3).clutch_count, 4);
  reset();
  EXPECT_EQ(row(3).clutch_count, 4) << "a reset keeps the count";
  monitor_.population_clear_clutch_counts();
  EXPECT_EQ(row(3).clutch_count, 0);
  // The count starts from 0 again, so the popup returns with the third raise; without the clear
  // these would be raises five to seven.
  for (int i = 0; i < 3; ++i) raise();
  EXPECT_EQ(popups(), (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(RowFailureTest, AResetEndsARaisedUnexpectedSeedsEvent) {
  seeds_after_clutch_stop(12);
  ASSERT_TRUE(flagged(3, kRowClutchEventRaised));
  posted_events().clear();
  reset();
  // The reset has to post the end itself, because it also drops the flags from which a later
  // report could tell that the event was open.
  EXPECT_EQ(posted_events(), (std::vector<PostedEvent>{{kUnexpectedSeedsEvent, 3, false, 0}}));
  EXPECT_EQ(row(3).flags, kRowPlanting);
}

TEST_F(RowFailureTest, ElectricDrivesHaveNoClutchCheck) {
  config_.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM);
  // The same seeds raise the event on the planter of the test above, so the drive system makes the
  // whole difference.
  seeds_after_clutch_stop(12);
  EXPECT_FALSE(flagged(3, kRowClutchFailure));
}

// The configuration has 64 rows but the monitor's arrays hold kPopulationRows. The row count
// follows the configuration while the active rows stop at the arrays, and a high row inside them
// still fails and is named as usual.
TEST_F(RowFailureTest, RowsBeyondTheRecordAreLeftAlone) {
  config_.mutable_planter()->set_num_rows(64);
  config_.mutable_planter()->mutable_row_active()->Resize(64, true);
  seeds_[53] = 0;
  report(8);
  EXPECT_EQ(record().row_count, 64);
  EXPECT_EQ(record().active_rows, kPopulationRows);
  EXPECT_EQ(row(53).state, kRowStateAlarm);
  EXPECT_EQ(record().single_failed_row, 53);
  // Planting without the muted bit, which would make it 0x03: the row is left for the operator.
  EXPECT_EQ(monitor_.row_flag_bytes()[53], 0x02);
}

}  // namespace population_fixture
