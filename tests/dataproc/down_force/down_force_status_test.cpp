/*
 * Feeds built row-unit packets through the down-force rows and checks the row statuses, load
 * averages, warning flags and pass margins that result. A test adjusts config_ or in_, repeats
 * update as often as a window or counter needs, then reads row(), status() and the recorded
 * outputs. Windows and counters build up from one update to the next, so the number of updates is
 * part of what is tested, and the tests that loop over cases build their own rows and supervisor.
 * The pass margins are also tested alone, without packets.
 */
#include <gtest/gtest.h>

#include "dataproc/down_force/down_force_fixture.h"
#include "dataproc/down_force/row_load/down_force_pass.h"
#include "packets/comm_in_kv_packets.h"

namespace {

TEST_F(DownForceTest, RowOutsideNineHundredFiftyForTenUpdatesIsOutOfRangeAndLeavesTheAverages) {
  ThreadComm::DcRowUnitPacket packet = row_unit_packet(4);
  // 951 lb is just above the 950 lb limit; the other three rows keep the default reading.
  set_row(packet, 2, TestRowReading{951.0f});
  // Nine updates are one short of the limit, so the status must not have changed yet.
  update(packet, 9);
  EXPECT_NE(row(2).row_status, kDownForceStatusOutOfRange);
  update(packet);
  EXPECT_EQ(row(2).out_of_range_count, 10);
  EXPECT_EQ(row(2).row_status, kDownForceStatusOutOfRange);
  EXPECT_FLOAT_EQ(status().average_load, 300.0f);  // the three other rows only
  // The row out of range still counts as an active sensor, although its load is left out of the
  // average.
  EXPECT_EQ(status().active_sensors, 4);
}

TEST_F(DownForceTest, KalvornKeepsLoadsAboveNineHundredFiftyInRange) {
  config_.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  // Ten updates at 951 lb put a row out of range in the test above. Under this down-force system
  // the row stays normal and its load enters the average.
  update(row_unit_packet(4, TestRowReading{951.0f}), 10);
  EXPECT_EQ(row(0).row_status, kDownForceStatusNormal);
  EXPECT_FLOAT_EQ(status().average_load, 951.0f);
}

// Each row keeps its commanded pressure and the net applied force its
// module reports; the block their means.
TEST_F(DownForceTest, KalvornRowsKeepTheirCommandedPressuresNetForcesAndTheirMeans) {
  config_.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  ThreadComm::DcRowUnitPacket packet = row_unit_packet(2);
  const uint16_t commanded[] = {300, 0};
  const int16_t net_force[] = {450, -30};
  for (std::size_t r = 0; r < 2; ++r) {
    packet.entries[r].reports = 0x80;
    packet.entries[r].net_force_lbs = net_force[r];
    // The top bit marks the pressure as valid and the bits below carry it. Row 1 therefore reports
    // a real pressure of 0, not a missing one.
    packet.details[r].pressure_and_valid = static_cast<uint16_t>(0x8000 | commanded[r]);
  }
  update(packet, 3);
  const DownForceControlState& block = control_.block();
  for (std::size_t r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    const uint32_t pressure = block.rows[r].command_pressure;  // packed: read by value
    const float force = block.rows[r].net_applied_force;
    EXPECT_EQ(pressure, commanded[r]);
    EXPECT_FLOAT_EQ(force, net_force[r]);
  }
  // The reported zero counts in the mean: (300 + 0) / 2 = 150. The forces keep their sign: (450 -
  // 30) / 2 = 210.
  EXPECT_FLOAT_EQ(block.down_pressure, 150.0f);
  EXPECT_FLOAT_EQ(block.net_applied_force, 210.0f);
  EXPECT_FLOAT_EQ(block.supply_pressure, 0.0f) << "the supply comes from the control module alone";
}

TEST_F(DownForceTest, DisabledSensorIsFlaggedWithoutStatusOrAverages) {
  config_.mutable_sensors()->mutable_load()->mutable_row(1)->set_enabled(false);
  update(row_unit_packet(4), 3);
  // A disabled sensor that is connected carries both flags; disabling does not hide its presence.
  // It drops out of the active count, which falls from 4 to 3.
  EXPECT_EQ(row(1).sensor_flags & (kLoadSensorPresent | kLoadSensorDisabled), kLoadSensorPresent | kLoadSensorDisabled);
  EXPECT_EQ(row(1).row_status, kDownForceStatusNone);
  EXPECT_FLOAT_EQ(row(1).average_load, 0.0f);
  EXPECT_EQ(status().active_sensors, 3);
  EXPECT_EQ(row(0).row_status, kDownForceStatusNormal);
}

TEST_F(DownForceTest, WithoutPresentSensorsEveryStatusIsNone) {
  update(row_unit_packet(0), 2);
  EXPECT_EQ(status().overall_status, 0);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(row(r).row_status, kDownForceStatusNone) << r;
  // A status is still posted when no row has a sensor, so the receivers learn of the empty state.
  ASSERT_FALSE(outputs_.statuses.empty());
  EXPECT_FALSE(rows_.any_present());
}

TEST_F(DownForceTest, RecentWindowFollowsALoadStepWithinItsLength) {
  struct Case {
    const char* name;
    bool nimbrel;
    int updates;
  };
  for (const Case c : {Case{"ten samples", false, 10}, Case{"six with Nimbrel", true, 6}}) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, since the samples of one case would otherwise still be in the
    // windows of the next.
    RecordingDownForceOutputs outputs;
    DownForceSupervisor control(outputs);
    DownForceRows rows(outputs);
    in_.nimbrel_present = c.nimbrel;
    // Twenty updates are more than either window holds, so each one starts full of 300 lb samples.
    for (int i = 0; i < 20; ++i) rows.update_rows(row_unit_packet(4, TestRowReading{300.0f}), config_, in_, control);
    for (int i = 1; i <= c.updates; ++i) {
      rows.update_rows(row_unit_packet(4, TestRowReading{1000.0f}), config_, in_, control);
      const float average = rows.get().rows[0].average_load;
      // Until the last update a 300 lb sample is still in the window. At the ninth of ten, a plain
      // mean would be (9 x 1000 + 300) / 10 = 930.
      if (i < c.updates) {
        EXPECT_LT(average, 1000.0f) << i;
      } else {
        EXPECT_FLOAT_EQ(average, 999.0f);  // clamped
        EXPECT_EQ(rows.windows(0).recent.size(), static_cast<std::size_t>(c.updates));
      }
    }
  }
}

