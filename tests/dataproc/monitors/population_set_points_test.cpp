// The set points of each speed period: the target spacing of the set point,
// the popularity of the row targets (ties to the lower target, at most four
// ranked variable-rate set points), the nearest set point in variable-rate
// mode, the target reduction, and the sends that follow only a change.
#include <gtest/gtest.h>

#include <cmath>

#include "config/planter/planter_config_init.h"
#include "dataproc/monitors/population_fixture.h"
#include "fieldmap/planting_log_data.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_mode_packets.h"

namespace population_fixture {
namespace {

using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_Population;

}  // namespace

class PopulationSetPointsTest : public PopulationMonitorTest {
 protected:
  // Electric drives: each row's drive runs its own target.
  void electric_targets(std::initializer_list<double> targets) {
    config_.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
    int slot = 0;
    for (const double target : targets) drives_.drive[static_cast<std::size_t>(slot++)].tank[0].rate = target;
  }
};

TEST_F(PopulationSetPointsTest, NothingHappensBeforeTheFirstReset) {
  period(seed_period(14));
  EXPECT_TRUE(posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION).empty());
  EXPECT_EQ(record().row_count, 0);
}

TEST_F(PopulationSetPointsTest, TheSetPointsSpacingFollowsTheRowSpacing) {
  config_.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
  config_.mutable_population()->set_set_point(0, 34000.0);
  reset();
  period(seed_period(14));
  EXPECT_EQ(record().set_point, 34000.0);
  EXPECT_NEAR(record().target_spacing_ft, 0.51247f, 1e-5f);
  EXPECT_EQ(row(3).target, 34000.0f) << "single setting: the first set point";
  const auto spacings = posts_.mapping_control<MappingControlFloatPacket>(MAPPING_CONTROL_IN_TARGET_SEED_SPACING);
  ASSERT_FALSE(spacings.empty());
  EXPECT_NEAR(spacings.back().value, 0.51247f, 1e-5f);
  config_.mutable_planter()->set_effective_row_spacing(0.0f);
  period(seed_period(14));
  EXPECT_EQ(record().target_spacing_ft, 100.0f) << "no row spacing: none";
}

