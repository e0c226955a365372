// The singulation, spacing and yield-loss blocks fed from row-calculation
// packets.
#include <gtest/gtest.h>

#include "dataproc/gui_feeds/row_quality_blocks.h"
#include "row_quality_fixture.h"

namespace seed_quality_blocks_test {
namespace {

using namespace row_quality_fixture;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;

// The tests feed hand-built quality words through blocks_ and check either the block it holds or
// the copy it posted. Alert runs build up in blocks_ across updates, so tests that loop over cases
// mostly create their own RowQualityBlocks, while tests about runs keep the shared one.
class SeedQualityBlocksTest : public RowQualityTest {
 protected:
  // Singulation then spacing then yield loss, as the row calculation runs them.
  void update_all(const ThreadComm::DcRowCalcPacket& packet, int32_t suppression = 0, int32_t pause = 0) {
    // This call has to come first: it writes sri_suppression_, which the next two calls take as
    // input. The pause flag goes to this block alone.
    blocks_.update_singulation_block(packet, config_, rows_, &sri_suppression_, suppression, pause);
    blocks_.update_spacing_block(packet, config_, rows_, sri_suppression_, suppression);
    blocks_.update_yield_loss_block(packet, config_, rows_, sri_suppression_, suppression);
  }
  // rq_planter adds exactly one crop, so index 0 exists. Assigning a new configuration to config_
  // discards what was set through here, so crop settings must follow it.
  PlanterConfig_Crop& crop() { return *config_.mutable_crop(0); }

  PlanterConfig config_ = rq_planter(8);
  population_status_t rows_ = rq_reporting_rows();
  RowQualityBlocks blocks_;
  // Starts at -1, which is neither of the values an update writes, so a test can tell that the
  // flag was really set.
  int32_t sri_suppression_ = -1;
};

TEST_F(SeedQualityBlocksTest, EachUpdatePostsItsWholeBlockWithItsFigures) {
  auto packet = rq_calc_packet();
  // The arguments after the row are skips, doubles, moderate and severe in tenths of a percent,
  // then the SRI in half units. Here 100 - 0.5 - 1.0 = 98.5 and 100 - 3 - 2 = 95. Rows 2 to 7 keep
  // SRI 255 and stay out of the averages.
  rq_set_word(packet, 0, 5, 10, 30, 20, 6);  // 98.5 % singulated, 95 % good spacing, SRI 3
  rq_set_word(packet, 1, 0, 0, 0, 0, 4);     // perfect, SRI 2
  update_all(packet);

  const SingulationBlock s = last_posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
  EXPECT_EQ(s.row_count, 8);
  EXPECT_FLOAT_EQ(s.rows[0].skips, 0.5f);
  EXPECT_FLOAT_EQ(s.rows[0].doubles, 1.0f);
  EXPECT_FLOAT_EQ(s.rows[0].singulation, 98.5f);
  EXPECT_FLOAT_EQ(s.rows[0].sri, 3.0f);
  EXPECT_FLOAT_EQ(s.average_singulation, 99.25f);
  EXPECT_FLOAT_EQ(s.average_sri, 2.5f);
  EXPECT_FLOAT_EQ(s.alert_limit, 98.5f);
  EXPECT_FLOAT_EQ(s.alarm_limit, 97.0f);
  // Row 0 sits exactly on the alert limit of 98.5, which does not count as low.
  EXPECT_EQ(s.status, kQualityNormal);
  EXPECT_EQ(s.lowest_row, 0);
  EXPECT_EQ(s.highest_row, 1);
  EXPECT_EQ(sri_suppression_, 0);

  const SpacingBlock p = last_posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING);
  EXPECT_FLOAT_EQ(p.rows[0].moderate, 3.0f);
  EXPECT_FLOAT_EQ(p.rows[0].severe, 2.0f);
  EXPECT_FLOAT_EQ(p.rows[0].good_spacing, 95.0f);
  EXPECT_FLOAT_EQ(p.average_good_spacing, 97.5f);
  EXPECT_FLOAT_EQ(p.alert_limit, 90.0f);
  EXPECT_EQ(p.status, kQualityNormal);
  EXPECT_EQ(p.lowest_row, 0);
  EXPECT_EQ(p.highest_row, 1);

