// The population averager: the interval limit that gates the samples, the
// conditions for adding them, which row samples are included, the
// population of a window, the trims of the windows (by seeds, after a
// clear with its re-normalisation and drop budget) and the 4-second row
// window.
#include "dataproc/population/population_averager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlanterConfig.pb.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/population/row_seed_record.h"
#include "packets/vr_drive_state.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_Population;

constexpr uint8_t kPlanting = 0x02;  // row status: planting
constexpr uint8_t kMuted = 0x01;

// A 30-inch, four-row planter with set points 30,000 and 34,000 and a
// window of 30 seeds.
PlanterConfig averager_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(4);
  config.mutable_planter()->set_effective_row_spacing(30.0f);
  config.mutable_planter()->mutable_row_active()->Resize(4, true);
  config.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  // The higher set point comes first on purpose: a mode that reads just the first one gives a
  // different limit (698) from one that takes the lowest (791).
  config.mutable_population()->add_set_point(34000.0);
  config.mutable_population()->add_set_point(30000.0);
  // Samples hold 10 seeds unless a test says otherwise, so this window is full after three of
  // them.
  config.add_crop()->set_averaging_window_size(30);
  config.set_crop_active_index(0);
  config.mutable_swath_control()->set_start_delay(0.5f);
  return config;
}

// One second at 5 mph (7.333 ft), 10 seeds per row counted over 1 s.
LocationRecord steady_record(int32_t seeds = 10) {
  LocationRecord record;
  record.elapsed_s = 1.0f;
  record.distance_ft = 7.333f;
  record.planting = 1;
  record.planter_seed_time_s = 1.0f;
  // 1 s at 100 ms a seed makes 10 planter seeds. The seeds argument changes the rows alone, so
  // steady_record(12) still gives the planter 10.
  record.planter_seed_interval_ms = 100;
  record.row_seed_counts.fill(seeds);
  record.row_seed_time_s.fill(1.0f);
  record.row_bytes.fill(kPlanting);
  return record;
}

}  // namespace

class AveragerTest : public testing::Test {
 protected:
  // Runs one update on the fixture's averager, configuration and drive state. The result tells
  // whether the samples were added. The records are wrapped in locals that live until the call
  // returns, so the averager must not keep the pointers.
  bool update(const LocationRecord& latest, const LocationRecord& previous, bool replay = false) {
    const RowSeedRecord now(latest);
    const RowSeedRecord before(previous);
    AveragerInputs inputs{drives_};
    inputs.replay = replay;
    return population_averager_update(averager_, &now, &before, config_, inputs);
  }
  // Passing the same record twice makes the latest and the previous period equally steady, so
  // neither of them holds the sample back.
  bool update(const LocationRecord& record) { return update(record, record); }
  std::size_t queued(int row) const { return averager_.row_queue[static_cast<std::size_t>(row)].size(); }

  PlanterConfig config_ = averager_planter();
  vr_drive_state_t drives_{};
  population_averager_t averager_;
};