TEST_F(PopulationSetPointsTest, EqualPopularityGoesToTheLowerTarget) {
  auto* population = config_.mutable_population();
  population->set_mode(PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
  for (int list = 0; list < 2; ++list) {
    auto* rows = population->add_row_list()->mutable_row_active();
    for (int row = 0; row < kRows; ++row) rows->Add((row < 4) == (list == 0));
  }
  reset();
  period(seed_period(14));
  EXPECT_EQ(row(0).target, 32000.0f);
  EXPECT_EQ(row(7).target, 30000.0f);
  EXPECT_EQ(record().set_point, 30000.0);
  EXPECT_EQ(record().ranked_set_point[0], -1.0) << "no variable-rate row";
}

TEST_F(PopulationSetPointsTest, AllRowsMutedLeaveNoSetPoint) {
  reset();
  planting_log_data_t muted = replayed(31000);
  for (uint8_t& flag : muted.row_muted) flag = 1;
  replay(muted);
  EXPECT_EQ(record().muted_rows, 0) << "counted over the rows of the last update";
  replay(muted);
  EXPECT_EQ(record().muted_rows, kRows);
  EXPECT_EQ(record().set_point, 0.0);
  EXPECT_EQ(record().target_spacing_ft, 100.0f);
  for (int slot = 0; slot < kRankedSetPoints; ++slot) {
    EXPECT_EQ(record().ranked_set_point[slot], -1.0) << slot;
    EXPECT_EQ(record().ranked_average[slot], 0.0) << slot;
  }
}

TEST_F(PopulationSetPointsTest, WithoutADriveTheNearestSetPointCountsAndTheCommonOneIsEveryRowsTarget) {
  auto* set_points = config_.mutable_population()->mutable_set_point();
  set_points->Set(0, 34000.0);
  set_points->Set(1, 32000.0);
  config_.mutable_population()->add_set_point(0.0);
  reset();
  planting_log_data_t record = replayed(33000);  // as near 34,000 as 32,000: the lower index stays
  for (int row = 5; row < kRows; ++row) record.population[row] = 32100;
  replay(record);
  EXPECT_EQ(this->record().set_point, 34000.0) << "five rows at 34,000, three at 32,000";
  for (int i = 0; i < kRows; ++i) EXPECT_EQ(row(i).target, 34000.0f) << i;
}

TEST_F(PopulationSetPointsTest, TheFactoryPlanterTargetsTheNearestSetPointOnEveryRow) {
  veltrin::config::initialise_planter_config(&config_, false);
  reset();
  period(seed_period(14));  // about 33,300 seeds: of 29,000, 32,000 and 35,000 nearest 32,000
  ASSERT_EQ(record().row_count, 16);
  EXPECT_EQ(record().active_rows, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(row(i).target, 32000.0f) << i;
  EXPECT_EQ(record().set_point, 32000.0);
}

TEST_F(PopulationSetPointsTest, AtMostFourVariableRateTargetsAreRanked) {
  electric_targets({30000, 30000, 32000, 32000, 32000, 38000, 36000, 34000});
  reset();
  period(seed_period(14));
  EXPECT_EQ(record().set_point, 32000.0);
  const double population = 14.0 / 7.333 / 2.5 * 43560.0;
  const double expected[] = {32000.0, 30000.0, 34000.0, 36000.0};
  for (int slot = 0; slot < kRankedSetPoints; ++slot) {
    EXPECT_EQ(record().ranked_set_point[slot], expected[slot]) << slot;
    EXPECT_NEAR(record().ranked_average[slot], population, 1.0) << slot;
  }
}

TEST_F(PopulationSetPointsTest, TheTargetReductionAppliesToVariableRateRowsWithinItsRange) {
  struct Case {
    float pct;
    float target;
  };
  for (const Case& c : {Case{10.0f, 28800.0f}, Case{100.0f, 0.0f}, Case{100.5f, 32000.0f}, Case{0.0f, 32000.0f}}) {
    SCOPED_TRACE(c.pct);
    config_ = population_planter();
    config_.mutable_variable_rate()->set_population_target_reduction_pct(c.pct);
    electric_targets({32000, 32000, 32000, 32000, 32000, 32000, 32000, 32000});
    reset();
    period(seed_period(14));
    EXPECT_FLOAT_EQ(row(2).target, c.target);
  }
}

TEST_F(PopulationSetPointsTest, ARowOutsideTheRowSectionsHasNoTarget) {
  config_.mutable_variable_rate()->mutable_row_section()->Truncate(4);
  config_.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
  reset();
  period(seed_period(14));
  EXPECT_EQ(row(3).target, 32000.0f);
  EXPECT_EQ(row(4).target, 0.0f);
  EXPECT_EQ(record().set_point, 0.0) << "four rows each: the lower target";
}

TEST_F(PopulationSetPointsTest, SendsFollowOnlyChanges) {
  reset();
  posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION);
  posts_.planter_control<PlanterControlSetPointPacket>(PLANTER_CONTROL_IN_POPULATION_SET_POINT);
  posts_.commands<ThreadComm::comm_in_tk_set_population_set_points_cmd>();
  posts_.commands<ThreadComm::comm_in_tk_set_mp_thresholds_cmd>();
  posts_.mapping_control<MappingControlFloatPacket>(MAPPING_CONTROL_IN_TARGET_SEED_SPACING);
  period(seed_period(12));  // about 28,500 seeds: nearest 30,000
  EXPECT_EQ(posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION).size(), 1u);
  const auto set_points = posts_.commands<ThreadComm::comm_in_tk_set_population_set_points_cmd>();
  ASSERT_EQ(set_points.size(), 1u) << "the set point moved from 32,000";
  EXPECT_EQ(set_points[0].set_points[0], 30000.0);
  EXPECT_EQ(set_points[0].set_points[1], -1.0);
  EXPECT_EQ(set_points[0].rows[0][53], 1);
  EXPECT_EQ(posts_.commands<ThreadComm::comm_in_tk_set_mp_thresholds_cmd>().size(), 1u);
  const auto planter = posts_.planter_control<PlanterControlSetPointPacket>(PLANTER_CONTROL_IN_POPULATION_SET_POINT);
  ASSERT_EQ(planter.size(), 1u);
  EXPECT_EQ(planter[0].set_point, 30000.0);
  const auto spacings = posts_.mapping_control<MappingControlFloatPacket>(MAPPING_CONTROL_IN_TARGET_SEED_SPACING);
  ASSERT_EQ(spacings.size(), 1u);
  EXPECT_NEAR(spacings[0].value, 0.5808f, 1e-4f);

  // The same period again: nothing changed, nothing goes.
  period(seed_period(12));
  EXPECT_TRUE(posts_.gui<population_status_t>(GUI_DATA_IN_ROW_POPULATION).empty());
  EXPECT_TRUE(posts_.commands<ThreadComm::comm_in_tk_set_population_set_points_cmd>().empty());
  EXPECT_TRUE(posts_.commands<ThreadComm::comm_in_tk_set_mp_thresholds_cmd>().empty());
  EXPECT_TRUE(posts_.planter_control<PlanterControlSetPointPacket>(PLANTER_CONTROL_IN_POPULATION_SET_POINT).empty());
  EXPECT_TRUE(posts_.mapping_control<MappingControlFloatPacket>(MAPPING_CONTROL_IN_TARGET_SEED_SPACING).empty());
  // Forced, as after a ready report, both go again.
  monitor_.population_send_set_points(context(), true);
  monitor_.population_send_mp_thresholds(context(), true);
  EXPECT_EQ(posts_.commands<ThreadComm::comm_in_tk_set_population_set_points_cmd>().size(), 1u);
  EXPECT_EQ(posts_.commands<ThreadComm::comm_in_tk_set_mp_thresholds_cmd>().size(), 1u);
}