  // The summary is drawn from the blocks as last updated. Its skips and doubles are averages over
  // the two reporting rows: (0.5 + 0) / 2 = 0.25 and (1.0 + 0) / 2 = 0.5.
  const RowQualitySummary summary = blocks_.summary();
  EXPECT_EQ(summary.singulation_state, kQualityNormal);
  EXPECT_FLOAT_EQ(summary.singulation_avg_pct, 99.25f);
  EXPECT_EQ(summary.singulation_low_row, 0);
  EXPECT_FLOAT_EQ(summary.skips_avg_pct, 0.25f);
  EXPECT_FLOAT_EQ(summary.doubles_avg_pct, 0.5f);
  EXPECT_EQ(summary.spacing_state, kQualityNormal);
  EXPECT_FLOAT_EQ(summary.good_spacing_avg_pct, 97.5f);
  EXPECT_EQ(summary.good_spacing_low_row, 0);
}

// Rows that do not take part show singulation 100, no figures and no data,
// however good their quality word.
TEST_F(SeedQualityBlocksTest, RowsThatDoNotTakePartShowNothing) {
  struct Case {
    const char* name;
    int sri;
    uint8_t flags;
    bool active;
    int num_rows;
  };
  // Each case breaks one condition for row 3 and leaves the others met. With three rows the valid
  // indexes are 0 to 2, so row 3 is the first one beyond the planter.
  const Case cases[] = {
      {"SRI not reported", 255, kRqReporting, true, 8},
      {"muted", 4, kRqReporting | 0x02, true, 8},
      {"clutch not planting", 4, 0x00, true, 8},
      {"not active", 4, kRqReporting, false, 8},
      {"beyond the planter's rows", 4, kRqReporting, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowQualityBlocks blocks;
    // The configuration and the flags are rebuilt for each case before the one change is made, so
    // nothing carries over from the case before.
    config_ = rq_planter(c.num_rows);
    if (!c.active) config_.mutable_planter()->set_row_active(3, false);
    rows_ = rq_reporting_rows();
    rows_.row[3].flags = c.flags;
    auto packet = rq_calc_packet();
    rq_set_word(packet, 0, 0, 0, 0, 0, 4);
    // If row 3 took part it would show 92 % singulation and 95 % good spacing, so the 100 expected
    // below cannot come from its word.
    rq_set_word(packet, 3, 50, 30, 40, 10, c.sri);
    blocks.update_singulation_block(packet, config_, rows_, &sri_suppression_, 0, 0);
    // The SRI flag is passed as 0, so a row without data here is due to the row's own state and
    // not to suppression.
    blocks.update_spacing_block(packet, config_, rows_, 0, 0);
    const SingulationRow& s = blocks.singulation().rows[3];
    EXPECT_EQ(s.status, kQualityNoData);
    EXPECT_FLOAT_EQ(s.singulation, 100.0f);
    EXPECT_FLOAT_EQ(s.skips, 0.0f);
    EXPECT_FLOAT_EQ(s.doubles, 0.0f);
    EXPECT_FLOAT_EQ(blocks.singulation().average_singulation, 100.0f);  // only row 0 counts
    EXPECT_EQ(blocks.spacing().rows[3].status, kQualityNoData);
    EXPECT_FLOAT_EQ(blocks.spacing().rows[3].good_spacing, 100.0f);
    EXPECT_FLOAT_EQ(blocks.spacing().average_good_spacing, 100.0f);
  }
}

TEST_F(SeedQualityBlocksTest, NoRowReportingGivesNoDataAndFullSingulation) {
  update_all(rq_calc_packet());
  const SingulationBlock s = last_posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
  EXPECT_EQ(s.status, kQualityNoData);
  EXPECT_FLOAT_EQ(s.average_singulation, 100.0f);
  EXPECT_EQ(s.lowest_row, kNoQualityRow);
  EXPECT_EQ(s.highest_row, kNoQualityRow);
  EXPECT_EQ(last_posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING).status, kQualityNoData);
  // The summary reports a missing row as -1, where the block holds kNoQualityRow.
  EXPECT_EQ(blocks_.summary().singulation_low_row, -1);
  EXPECT_EQ(blocks_.summary().good_spacing_low_row, -1);
}

// A row turns to alert only after five updates in a row below the alert
// limit; one update at the limit clears it at once.
TEST_F(SeedQualityBlocksTest, FiveLowUpdatesMakeAnAlertAndOneGoodUpdateClearsIt) {
  auto low = rq_calc_packet();
  rq_set_word(low, 0, 10, 6, 0, 0, 4);  // 98.4 %: below 98.5, above 97
  rq_set_word(low, 1, 0, 0, 0, 0, 4);
  // One double fewer per thousand lifts row 0 from 98.4 to exactly 98.5, the smallest step the
  // quality word can express.
  auto at_limit = low;
  rq_set_word(at_limit, 0, 10, 5, 0, 0, 4);  // 98.5 %
  for (int update = 1; update <= 5; ++update) {
    SCOPED_TRACE(update);
    blocks_.update_singulation_block(low, config_, rows_, &sri_suppression_, 0, 0);
    const SingulationRow& row = blocks_.singulation().rows[0];
    EXPECT_EQ(row.alert_run, update);
    EXPECT_EQ(row.alarm_run, 0);
    // The run counts from the first low update, but the status waits for the fifth. The alarm run
    // stays at 0 because 98.4 is above the alarm limit of 97.
    EXPECT_EQ(row.status, update < 5 ? kQualityNormal : kQualityAlert);
  }
  blocks_.update_singulation_block(at_limit, config_, rows_, &sri_suppression_, 0, 0);
  EXPECT_EQ(blocks_.singulation().rows[0].status, kQualityNormal);
  EXPECT_EQ(blocks_.singulation().rows[0].alert_run, 0);

  auto very_low = rq_calc_packet();
  rq_set_word(very_low, 0, 20, 20, 0, 0, 4);  // 96 %: below the alarm limit
  // A value below the alarm limit advances both runs. They stop at 120, so 130 updates show the
  // cap.
  for (int update = 0; update < 130; ++update) {
    blocks_.update_singulation_block(very_low, config_, rows_, &sri_suppression_, 0, 0);
  }
  EXPECT_EQ(blocks_.singulation().rows[0].alarm_run, 120);
  EXPECT_EQ(blocks_.singulation().rows[0].alert_run, 120);
  // 98.4 is above 97 but still below 98.5, so the alarm run drops to 0 while the alert run stays
  // at its cap. The two runs are cleared independently.
  blocks_.update_singulation_block(low, config_, rows_, &sri_suppression_, 0, 0);
  EXPECT_EQ(blocks_.singulation().rows[0].alarm_run, 0);
  EXPECT_EQ(blocks_.singulation().rows[0].alert_run, 120);
}

TEST_F(SeedQualityBlocksTest, TwentyNormalRowsShowAsNormalWhileFourOthersAreFlagged) {
  config_ = rq_planter(24);
  auto packet = rq_calc_packet();
  for (int row = 0; row < 24; ++row) rq_set_word(packet, row, 0, 0, 0, 0, 4);
  for (int row = 20; row < 24; ++row) rq_set_word(packet, row, 50, 50, 100, 50, 4);  // 90 %, 85 % good
  // Singulation rows need all five updates to turn to alert; spacing rows are flagged by the
  // first. At 90 % the rows are below the alarm limit too, yet after five updates they show alert,
  // not alarm.
  for (int update = 0; update < 5; ++update) update_all(packet);

  const SingulationBlock s = last_posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
  ASSERT_EQ(s.status, kQualityAlert);  // average 98.33 % is below 98.5 %
  const SpacingBlock p = last_posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING);
  // The spacing average is (20 * 100 + 4 * 85) / 24 = 97.5, well above 90, so this alert comes
  // from the four low rows. Both overall statuses are asserted first because normal rows change
  // their display only when the block itself is flagged.
  ASSERT_EQ(p.status, kQualityAlert);
  for (int row = 0; row < 24; ++row) {
    SCOPED_TRACE(row);
    const int expected = row < 20 ? kQualityNormalOthersFlagged : kQualityAlert;
    EXPECT_EQ(s.rows[row].status, expected);
    EXPECT_EQ(p.rows[row].status, expected);
  }
}