TEST_F(DownForceTest, NotPlantingCutsTheRecentWindowToOneSample) {
  update(row_unit_packet(4), 5);
  in_.planting = false;
  update(row_unit_packet(4, TestRowReading{500.0f}));
  // With one sample kept, the average jumps to the new 500 lb at once instead of blending in the
  // five earlier loads. The short window is emptied altogether.
  EXPECT_EQ(rows_.windows(0).recent.size(), 1u);
  EXPECT_FLOAT_EQ(row(0).average_load, 500.0f);
  EXPECT_TRUE(rows_.windows(0).short_term.empty());
}

TEST_F(DownForceTest, HighLoadSetsOnceTheShortWindowHoldsTenSamplesAboveNineHundredFifty) {
  // Nine samples at 960 lb are above the limit, but the window needs ten before the flag may set.
  update(row_unit_packet(4, TestRowReading{960.0f}), 9);
  EXPECT_EQ(row(0).high_load.flag, 0);
  update(row_unit_packet(4, TestRowReading{960.0f}));
  EXPECT_EQ(row(0).high_load.flag, 1);
  // The short average falls below 500 lb at the 7th update at 300 lb; 30
  // counted updates later the next one clears the flag.
  update(row_unit_packet(4, TestRowReading{300.0f}), 36);
  EXPECT_EQ(row(0).high_load.flag, 1);
  // With ten samples, six at 300 lb leave an average of 564 and seven leave 498, the first below
  // 500. Updates 7 to 36 are the 30 counted ones, and the 37th clears the flag.
  EXPECT_EQ(row(0).high_load.clear_count, 30);
  update(row_unit_packet(4, TestRowReading{300.0f}));
  EXPECT_EQ(row(0).high_load.flag, 0);
}

TEST_F(DownForceTest, UniqueLoadFlagsARowOneHundredTwentyPoundsOffTheOthers) {
  struct Case {
    const char* name;
    int rows;
    float odd_load;
    uint8_t flagged;
  };
  // The other rows stand at 300 lb, so 180 and 420 are exactly 120 off and flagged, while 380 is
  // 80 off and is not. With two rows nothing is flagged, whatever the difference.
  for (const Case c : {Case{"below", 4, 180.0f, 1}, Case{"above", 4, 420.0f, 1}, Case{"close", 4, 380.0f, 0},
                       Case{"two rows only", 2, 180.0f, 0}}) {
    SCOPED_TRACE(c.name);
    RecordingDownForceOutputs outputs;
    DownForceSupervisor control(outputs);
    DownForceRows rows(outputs);
    const veltrin::config::PlanterConfig config = down_force_config(c.rows);
    ThreadComm::DcRowUnitPacket packet = row_unit_packet(c.rows);
    set_row(packet, 1, TestRowReading{c.odd_load});
    // Runs as many updates as the long window holds before the flag is read.
    for (std::size_t i = 0; i < kLongWindow; ++i) rows.update_rows(packet, config, in_, control);
    EXPECT_EQ(rows.get().rows[1].unique_load.flag, c.flagged);
    // The odd row is among those that row 0 is compared with, yet it must not get row 0 flagged.
    EXPECT_EQ(rows.get().rows[0].unique_load.flag, 0);
  }
}