TEST_F(PopulationSetPointsTest, TheConnectorsGetNoSetPointsOnTheTestStandOrWithElectricDrives) {
  struct Case {
    const char* name;
    int32_t mode;
    bool electric;
  };
  for (const Case& c : {Case{"test stand", 4, false}, Case{"electric drives", 0, true}}) {
    SCOPED_TRACE(c.name);
    config_ = population_planter();
    if (c.electric) electric_targets({32000, 32000});
    system_mode_ = c.mode;
    reset();
    period(seed_period(14));
    monitor_.population_send_set_points(context(), true);
    monitor_.population_send_mp_thresholds(context(), true);
    EXPECT_TRUE(posts_.commands<ThreadComm::comm_in_tk_set_population_set_points_cmd>().empty());
    EXPECT_TRUE(posts_.commands<ThreadComm::comm_in_tk_set_mp_thresholds_cmd>().empty());
    EXPECT_EQ(record().misplacement_disabled, 0);
  }
}

TEST_F(PopulationSetPointsTest, ThresholdsArePercentsOfTheTargetSpacing) {
  using veltrin::config::RyzelCrop;
  struct Case {
    const char* name;
    float severe_in;
    RyzelCrop::Type type;
    int32_t moderate;
    int32_t severe;
    int32_t disabled;
  };
  // 32,000 seeds on 30-inch rows: 6.534 in between seeds.
  const Case cases[] = {
      {"corn", 2.5f, RyzelCrop::TYPE_CORN, 61, 38, 0},
      {"a severe threshold beyond the spacing", 7.0f, RyzelCrop::TYPE_CORN, 61, 107, 1},
      {"beans", 2.5f, RyzelCrop::TYPE_BEANS, 61, 38, 1},
      {"cotton", 2.5f, RyzelCrop::TYPE_COTTON, 61, 38, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config_ = population_planter();
    config_.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
    auto* crop = config_.mutable_crop(0);
    crop->set_moderate_misplacement_threshold(4.0f);
    crop->set_severe_misplacement_threshold(c.severe_in);
    crop->mutable_ryzel()->set_type(c.type);
    PopulationMonitor monitor(&record_event);
    monitor.reset(context());
    const auto thresholds = posts_.commands<ThreadComm::comm_in_tk_set_mp_thresholds_cmd>();
    ASSERT_EQ(thresholds.size(), 1u);
    EXPECT_EQ(thresholds[0].thresholds[0], c.moderate);
    EXPECT_EQ(thresholds[0].thresholds[1], c.severe);
    EXPECT_EQ(thresholds[0].thresholds[2], c.disabled);
    EXPECT_EQ(monitor.record().misplacement_disabled, c.disabled);
  }
}

}  // namespace population_fixture