TEST_F(SeedQualityBlocksTest, ExcludedRowsAreShownButNeverFlaggedNorAveraged) {
  // The row keeps its reporting bit, so its figures still appear; the second bit only takes it out
  // of flagging and averaging.
  rows_.row[1].flags = kRqReporting | kRqExcluded;
  auto packet = rq_calc_packet();
  rq_set_word(packet, 0, 10, 0, 0, 0, 4);     // 99 %
  rq_set_word(packet, 1, 200, 100, 0, 0, 4);  // 70 %, excluded
  rq_set_word(packet, 2, 10, 0, 0, 0, 4);     // 99 %
  rq_set_word(packet, 3, 0, 0, 0, 0, 4);      // 100 %
  // Five updates would be enough to flag row 1 if its 70 % counted, and its run must still be 0
  // afterwards.
  for (int update = 0; update < 5; ++update) update_all(packet);
  const SingulationBlock s = last_posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
  EXPECT_EQ(s.rows[1].excluded, 1);
  EXPECT_FLOAT_EQ(s.rows[1].singulation, 70.0f);
  EXPECT_EQ(s.rows[1].status, kQualityNormal);
  EXPECT_EQ(s.rows[1].alert_run, 0);
  // With row 1 included the average would be 92 %, which is below the alert limit.
  EXPECT_FLOAT_EQ(s.average_singulation, (99.0f + 99.0f + 100.0f) / 3.0f);
  EXPECT_EQ(s.lowest_row, 0);  // the first of the two lowest, row 1 left out
  EXPECT_EQ(s.highest_row, 3);
  EXPECT_EQ(s.status, kQualityNormal);
}