TEST_F(DownForceTest, TheThirtySixHundredthPlantingUpdateClosesThePass) {
  update(row_unit_packet(4, TestRowReading{300.0f, 1130}), static_cast<int>(kPassClosingUpdates));
  // The pass is still open after this many updates. The next one sends the summary and empties the
  // pass, counter and margins alike.
  EXPECT_EQ(rows_.pass().planting_updates, kPassClosingUpdates);
  // Counted beforehand, so that the test depends on the one summary the closing update adds, not
  // on how many came earlier.
  const std::size_t summaries = outputs_.sent<ThreadComm::comm_in_kv_pass_summary_data_cmd>().size();
  update(row_unit_packet(4, TestRowReading{300.0f, 1130}));
  const auto sent = outputs_.sent<ThreadComm::comm_in_kv_pass_summary_data_cmd>();
  ASSERT_EQ(sent.size(), summaries + 1);
  EXPECT_EQ(sent.back()->value[0], 110);  // every margin (1130 - 1000) x 1 - 20
  EXPECT_EQ(sent.back()->value[1], 100);
  EXPECT_EQ(rows_.pass().planting_updates, 0);
  EXPECT_EQ(rows_.pass().size(), 0u);
}

TEST(DownForcePassTest, LowMarginIsTheFifthPercentileOrTheOnlyMargin) {
  struct Case {
    const char* name;
    std::vector<float> margins;
    int32_t updates;
    int32_t rows;
    float low;
  };
  // The index is 5 percent of updates x rows, held between 1 and the last margin. Three updates
  // give 0.15, raised to 1, so 9 is picked from 5, 9, 11; 3600 give 180, cut to 1, so 2 is picked.
  // A negative result becomes 0, as does an empty pass.
  for (const Case& c : {Case{"one margin", {42.0f}, 1, 1, 42.0f}, Case{"all equal", {7.0f, 7.0f, 7.0f}, 3, 1, 7.0f},
                        Case{"index at least 1", {5.0f, 9.0f, 11.0f}, 3, 1, 9.0f},
                        Case{"index at most the last", {1.0f, 2.0f}, 3600, 1, 2.0f},
                        Case{"clamped", {-30.0f, -20.0f}, 2, 1, 0.0f}, Case{"empty", {}, 0, 1, 0.0f}}) {
    SCOPED_TRACE(c.name);
    DownForcePass pass;
    pass.pass_rows = c.rows;
    for (const float margin : c.margins) pass.add_margin(margin);
    // Set by hand because no row updates run here to count them.
    pass.planting_updates = c.updates;
    EXPECT_FLOAT_EQ(pass.low_margin(), c.low);
  }
}

TEST(DownForcePassTest, KeepsOnlyTheSmallestRowsTimesOneHundredEightyMargins) {
  DownForcePass pass;
  pass.pass_rows = 1;
  // The margins fall from 200 to 1, so once 180 are kept each new one pushes out the largest.
  // Those left are 1 to 180.
  for (int i = 0; i < 200; ++i) pass.add_margin(static_cast<float>(200 - i));
  EXPECT_EQ(pass.size(), kPassMarginsPerRow);
  EXPECT_FLOAT_EQ(pass.largest_kept(), 180.0f);
  // A margin above the largest kept one does not enter a full pass.
  pass.add_margin(500.0f);
  EXPECT_FLOAT_EQ(pass.largest_kept(), 180.0f);
}

TEST_F(DownForceTest, ResetReenablesFaultedRowsWithOnePopup) {
  ThreadComm::DcRowUnitPacket packet = row_unit_packet(6);
  config_ = down_force_config(6);
  // Rows are counted from 0 here and from 1 in the popup, which joins neighbours into a range: 0,
  // 1, 2 and 4 read as 1-3, 5.
  for (const int r : {0, 1, 2, 4}) in_.row_failed[static_cast<std::size_t>(r)] = true;
  update(packet, 2);
  ASSERT_NE(row(4).sensor_flags & kLoadSensorFaulted, 0);
  rows_.reset(config_, true, false, 0, control_);
  ASSERT_EQ(outputs_.popups.size(), 1u);
  EXPECT_EQ(outputs_.popups[0], "The load cells on rows 1-3, 5 are now enabled.");
  EXPECT_EQ(row(4).sensor_flags & kLoadSensorFaulted, 0);
}

TEST_F(DownForceTest, NimbrelPresentSendsThePlanterFiguresAfterEachUpdate) {
  in_.nimbrel_present = true;
  update(row_unit_packet(4, TestRowReading{300.0f, 1130, 10}), 2);
  const auto sent = outputs_.sent<ThreadComm::comm_in_kv_down_force_data_cmd>();
  // Two updates give two commands, one for each.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back()->value[0], 110);
  EXPECT_EQ(sent.back()->value[1], 90);
  EXPECT_EQ(sent.back()->value[2], 90);
  EXPECT_EQ(sent.back()->value[3], 110);
}

}  // namespace