TEST(AveragerIntervalLimit, IsTheSeedIntervalAtHalfAMileAnHourAtTheLowestSetPoint) {
  struct Case {
    const char* name;
    void (*change)(PlanterConfig&);
    int32_t limit;
  };
  // One seed takes 43560 / (30000 * 2.5) = 0.5808 ft of row, which at half a mile an hour (0.7333
  // ft/s) is 792 ms by hand; the expected limit is one less. For 34,000 the same sum gives 698.8,
  // cut to 698. Without a usable spacing or set point the limit is 1500.
  const Case cases[] = {
      {"30-inch rows, lowest 30,000: 791, not 792", [](PlanterConfig&) {}, 791},
      {"no row spacing", [](PlanterConfig& c) { c.mutable_planter()->set_effective_row_spacing(0.0f); }, 1500},
      {"no set point above 0", [](PlanterConfig& c) { c.mutable_population()->clear_set_point(); }, 1500},
      {"single setting reads the first set point only",
       [](PlanterConfig& c) {
         c.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
       },
       698},
      {"specific rows skip set points whose rows are none",
       [](PlanterConfig& c) {
         auto* population = c.mutable_population();
         population->set_mode(PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
         // The second set point, 30,000, is assigned to no rows and drops out, which leaves 34,000
         // as the lowest.
         population->add_assigned_rows(PlanterConfig_Population::ASSIGNED_ROWS_ALL);
         population->add_assigned_rows(PlanterConfig_Population::ASSIGNED_ROWS_NONE);
       },
       698},
      {"specific rows beyond the assigned list",
       [](PlanterConfig& c) {
         // No assigned rows are listed, so neither set point takes part and the limit falls back
         // to 1500.
         c.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
       },
       1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = averager_planter();
    c.change(config);
    EXPECT_EQ(population_interval_limit_ms(config), c.limit);
  }
}

TEST_F(AveragerTest, RowPopulationIsSeedsPerFootOfRowInSeedsPerAcre) {
  ASSERT_TRUE(update(steady_record()));
  // 10 seeds a second over 7.333 ft a second on 2.5 ft rows.
  EXPECT_NEAR(population_averager_row_population(averager_, 0, config_), 10.0 / 7.333 / 2.5 * 43560.0, 0.01);
  EXPECT_EQ(population_averager_row_population(averager_, 54, config_), 0.0);
  EXPECT_EQ(population_averager_row_population(averager_, -1, config_), 0.0);
  // The averager already holds the sums, so the zero shows that the spacing is read at the time of
  // the query and not stored with the samples.
  config_.mutable_planter()->set_effective_row_spacing(0.0f);
  EXPECT_EQ(population_averager_row_population(averager_, 0, config_), 0.0) << "no row spacing";

  population_averager_t empty;
  EXPECT_EQ(population_averager_row_population(empty, 0, averager_planter()), 0.0) << "no distance or seed time";
}

TEST_F(AveragerTest, SamplesAreAddedOnlyFromSteadyPeriodsUnderTheLimit) {
  struct Case {
    const char* name;
    void (*change)(LocationRecord& latest, LocationRecord& previous);
    bool replay;
    bool added;
  };
  // Both periods have to pass, so some cases spoil the latest record and others the previous one.
  // The limit itself, 791 ms, is still accepted and 792 is refused.
  const Case cases[] = {
      {"steady", [](LocationRecord&, LocationRecord&) {}, false, true},
      {"replay", [](LocationRecord&, LocationRecord&) {}, true, false},
      {"latest interval above the limit", [](LocationRecord& l, LocationRecord&) { l.planter_seed_interval_ms = 792; },
       false, false},
      {"previous interval above the limit",
       [](LocationRecord&, LocationRecord& p) { p.planter_seed_interval_ms = 10000; }, false, false},
      {"at the limit", [](LocationRecord& l, LocationRecord&) { l.planter_seed_interval_ms = 791; }, false, true},
      {"speeds disagree by 20 %", [](LocationRecord& l, LocationRecord&) { l.change_percent = -20.0f; }, false, false},
      {"spacing trending", [](LocationRecord&, LocationRecord& p) { p.seed_state = 2; }, false, false},
      {"trending but with row populations",
       [](LocationRecord& l, LocationRecord& p) {
         // Both records carry the trend and the flag, so the flag lifts the trend condition for
         // the latest and the previous period together.
         l.seed_state = p.seed_state = 3;
         l.sample_flags = p.sample_flags = kLocationSingulationAdjusted;
       },
       false, true},
      {"period too short", [](LocationRecord& l, LocationRecord&) { l.elapsed_s = 0.04f; }, false, false},
      {"planter seed time too short", [](LocationRecord& l, LocationRecord&) { l.planter_seed_time_s = 0.04f; }, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh averager for each case lets the queue size be read as 0 or 1, whatever the case
    // before it added.
    averager_ = population_averager_t{};
    LocationRecord latest = steady_record();
    LocationRecord previous = steady_record();
    c.change(latest, previous);
    EXPECT_EQ(update(latest, previous, c.replay), c.added);
    EXPECT_EQ(averager_.planter_queue.size(), c.added ? 1u : 0u);
  }
  averager_ = population_averager_t{};
  const LocationRecord only = steady_record();
  const RowSeedRecord record(only);
  // Without a previous record there is no second period to judge, so nothing is added.
  EXPECT_FALSE(population_averager_update(averager_, &record, nullptr, config_, AveragerInputs{drives_}));
}

TEST_F(AveragerTest, ThePlanterQueueStaysBelowTenThousand) {
  // Samples of 10 seeds stay far below a window of a million, so the trim by seeds never shortens
  // the queue and the size limit is what the loop reaches.
  config_.mutable_crop(0)->set_averaging_window_size(1'000'000);
  for (std::size_t i = 0; i < kPlanterQueueMax; ++i) ASSERT_TRUE(update(steady_record()));
  // A full queue refuses the new sample and reports false. It does not drop the oldest to make
  // room.
  EXPECT_FALSE(update(steady_record()));
  EXPECT_EQ(averager_.planter_queue.size(), kPlanterQueueMax);
}

TEST_F(AveragerTest, RowSamplesCountWhilePlantingActiveAndNotMuted) {
  struct Case {
    const char* name;
    void (*change)(LocationRecord&, PlanterConfig&);
    bool included;  // row 1's sample
  };
  // Each change touches row 1 alone, so row 0 stays as the reference that must keep its 10 seeds.
  // The two seed times show that 0.05 s itself is enough.
  const Case cases[] = {
      {"planting row", [](LocationRecord&, PlanterConfig&) {}, true},
      {"row not active", [](LocationRecord&, PlanterConfig& c) { c.mutable_planter()->set_row_active(1, false); },
       false},
      {"row muted", [](LocationRecord& r, PlanterConfig&) { r.row_bytes[1] = kPlanting | kMuted; }, false},
      {"row not planting", [](LocationRecord& r, PlanterConfig&) { r.row_bytes[1] = 0; }, false},
      {"seed time below 0.05 s", [](LocationRecord& r, PlanterConfig&) { r.row_seed_time_s[1] = 0.049f; }, false},
      {"seed time of 0.05 s", [](LocationRecord& r, PlanterConfig&) { r.row_seed_time_s[1] = 0.05f; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    averager_ = population_averager_t{};
    config_ = averager_planter();
    LocationRecord record = steady_record();
    c.change(record, config_);
    ASSERT_TRUE(update(record));
    // Excluded samples still go into the queue, where the start delay needs them to see how long a
    // row has been planting.
    EXPECT_EQ(queued(1), 1u) << "every sample is queued";
    EXPECT_EQ(averager_.row_sums[1].seed_count, c.included ? 10.0 : 0.0);
    EXPECT_EQ(averager_.row_sums[0].seed_count, 10.0);
  }
  averager_ = population_averager_t{};
  config_ = averager_planter();
  LocationRecord standing = steady_record();
  // With the record's planting flag off, the update still succeeds: the rows' seeds are left out
  // of their sums, while the planter's are added.
  standing.planting = 0;
  ASSERT_TRUE(update(standing));
  EXPECT_EQ(averager_.row_sums[0].seed_count, 0.0) << "the system does not plant";
  EXPECT_EQ(averager_.planter_sums.seed_count, 10.0) << "the planter's sample always counts";
}

TEST_F(AveragerTest, ARowThatStartsPlantingWaitsForTheStartDelay) {
  LocationRecord standing = steady_record();
  standing.row_bytes[0] = 0;
  const LocationRecord planting = steady_record();
  config_.mutable_swath_control()->set_start_delay(1.5f);
  // A new sample counts once the newest queued one plants and the ones
  // before it (never the oldest) planted over 1.5 s of seed time.
  struct Step {
    // Holding references is fine because both records are named locals that outlive the table. A
    // temporary in their place would leave them dangling.
    const LocationRecord& record;
    double row_seeds;
  };
  // With 1 s samples, the fourth planting sample is the first to count: the newest queued one
  // plants and the two before it make 2 s, over the delay of 1.5 s. At the third there is just one
  // before the newest, 1 s, which is too short.
  const Step steps[] = {{standing, 0.0}, {standing, 0.0},  {planting, 0.0}, {planting, 0.0},
                        {planting, 0.0}, {planting, 10.0}, {planting, 20.0}};
  int index = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(index++);
    ASSERT_TRUE(update(step.record));
    EXPECT_EQ(averager_.row_sums[0].seed_count, step.row_seeds);
  }
  // Row 1 has had seven samples of 10, trimmed to its window of 30. Its first sample counted
  // without a delay, since the queue held nothing that was not planting.
  EXPECT_EQ(averager_.row_sums[1].seed_count, 30.0) << "a row planting all along";
}

TEST_F(AveragerTest, WindowsKeepTheirSeedCountAndDropTheOldest) {
  // 10 seeds a sample and a window of 30: four samples make 40, so the
  // oldest leaves while 30 stay.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(update(steady_record()));
  // After the fourth sample, 40 - 10 = 30 still fills the window, so the oldest goes. Another
  // removal would leave 20, so three samples stay.
  EXPECT_EQ(averager_.planter_queue.size(), 3u);
  // Planter seeds come from a division of times and are compared with a tolerance; row seeds are
  // whole counts and are compared exactly.
  EXPECT_NEAR(averager_.planter_sums.seed_count, 30.0, 1e-9);
  EXPECT_EQ(queued(2), 3u);
  EXPECT_EQ(averager_.row_sums[2].seed_count, 30.0);
  // The hold-off of a row shrinks by the seeds that leave it.
  population_averager_set_holdoff(averager_, 2, 15.0f);
  // The sixth sample pushes out one with 10 seeds, so the hold-off falls from 15 to 5. A row index
  // outside the table reads as 0.
  ASSERT_TRUE(update(steady_record()));
  EXPECT_EQ(population_averager_holdoff(averager_, 2), 5.0f);
  EXPECT_EQ(population_averager_holdoff(averager_, 54), 0.0f);
}

TEST_F(AveragerTest, RowQueuesKeepAtMostThreeTimesThePlanterQueue) {
  // 50 planter seeds a sample keep one planter sample; rows of one seed
  // each would need 30 for their window.
  LocationRecord sparse = steady_record(1);
  // 1 s at 20 ms a seed is 50 seeds, so the newest planter sample fills the window of 30 alone and
  // the older one can go at each update.
  sparse.planter_seed_interval_ms = 20;
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(update(sparse));
  EXPECT_EQ(averager_.planter_queue.size(), 1u);
  // Three samples are just 3 seeds, far from the window, so it is the cap of 3 * 1 planter sample
  // that trims the row.
  EXPECT_EQ(queued(0), 3u);
  // With row populations in the record the rows keep as many as the planter.
  sparse.sample_flags = kLocationSingulationAdjusted;
  ASSERT_TRUE(update(sparse));
  // The cap drops from three times the planter queue to its own length, so the rows lose their
  // older samples in one update.
  EXPECT_EQ(queued(0), 1u);
  // Rows beyond the planter's row count take no samples and keep theirs.
  config_.mutable_planter()->set_num_rows(2);
  sparse.sample_flags = 0;
  ASSERT_TRUE(update(sparse));
  // With the flag cleared the cap is three again, and row 0 grows from one sample to two. Row 3
  // lies past the two rows now configured and keeps the one it had.
  EXPECT_EQ(queued(0), 2u);
  EXPECT_EQ(queued(3), 1u);
}

TEST_F(AveragerTest, ATrimToTwoKeepsOneSecondSamplesAtTheOldRates) {
  // Three samples of 12 make 36 seeds. Removing one would leave 24, below the window, so all three
  // are still queued when the clear comes.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(update(steady_record(12)));
  population_averager_set_holdoff(averager_, 1, 30.0f);
  population_averager_clear(averager_, 2);
  ASSERT_EQ(averager_.planter_queue.size(), 2u);
  // The kept samples are restated for one second. They already covered one second, so seeds and
  // distance must come out unchanged.
  for (const PopulationSample& sample : averager_.row_queue[1]) {
    EXPECT_EQ(sample.seed_interval, 1.0);
    EXPECT_EQ(sample.seed_count, 12.0);
    EXPECT_EQ(sample.distance_interval, 1.0f);
    EXPECT_NEAR(sample.distance_ft, 7.333, 1e-5);
  }
  EXPECT_EQ(averager_.row_sums[1].seed_count, 24.0);
  // One sample of 12 seeds is removed, so the hold-off goes from 30 to 18.
  EXPECT_EQ(population_averager_holdoff(averager_, 1), 18.0f) << "the removed sample's seeds";
  EXPECT_EQ(averager_.extra_drop_budget, 4);
  // For the next four updates one old sample leaves even below the window.
  for (int update_index = 0; update_index < 4; ++update_index) {
    ASSERT_TRUE(update(steady_record(1)));
    EXPECT_EQ(averager_.planter_queue.size(), 2u) << update_index;
  }
  EXPECT_EQ(averager_.extra_drop_budget, 0);
  ASSERT_TRUE(update(steady_record(1)));
  EXPECT_EQ(averager_.planter_queue.size(), 3u);
}

TEST_F(AveragerTest, ATrimToNothingEmptiesTheSumsAndHoldOffs) {
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(update(steady_record()));
  // The two queued samples hold 20 seeds, so subtracting them would leave 480. The expected 0
  // shows that an emptied queue resets the hold-off outright.
  population_averager_set_holdoff(averager_, 0, 500.0f);
  population_averager_clear(averager_, 0);
  EXPECT_TRUE(averager_.planter_queue.empty());
  EXPECT_EQ(averager_.row_sums[0].seed_count, 0.0);
  EXPECT_EQ(population_averager_holdoff(averager_, 0), 0.0f);
  // With no old sample kept, there is nothing for an extra drop to remove.
  EXPECT_EQ(averager_.extra_drop_budget, 0);
}

TEST_F(AveragerTest, ATrimOfShortSamplesZeroesTheirRates) {
  LocationRecord short_time = steady_record();
  // 0.2 s is over the 0.05 s a sample needs to count but not over the 0.5 s needed to restate it
  // for one second, so its rate is set to zero.
  short_time.row_seed_time_s.fill(0.2f);
  ASSERT_TRUE(update(short_time));
  // There is just one sample, fewer than the two to keep, so nothing is removed and yet the sample
  // is restated.
  population_averager_clear(averager_, 2);
  const PopulationSample& sample = averager_.row_queue[0].front();
  EXPECT_EQ(sample.seed_interval, 0.0) << "0.2 s of seed time is not above 0.5";
  EXPECT_EQ(sample.seed_count, 0.0);
  EXPECT_EQ(sample.distance_interval, 1.0f);
}

TEST_F(AveragerTest, WithElectricDrivesTheRowsDriveScalesTheDistance) {
  config_.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  // Row 2 names drive 53, whose entry supplies the factor 0.5, while the rate that lets the row
  // scale is set in entry 2. Row 3 has a rate in entry 3, so its drive number, 60, is what leaves
  // it unscaled.
  for (const int section : {0, 1, 53, 60}) config_.mutable_variable_rate()->add_row_section(section);
  drives_.drive[0].tank[1].rate = 34000.0;
  drives_.drive[0].scale = 1.25f;
  drives_.drive[1].scale = 2.0f;  // no rate on drive 1
  drives_.drive[2].tank[0].rate = 30000.0;
  drives_.drive[53].scale = 0.5f;
  drives_.drive[3].tank[0].rate = 30000.0;  // row 3's drive 60 lies outside
  ASSERT_TRUE(update(steady_record()));
  EXPECT_NEAR(averager_.row_sums[0].distance_ft, 7.333 * 1.25, 1e-4);
  EXPECT_NEAR(averager_.row_sums[1].distance_ft, 7.333, 1e-4);
  EXPECT_NEAR(averager_.row_sums[2].distance_ft, 7.333 * 0.5, 1e-4);
  EXPECT_NEAR(averager_.row_sums[3].distance_ft, 7.333, 1e-4);

  drives_.drive[0].scale = std::numeric_limits<float>::quiet_NaN();
  // The update still succeeds and the sample is queued, but marked invalid, so the bad factor
  // stays out of the sums.
  ASSERT_TRUE(update(steady_record()));
  EXPECT_FALSE(sample_valid(averager_.row_queue[0].back())) << "a factor that is no number";
}

TEST_F(AveragerTest, TheRowWindowKeepsFourSecondsIncludingARecordExactlyFourSecondsOld) {
  std::array<int32_t, kAveragerRows> seeds{};
  seeds[5] = 3;
  // Times are in microseconds. When the record at 5,000,000 arrives, this one is 4,000,000 old and
  // stays, giving 3 + 4 + 4 = 11. One microsecond later it leaves, giving 4 + 4 + 4 = 12.
  population_averager_push_row_window(averager_, 1'000'000, seeds);
  seeds[5] = 4;
  population_averager_push_row_window(averager_, 3'000'000, seeds);
  population_averager_push_row_window(averager_, 5'000'000, seeds);
  EXPECT_EQ(population_averager_row_window_sum(averager_, 5), 11) << "the first record is exactly 4 s old";
  population_averager_push_row_window(averager_, 5'000'001, seeds);
  EXPECT_EQ(population_averager_row_window_sum(averager_, 5), 12);
  EXPECT_EQ(averager_.row_window_queue.size(), 3u);
  EXPECT_EQ(population_averager_row_window_sum(averager_, 54), 0);
  population_averager_reset_row_window(averager_);
  // The reset must clear the sums along with the queue, or later removals would start from a stale
  // total.
  EXPECT_EQ(population_averager_row_window_sum(averager_, 5), 0);
  EXPECT_TRUE(averager_.row_window_queue.empty());

  // Counts from a packet beyond any planter's hold the sum at its limits.
  for (const int32_t count : {INT32_MAX, INT32_MIN}) {
    seeds[5] = count;
    population_averager_push_row_window(averager_, 6'000'000, seeds);
    population_averager_push_row_window(averager_, 6'000'000, seeds);
    EXPECT_EQ(population_averager_row_window_sum(averager_, 5), count);
    // Clears the held sum so that the negative limit starts from zero and not from the positive
    // one.
    population_averager_reset_row_window(averager_);
  }
}