// Skips and doubles above 50 % each would make a negative singulation.
TEST_F(SeedQualityBlocksTest, SingulationNeverGoesBelowZero) {
  auto packet = rq_calc_packet();
  // 60 % skips and 60 % doubles would give 100 - 120 = -20, which is held at 0.
  rq_set_word(packet, 0, 600, 600, 0, 0, 4);
  // 1023 is the largest value the ten-bit field can carry. The two misplacement figures add up to
  // 180 %, so good spacing is held at 0 in the same way.
  rq_set_word(packet, 1, 1023, 0, 900, 900, 4);  // skips 102.3 % stored as 100
  for (int update = 0; update < 5; ++update) update_all(packet);
  const SingulationBlock s = last_posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
  EXPECT_FLOAT_EQ(s.rows[0].singulation, 0.0f);
  EXPECT_FLOAT_EQ(s.rows[1].skips, 100.0f);
  EXPECT_FLOAT_EQ(s.rows[1].singulation, 0.0f);
  EXPECT_EQ(s.rows[0].status, kQualityAlert);
  EXPECT_FLOAT_EQ(s.average_singulation, 0.0f);
  EXPECT_FLOAT_EQ(last_posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING).rows[1].good_spacing, 0.0f);
}

// An average SRI above 32 hides the singulation status on a planter without
// electric drives unless the crop always shows it, and the spacing update
// of the same packet obeys it.
TEST_F(SeedQualityBlocksTest, HighAverageSriHidesSingulationAndSpacing) {
  struct Case {
    const char* name;
    int sri_half_units;
    bool electric;
    PlanterConfig_Crop::SingulationSpacingDisplayMode mode;
    bool hidden;
  };
  // 65 half units are 32.5 and 64 are exactly 32.0, so the first two cases show that the limit
  // itself does not hide anything.
  const Case cases[] = {
      {"32.5 hides", 65, false, PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ON, true},
      {"32.0 does not", 64, false, PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ON, false},
      {"electric drives", 65, true, PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ON, false},
      {"always shown", 65, false, PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_ALWAYS, false},
      {"display off still hides", 65, false, PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_OFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowQualityBlocks blocks;
    config_ = rq_planter(8);
    if (c.electric)
      config_.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
    crop().set_singulation_spacing_display_mode(c.mode);
    auto packet = rq_calc_packet();
    // Both reporting rows get the same SRI, so the average equals the value in the case.
    rq_set_word(packet, 0, 0, 0, 0, 0, c.sri_half_units);
    rq_set_word(packet, 1, 0, 0, 200, 0, c.sri_half_units);  // 80 % good spacing: an alert when shown
    int32_t unstable = -1;
    blocks.update_singulation_block(packet, config_, rows_, &unstable, 0, 0);
    // Spacing does not work out the average SRI condition here; it obeys the flag the singulation
    // update has just written to unstable.
    blocks.update_spacing_block(packet, config_, rows_, unstable, 0);
    EXPECT_EQ(unstable, c.hidden ? 1 : 0);
    EXPECT_EQ(blocks.singulation().sri_suppressed, c.hidden ? 1 : 0);
    EXPECT_EQ(blocks.singulation().status, c.hidden ? kQualityNoData : kQualityNormal);
    // The spacing average is (100 + 80) / 2 = 90, which is on the limit and not below it, so the
    // alert when shown comes from row 1.
    EXPECT_EQ(blocks.spacing().status, c.hidden ? kQualityNoData : kQualityAlert);
    EXPECT_EQ(blocks.spacing().rows[1].status, c.hidden ? kQualityNoData : kQualityAlert);
    EXPECT_FLOAT_EQ(blocks.singulation().rows[0].singulation, 100.0f);  // figures still shown
  }
}

TEST_F(SeedQualityBlocksTest, SuppressionAndPauseClearEveryStatus) {
  struct Case {
    const char* name;
    int32_t suppression;
    int32_t pause;
  };
  for (const Case& c : {Case{"suppressed", 1, 0}, Case{"paused", 0, 1}}) {
    SCOPED_TRACE(c.name);
    auto packet = rq_calc_packet();
    // 10 % skips leave 90 % singulation and 20 % moderate misplacement leaves 80 % good spacing.
    // Both figures must stay visible while the statuses are cleared.
    rq_set_word(packet, 0, 100, 0, 200, 0, 4);
    update_all(packet, c.suppression, c.pause);
    const SingulationBlock s = last_posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
    EXPECT_EQ(s.status, kQualityNoData);
    EXPECT_EQ(s.paused, c.pause);
    EXPECT_EQ(s.rows[0].status, kQualityNoData);
    EXPECT_FLOAT_EQ(s.rows[0].singulation, 90.0f);
    const SpacingBlock p = last_posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING);
    // Pausing reaches only the singulation block, so spacing still raises its alert in the second
    // case.
    EXPECT_EQ(p.status, c.suppression != 0 ? kQualityNoData : kQualityAlert);
  }
}

