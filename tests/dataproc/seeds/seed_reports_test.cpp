// The seed-report bookkeeping: planting flag and spacing samples, per-row
// seed counts and population samples, the planting figures hand-over, the
// population trend and the lift state sent to the GUI.
#include "dataproc/seeds/seed_reports.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/seeds/seed_test_stand.h"
#include "packets/data_comm_packets.h"

namespace {

constexpr int32_t kSeedReportNewSeed = ThreadComm::DC_PACKET_TYPE_NEW_SEED;
constexpr int32_t kSeedReportRowCalc = ThreadComm::DC_PACKET_TYPE_ROW_CALC;
constexpr int32_t kSeedReportSrm = ThreadComm::DC_PACKET_TYPE_SRM_NEW_SEED_DATA;
constexpr int32_t kSeedReportSingulationAdj = ThreadComm::DC_PACKET_TYPE_SINGULATION_ADJ_DATA;
constexpr uint8_t kSeedReportPlanting = 1u << 2;

std::array<uint8_t, kSeedRows> seed_report_seeds(uint8_t each) {
  std::array<uint8_t, kSeedRows> seeds{};
  seeds.fill(each);
  return seeds;
}

}  // namespace

TEST(SeedReportsTest, RecordSeedSampleWhileReadyKeepsWordsSampleAndPlanting) {
  SeedTestStand stand;
  SeedContext ctx = stand.context();
  std::array<uint16_t, kSeedRows> words{};
  words.fill(0xC123);
  record_seed_sample(ctx, 5'000, words, 1, 321, 7);
  EXPECT_EQ(stand.seeds.row_spacing_words, words);  // flag bits too
  EXPECT_EQ(stand.seeds.spacing_samples, std::deque<int32_t>{321});
  EXPECT_EQ(stand.seeds.last_spacing_sample, 321);
  EXPECT_EQ(stand.seeds.last_sample_extra, 7);
  EXPECT_EQ(stand.seeds.last_planting_time_us, 5'000);
  EXPECT_EQ(stand.services.calls, (std::vector<std::string>{"set_planting", "planting_state_step"}));
  EXPECT_EQ(stand.services.planting_values, std::vector<int16_t>{1});

  // The flag already set is not published again; no words keep the old ones.
  stand.info.planting = 1;
  stand.services.calls.clear();
  record_seed_sample(ctx, 6'000, {}, 1, 322, 8);
  EXPECT_EQ(stand.seeds.row_spacing_words, words);
  EXPECT_EQ(stand.services.calls, std::vector<std::string>{"planting_state_step"});
}

TEST(SeedReportsTest, ReportWhileNotReadyOnlyClearsThePlantingFlag) {
  SeedTestStand stand;
  stand.info.system_status = 0;
  stand.info.planting = 1;
  SeedContext ctx = stand.context();
  const SeedAccumulators before = stand.seeds;
  std::array<uint16_t, kSeedRows> words{};
  record_seed_sample(ctx, 5'000, words, 1, 321, 7);
  EXPECT_EQ(stand.services.calls, std::vector<std::string>{"set_planting"});
  EXPECT_EQ(stand.services.planting_values, std::vector<int16_t>{0});
  EXPECT_EQ(stand.seeds.row_spacing_words, before.row_spacing_words);
  EXPECT_TRUE(stand.seeds.spacing_samples.empty());
  EXPECT_EQ(stand.seeds.last_spacing_sample, kNoSpacingWord);
  EXPECT_EQ(stand.seeds.last_planting_time_us, 0);

  // New seeds and row calculations are not counted either; SRM reports are.
  const auto seeds = seed_report_seeds(3);
  count_new_seeds(ctx, 5'000, kSeedReportNewSeed, {}, seeds, {}, 1.0f);
  count_new_seeds(ctx, 5'000, kSeedReportRowCalc, {}, seeds, {}, 1.0f);
  EXPECT_EQ(stand.seeds.total_seeds, 0);
  count_new_seeds(ctx, 5'000, kSeedReportSrm, {}, seeds, {}, 1.0f);
  EXPECT_EQ(stand.seeds.total_seeds, 48);
}

TEST(SeedReportsTest, SpacingQueueHoldsAtMostAThousandSamples) {
  SeedTestStand stand;
  SeedContext ctx = stand.context();
  for (int i = 0; i < 1005; ++i) record_seed_sample(ctx, i, {}, 0, i, 0);
  EXPECT_EQ(stand.seeds.spacing_samples.size(), kSpacingSamplesMax);
  EXPECT_EQ(stand.seeds.spacing_samples.back(), 999);
  EXPECT_EQ(stand.seeds.last_spacing_sample, 1004);
}

TEST(SeedReportsTest, CountNewSeedsCountsOnlyConfiguredActiveRows) {
  SeedTestStand stand;
  auto* planter = stand.config.mutable_planter();
  planter->set_num_rows(60);  // more than the 54 rows a report holds
  planter->clear_row_active();
  for (int row = 0; row < 20; ++row) planter->add_row_active(row != 4);  // list ends at row 20
  stand.seeds.row_seed_counts.fill(9);
  std::array<float, kSeedRows> weights{};
  weights.fill(0.5f);
  std::array<uint8_t, kSeedRows> flags{};
  flags.fill(kSeedReportPlanting);
  flags[7] = 0;
  stand.seeds.last_spacing_sample = 444;
  SeedContext ctx = stand.context();
  count_new_seeds(ctx, 7'000, kSeedReportSrm, weights, seed_report_seeds(2), flags, 0.25f);

  EXPECT_EQ(stand.seeds.active_row_count, 19);
  EXPECT_EQ(stand.seeds.total_seeds, 38);
  EXPECT_EQ(stand.seeds.row_seed_counts[0], 11);
  EXPECT_EQ(stand.seeds.row_seed_counts[4], 0);   // inactive
  EXPECT_EQ(stand.seeds.row_seed_counts[20], 0);  // beyond the row_active list
  EXPECT_EQ(stand.seeds.row_seed_counts[53], 0);
  EXPECT_EQ(stand.seeds.row_update_seed_counts[0], 2);
  EXPECT_EQ(stand.seeds.row_update_seed_counts[20], 0);
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[0], 0.5f);
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[7], 0.0f);  // not planting by its flag
  EXPECT_FLOAT_EQ(stand.seeds.total_area, 0.25f);
  EXPECT_EQ(stand.seeds.last_new_seed_time_us, 7'000);
  EXPECT_EQ(stand.services.swath_last_sample, 444);
  EXPECT_EQ(stand.services.calls, (std::vector<std::string>{"counters_new_seeds", "srm_events_new_seeds",
                                                            "swath_clutch_cal_new_seeds", "lintrel_checks_new_seeds"}));
}

TEST(SeedReportsTest, CountNewSeedsWithoutWeightsOrSeeds) {
  SeedTestStand stand;
  stand.seeds.last_new_seed_time_us = 1;
  SeedContext ctx = stand.context();
  count_new_seeds(ctx, 7'000, kSeedReportRowCalc, {}, seed_report_seeds(0), {}, 1.0f);
  EXPECT_EQ(stand.seeds.last_new_seed_time_us, 1);  // nothing counted
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[15], 1.0f);
  EXPECT_FLOAT_EQ(stand.seeds.row_weighted_counts[16], 0.0f);
  EXPECT_EQ(stand.services.lintrel_seeds.size(), 1u);
}

TEST(SeedReportsTest, SeedSumsStopAtTheInt32Limit) {
  SeedTestStand stand;
  stand.seeds.total_seeds = 2'147'483'600;
  stand.seeds.row_population_sums[0] = 2'147'483'000;
  SeedContext ctx = stand.context();
  count_new_seeds(ctx, 1, kSeedReportSrm, {}, seed_report_seeds(255), {}, 0.0f);
  EXPECT_EQ(stand.seeds.total_seeds, 2'147'483'647);
  std::array<uint8_t, kSeedRows> flags{};
  flags.fill(kSeedReportPlanting);
  std::array<float, kSeedRows> populations{};
  populations.fill(7000.0f);
  add_population_samples(ctx, kSeedReportSrm, flags, populations, false);
  EXPECT_EQ(stand.seeds.row_population_sums[0], 2'147'483'647);
  EXPECT_EQ(stand.seeds.row_population_sums[1], 35'000);
}

TEST(SeedReportsTest, PopulationSamples) {
  struct Case {
    const char* name;
    uint8_t flag;
    float population;
    uint16_t spacing_word;
    float nominal_rate;
    float row_spacing_in;
    bool use_spacings;
    int32_t sum;  // 0: no sample
  };
  const Case cases[] = {
      {"reported population x 5", kSeedReportPlanting, 7000.5f, 1250, 0.8f, 30.0f, true, 35002},
      {"spacing path at 30 in", 0, 7000.0f, 1250, 0.8f, 30.0f, true, 13939},
      {"zero population falls back", kSeedReportPlanting, 0.0f, 1250, 0.8f, 30.0f, true, 13939},
      {"flag bits of the word ignored", 0, 0.0f, 0xC000 | 1250, 0.8f, 30.0f, true, 13939},
      {"spacing value 1", 0, 0.0f, 1, 0.8f, 30.0f, true, 13939},
      {"spacing value 1499", 0, 0.0f, 1499, 0.8f, 30.0f, true, 13939},
      {"spacing value 0", 0, 0.0f, 0, 0.8f, 30.0f, true, 0},
      {"spacing value 1500", 0, 0.0f, 1500, 0.8f, 30.0f, true, 0},
      {"no nominal rate", 0, 0.0f, 1250, 0.0f, 30.0f, true, 0},
      {"no row spacing", 0, 0.0f, 1250, 0.8f, 0.0f, true, 0},
      {"spacings not used", 0, 7000.0f, 1250, 0.8f, 30.0f, false, 0},
      {"huge rate stays in range", 0, 0.0f, 1, 1e30f, 30.0f, true, 2'147'483'647},
      {"infinite population stays in range", kSeedReportPlanting, INFINITY, 1250, 0.8f, 30.0f, true, 2'147'483'647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedTestStand stand;
    stand.config.mutable_planter()->set_effective_row_spacing(c.row_spacing_in);
    stand.seeds.row_spacing_words.fill(c.spacing_word);
    stand.seeds.row_nominal_rate.fill(c.nominal_rate);
    std::array<uint8_t, kSeedRows> flags{};
    flags.fill(c.flag);
    std::array<float, kSeedRows> populations{};
    populations.fill(c.population);
    SeedContext ctx = stand.context();
    add_population_samples(ctx, kSeedReportSrm, flags, populations, c.use_spacings);
    EXPECT_EQ(stand.seeds.row_population_sums[3], c.sum);
    EXPECT_EQ(stand.seeds.row_population_samples[3], c.sum != 0 ? 1 : 0);
    EXPECT_EQ(stand.seeds.row_population_sums[16], 0);  // beyond num_rows
    EXPECT_EQ(stand.seeds.singulation_adj_received, 1);
  }
}

TEST(SeedReportsTest, PopulationSamplesSkipRules) {
  SeedTestStand stand;
  stand.seeds.row_spacing_words.fill(1250);
  stand.seeds.row_nominal_rate.fill(0.8f);
  stand.config.mutable_planter()->set_row_active(2, false);
  stand.info.system_status = 0;
  SeedContext ctx = stand.context();
  add_population_samples(ctx, kSeedReportSingulationAdj, {}, {}, true);
  EXPECT_EQ(stand.seeds.singulation_adj_received, 0);  // kind 4 waits for a ready system
  add_population_samples(ctx, kSeedReportSrm, {}, {}, true);
  EXPECT_EQ(stand.seeds.singulation_adj_received, 1);
  EXPECT_EQ(stand.seeds.row_population_samples[1], 1);
  EXPECT_EQ(stand.seeds.row_population_samples[2], 0);  // inactive

  SeedTestStand viewer;
  viewer.replay_lookup = 1;
  viewer.seeds.row_spacing_words.fill(1250);
  viewer.seeds.row_nominal_rate.fill(0.8f);
  SeedContext viewer_ctx = viewer.context();
  add_population_samples(viewer_ctx, kSeedReportSrm, {}, {}, true);
  EXPECT_EQ(viewer.seeds.singulation_adj_received, 0);
  EXPECT_EQ(viewer.seeds.row_population_samples[0], 0);
}

TEST(SeedReportsTest, PlantingFiguresTakeTheAlarmSummary) {
  struct Case {
    uint8_t single_failed_row;
    int32_t alarm_row;
  };
  for (const Case c : {Case{6, 6}, Case{kNoSingleFailedRow, -1}}) {
    SCOPED_TRACE(static_cast<int>(c.single_failed_row));
    SeedTestStand stand;
    stand.population.single_failed_row = c.single_failed_row;
    stand.population.alarm_rows = 2;
    stand.population.fail_candidate_rows = 3;
    stand.population.muted_rows = 1;
    stand.population.settling_rows = 4;
    stand.seeds.row_update_seed_counts[2] = 17;
    SeedContext ctx = stand.context();
    PlantingFiguresReport report;
    report.time_us = 10'000'000;
    report.kind = ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA;
    update_planting_figures(ctx, report);

    EXPECT_EQ(stand.services.calls, (std::vector<std::string>{"population_calculation", "vr_gear_ratio_cal_report"}));
    ASSERT_EQ(stand.services.update_counts.size(), 1u);
    EXPECT_EQ(stand.services.update_counts[0][2], 17);
    EXPECT_EQ(stand.seeds.row_update_seed_counts[2], 0);
    EXPECT_EQ(stand.alarms.alarm_row, c.alarm_row);
    EXPECT_EQ(stand.alarms.alarm_rows, 2);
    EXPECT_EQ(stand.alarms.alert_rows, 3) << "the fail candidates";
    EXPECT_EQ(stand.alarms.acknowledged_rows, 1) << "the muted rows";
    EXPECT_EQ(stand.alarms.acknowledged_alerts, 4) << "the rows still settling";
  }
}

// The kDose flow flags are recent at the report's time while set and less
// than 4 s old; each is read on its own.
TEST(SeedReportsTest, PlantingFiguresTakeTheRecentKDoseFlowFlags) {
  struct Case {
    const char* name;
    int32_t alarm_flag;
    int64_t alarm_time;
    int32_t alert_flag;
    int64_t alert_time;
    int32_t recent_alarm;
    int32_t recent_alert;
  };
  const int64_t report_time = 10'000'000;
  const Case cases[] = {
      {"both young", 1, 9'000'000, 1, 6'000'001, 1, 1},
      {"alarm 4 s old", 1, 6'000'000, 1, 9'000'000, 0, 1},
      {"alert 4 s old", 1, 9'000'000, 1, 6'000'000, 1, 0},
      {"cleared", 0, 9'900'000, 0, 9'900'000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedTestStand stand;
    stand.alarms.recent_alarm = 1 - c.recent_alarm;
    stand.alarms.recent_alert = 1 - c.recent_alert;
    stand.kdose_flow.flow_alarm_flag = c.alarm_flag;
    stand.kdose_flow.flow_alarm_time = c.alarm_time;
    stand.kdose_flow.flow_alert_flag = c.alert_flag;
    stand.kdose_flow.flow_alert_time = c.alert_time;
    SeedContext ctx = stand.context();
    PlantingFiguresReport report;
    report.time_us = report_time;
    report.kind = ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA;
    update_planting_figures(ctx, report);
    EXPECT_EQ(stand.alarms.recent_alarm, c.recent_alarm);
    EXPECT_EQ(stand.alarms.recent_alert, c.recent_alert);
  }
}

TEST(SeedReportsTest, PlantingFiguresSkipRules) {
  struct Case {
    int32_t kind;
    int32_t system_status;
    int32_t replay_lookup;
    bool runs;
  };
  const Case cases[] = {
      {kSeedReportNewSeed, 0, 0, false},
      {kSeedReportRowCalc, 0, 0, false},
      {ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA, 0, 0, true},
      {kSeedReportSrm, 0, 0, true},
      {kSeedReportNewSeed, 2, 0, true},
      {kSeedReportSrm, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " status " << c.system_status << " lookup " << c.replay_lookup);
    SeedTestStand stand;
    stand.info.system_status = c.system_status;
    stand.replay_lookup = c.replay_lookup;
    SeedContext ctx = stand.context();
    PlantingFiguresReport report;
    report.kind = c.kind;
    update_planting_figures(ctx, report);
    EXPECT_EQ(stand.services.calls.size(), c.runs ? 2u : 0u);
  }
}

TEST(SeedReportsTest, PopulationTrend) {
  struct Case {
    std::deque<int32_t> samples;
    int32_t latest;
    int32_t trend;
  };
  const Case cases[] = {
      {{}, 1500, 4},
      {{20, 19}, 19, -1},  // exactly -0.05
      {{20, 21}, 21, 1},   // exactly 0.05
      {{1000, 960}, 960, 0},
      {{1000, 750}, 750, -2},
      {{1000, 500}, 500, -3},
      {{1000, 1250}, 1250, 2},
      {{800, 1200}, 1200, 3},
      {{100, 7, 101, 102}, 101, 0},   // integer mean of the two newest
      {{1000, 1499, 1501}, 1500, 4},  // the newest average 1500: no usable spacing
      {{1000, 0}, 0, 4},
      {{0, 5}, 5, 3},
      {{0, 0, 0}, 0, 4},
      {{2'000'000'000, 2'000'000'000, 2'000'000'000}, 2'000'000'000, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "latest " << c.latest << " trend " << c.trend);
    std::deque<int32_t> samples = c.samples;
    const PopulationTrend result = population_trend(samples);
    EXPECT_EQ(result.latest, c.latest);
    EXPECT_EQ(result.trend, c.trend);
    if (c.samples.empty()) {
      EXPECT_TRUE(samples.empty());
    } else {
      EXPECT_EQ(samples, std::deque<int32_t>{c.latest});
    }
  }
}

TEST(SeedReportsTest, LiftStateSentFirstAndOnChangeOfItsFirstSixteenBytes) {
  RecordingSeedServices services;
  LiftStateSender sender;
  PlanterLiftState lift;
  lift.time_us = 77;
  sender.send_lift_state_if_changed(lift, services);  // forced although all zero
  sender.send_lift_state_if_changed(lift, services);
  lift.pass_count = 3;  // beyond the sixteen bytes
  lift.time_us = 78;
  sender.send_lift_state_if_changed(lift, services);
  lift.lift_sensor_height = 1.5f;
  lift.time_us = 79;
  sender.send_lift_state_if_changed(lift, services);
  ASSERT_EQ(services.lift_blocks.size(), 2u);
  EXPECT_EQ(services.lift_blocks[0].time_us, 77);
  EXPECT_EQ(services.lift_blocks[1].time_us, 79);
  float height = 0.0f;
  std::memcpy(&height, services.lift_blocks[1].state.data() + 12, sizeof height);
  EXPECT_FLOAT_EQ(height, 1.5f);
}
