// The cascade that makes a configuration self-consistent from its row count.
#include "config/normalise_planter_config.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "config/planter_config_init.h"

namespace veltrin::config {
namespace {

TEST(NormalisePlanterConfigTest, TheInitialPlanterPlantsItsSixteenRowsAcrossFortyFeet) {
  PlanterConfig config;
  initialise_planter_config(&config, false);
  const PlanterConfig_Planter& planter = config.planter();
  ASSERT_EQ(planter.row_active_size(), 54);
  for (int row = 0; row < 54; ++row) EXPECT_EQ(planter.row_active(row), row < 16) << row;
  EXPECT_EQ(planter.effective_planter_width(), 40.0f);
  ASSERT_EQ(planter.row_exit_location_size(), 54);
  for (int row = 0; row < 54; ++row) EXPECT_EQ(planter.row_exit_location(row), row < 16 ? 1u : 0u) << row;
  ASSERT_EQ(planter.row_y_offset_size(), 54);
  EXPECT_FLOAT_EQ(planter.row_y_offset(0), -18.75f);
  EXPECT_FLOAT_EQ(planter.row_y_offset(15), 18.75f);
  EXPECT_EQ(planter.row_y_offset(16), 0.0f);
  ASSERT_EQ(config.kalvorn().row_enabled_size(), 54);
  EXPECT_TRUE(config.kalvorn().row_enabled(15));
  EXPECT_FALSE(config.kalvorn().row_enabled(16));
  EXPECT_FALSE(config.has_insecticide());
  EXPECT_EQ(config.sensors().load().row_size(), 54);
  EXPECT_EQ(config.sensors().firmer().row_size(), 54);
  EXPECT_EQ(config.sensors().retrovel().row_size(), 54);
}

TEST(NormalisePlanterConfigTest, NothingPresentRewritesNoRowFlags) {
  PlanterConfig config;
  normalise_planter_config(config);
  EXPECT_EQ(config.planter().row_active_size(), 0);
  EXPECT_FALSE(config.has_kalvorn());
  EXPECT_FALSE(config.has_insecticide());
  EXPECT_EQ(config.sensors().load().row_size(), 54);
}

TEST(NormalisePlanterConfigTest, TheInsecticideSectionIsFilledOutAndKeepsWhatItHeld) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  PlanterConfig_Insecticide& insecticide = *config.mutable_insecticide();
  insecticide.set_rows_active(PlanterConfig::ACTIVE_ROWS_ALL);
  for (int i = 0; i < 60; ++i) insecticide.add_row_adjustment(1.0f);
  insecticide.add_section()->set_cal_mass(7);
  insecticide.add_section();
  normalise_planter_config(config);
  EXPECT_EQ(insecticide.row_adjustment_size(), 60);
  EXPECT_EQ(insecticide.set_point_size(), 8);
  ASSERT_EQ(insecticide.section_size(), 4);
  EXPECT_EQ(insecticide.section(0).cal_mass(), 7);
  EXPECT_EQ(insecticide.section(3).product().id(), -1);
  EXPECT_EQ(insecticide.section(3).rows_active(), PlanterConfig::ACTIVE_ROWS_NONE);
  ASSERT_EQ(insecticide.rows_enabled_size(), 54);
  EXPECT_TRUE(insecticide.rows_enabled(7));
  EXPECT_FALSE(insecticide.rows_enabled(8));
  EXPECT_FALSE(insecticide.section(3).rows_enabled(0));
}

TEST(NormalisePlanterConfigTest, AHydraulicDriveGetsItsClutch) {
  PlanterConfig config;
  config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE);
  normalise_planter_config(config);
  EXPECT_EQ(config.swath_control().clutch_type(), PlanterConfig_SwathControl::CLUTCH_TYPE_HYDRAULIC_DRIVE);
}

}  // namespace
}  // namespace veltrin::config