TEST_F(SeedQualityBlocksTest, ClearingPostsEmptyBlocksAndStartsTheRunsOver) {
  auto low = rq_calc_packet();
  rq_set_word(low, 0, 20, 0, 0, 0, 4);  // 98 %
  rq_set_word(low, 1, 0, 0, 0, 0, 4);   // the average stays at 99 %
  // Four low updates leave the run one short of an alert, so a run that survived the clearing
  // would show at the very next update.
  for (int update = 0; update < 4; ++update) update_all(low);
  (void)posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
  (void)posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING);
  (void)posted<YieldLossBlock>(GUI_DATA_IN_ECONOMIC_LOSS);

  blocks_.clear_singulation_block();
  blocks_.clear_spacing_block();
  blocks_.clear_yield_loss_block();
  const SingulationBlock s = last_posted<SingulationBlock>(GUI_DATA_IN_ROW_SINGULATION);
  EXPECT_EQ(s.status, kQualityNoData);
  EXPECT_EQ(s.lowest_row, kNoQualityRow);
  EXPECT_EQ(s.highest_row, kNoQualityRow);
  EXPECT_EQ(s.rows[0].alert_run, 0);
  // A cleared block has zero figures, unlike an update without reporting rows, which shows 100.
  EXPECT_FLOAT_EQ(s.rows[0].singulation, 0.0f);
  const SpacingBlock p = last_posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING);
  EXPECT_EQ(p.lowest_row, kNoQualityRow);
  EXPECT_FLOAT_EQ(p.rows[0].good_spacing, 0.0f);
  EXPECT_EQ(last_posted<YieldLossBlock>(GUI_DATA_IN_ECONOMIC_LOSS).rows[0].status, kQualityNoData);

  // This is the fifth low update in total, but the run restarts at 1 and the row stays normal.
  update_all(low);
  EXPECT_EQ(blocks_.singulation().rows[0].alert_run, 1);
  EXPECT_EQ(blocks_.singulation().rows[0].status, kQualityNormal);
}

TEST_F(SeedQualityBlocksTest, SpacingObeysEitherSuppressionFlag) {
  auto packet = rq_calc_packet();
  rq_set_word(packet, 0, 0, 0, 200, 0, 4);
  // The first of each pair is the SRI flag and the second the general suppression; either one
  // alone clears the statuses and leaves the 80 % figure.
  for (const auto& flags : {std::pair{1, 0}, std::pair{0, 1}}) {
    blocks_.update_spacing_block(packet, config_, rows_, flags.first, flags.second);
    const SpacingBlock p = last_posted<SpacingBlock>(GUI_DATA_IN_ROW_SPACING);
    EXPECT_EQ(p.status, kQualityNoData);
    EXPECT_EQ(p.rows[0].status, kQualityNoData);
    EXPECT_FLOAT_EQ(p.rows[0].good_spacing, 80.0f);
  }
}

// A row's losses: population 56,000 / 140 ears x 2.5 gives a factor of 1000.
class YieldLossTest : public SeedQualityBlocksTest {
 protected:
  YieldLossTest() {
    use_planter(1);
    rows_.row[0].population = 56000.0;
    // With the factor of 1000, 2 % skips cost 0.02 * 0.5 * 1000 = 10 and 0.8 % doubles 0.008 *
    // 0.25 * 1000 = 2. Moderate misplacement at 1.6 % and severe at 0.8 % cost 2 each, so the row
    // loses 16.
    rq_set_word(packet_, 0, 20, 8, 16, 8, 4);  // 12 skip-and-double, 4 misplacement
  }
  void use_planter(int num_rows) {
    // Replaces the whole configuration, so the crop's figures must be set after it. The flags,
    // populations and packet words are left as they were.
    config_ = rq_planter(num_rows);
    crop().set_ears_per_bushel(140.0f);
    crop().set_price_per_bushel(2.5f);
    crop().set_ear_loss_per_skip(0.5f);
    crop().set_ear_loss_per_double(0.25f);
    crop().set_ear_loss_per_moderate_misplacement(0.125f);
    crop().set_ear_loss_per_severe_misplacement(0.25f);
  }
  ThreadComm::DcRowCalcPacket packet_ = rq_calc_packet();
};

TEST_F(YieldLossTest, LossesFollowTheCropEconomics) {
  blocks_.update_yield_loss_block(packet_, config_, rows_, 0, 0);
  const YieldLossBlock b = last_posted<YieldLossBlock>(GUI_DATA_IN_ECONOMIC_LOSS);
  EXPECT_FLOAT_EQ(b.rows[0].skip_and_double, 12.0f);
  EXPECT_FLOAT_EQ(b.rows[0].misplacement, 4.0f);
  EXPECT_FLOAT_EQ(b.rows[0].total, 16.0f);
  EXPECT_FLOAT_EQ(b.average, 16.0f);
  EXPECT_EQ(b.row_count, 1);
  // The fixture sets no thresholds, so the 4.0 here and the 7.5 behind the alert are the values
  // used when the crop gives none.
  EXPECT_FLOAT_EQ(b.good_threshold, 4.0f);
  EXPECT_EQ(b.status, kQualityAlert);  // 16 reaches 7.5
}

// Every reporting row enters the average, those without losses too.
TEST_F(YieldLossTest, RowsWithoutLossesLowerTheAverage) {
  // Rows 1 to 3 still have SRI 255 and no population. Singulation would leave them out, but here
  // they count as reporting with a loss of 0, so the average is 16 / 4 = 4, below 7.5.
  use_planter(4);
  blocks_.update_yield_loss_block(packet_, config_, rows_, 0, 0);
  const YieldLossBlock b = last_posted<YieldLossBlock>(GUI_DATA_IN_ECONOMIC_LOSS);
  EXPECT_FLOAT_EQ(b.average, 4.0f);
  EXPECT_EQ(b.status, kQualityNormal);
  EXPECT_EQ(b.rows[0].status, kQualityAlert);
  // Row 0 is flagged, but the overall status is normal, so row 1 shows as plain normal.
  EXPECT_EQ(b.rows[1].status, kQualityNormal);
}

// Rows are flagged above a positive threshold; the overall status follows
// the average reaching one.
TEST_F(YieldLossTest, ThresholdsFlagRowsAboveAndTheAverageAtThem) {
  struct Case {
    float alert;
    float alarm;
    int row_status;
    int overall;
  };
  // The planter has one row, so its total and the average are both 16. A threshold of 16 is
  // reached by the average but not exceeded by the row, which then shows as normal with others
  // flagged although it is the only row. Passing the alarm threshold of 15 still makes the row
  // only an alert, while the overall status becomes an alarm. A threshold of zero or below is
  // switched off.
  const Case cases[] = {
      {7.5f, 20.0f, kQualityAlert, kQualityAlert},
      {7.5f, 15.0f, kQualityAlert, kQualityAlarm},
      {16.0f, 0.0f, kQualityNormalOthersFlagged, kQualityAlert},
      {0.0f, 16.0f, kQualityNormalOthersFlagged, kQualityAlarm},
      {0.0f, 0.0f, kQualityNormal, kQualityNormal},
      {20.0f, 30.0f, kQualityNormal, kQualityNormal},
      {-5.0f, -1.0f, kQualityNormal, kQualityNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alert " << c.alert << " alarm " << c.alarm);
    crop().set_loss_alert_threshold(c.alert);
    crop().set_loss_alarm_threshold(c.alarm);
    blocks_.update_yield_loss_block(packet_, config_, rows_, 0, 0);
    EXPECT_EQ(blocks_.yield_loss().rows[0].status, c.row_status);
    EXPECT_EQ(blocks_.yield_loss().status, c.overall);
  }
}

TEST_F(YieldLossTest, NoRowsOrASuppressionFlagGiveNoData) {
  struct Case {
    const char* name;
    float ears;
    int32_t suppression_a;
    int32_t suppression_b;
  };
  // With 0 ears per bushel the loss factor has no valid divisor, so the block gives no data. The
  // other cases restore 140 and raise one suppression flag each.
  const Case cases[] = {
      {"no ears per bushel", 0.0f, 0, 0}, {"first flag", 140.0f, 1, 0}, {"second flag", 140.0f, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crop().set_ears_per_bushel(c.ears);
    blocks_.update_yield_loss_block(packet_, config_, rows_, c.suppression_a, c.suppression_b);
    const YieldLossBlock b = last_posted<YieldLossBlock>(GUI_DATA_IN_ECONOMIC_LOSS);
    EXPECT_EQ(b.status, kQualityNoData);
    EXPECT_EQ(b.rows[0].status, kQualityNoData);
  }
}

TEST_F(YieldLossTest, ExcludedRowsAreNeverFlaggedNorAveraged) {
  use_planter(2);
  rows_.row[1].flags = kRqReporting | kRqExcluded;
  // The row needs a population of its own, or its loss would be 0 and its exclusion would not
  // show.
  rows_.row[1].population = 56000.0;
  // 20 % skips cost 100 and 20 % doubles cost 50. If the row counted, the average would be (16 +
  // 150) / 2 = 83.
  rq_set_word(packet_, 1, 200, 200, 0, 0, 4);  // 150 lost
  blocks_.update_yield_loss_block(packet_, config_, rows_, 0, 0);
  const YieldLossBlock b = last_posted<YieldLossBlock>(GUI_DATA_IN_ECONOMIC_LOSS);
  EXPECT_FLOAT_EQ(b.rows[1].total, 150.0f);
  // Row 0 brings the average to 16 and the block to alert, so the excluded row takes the display
  // of a normal row beside flagged ones.
  EXPECT_EQ(b.rows[1].status, kQualityNormalOthersFlagged);
  EXPECT_FLOAT_EQ(b.average, 16.0f);
}

}  // namespace
}  // namespace seed_quality_blocks_test
