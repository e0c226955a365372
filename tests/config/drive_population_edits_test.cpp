// The default populations and the use-current-population setting of the
// drive sections in use: the list the mode picks, the indexes and values
// refused, and what the change sets carry.
#include "config/drive_population_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/planter_config_init.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

PlanterConfig population_edit_config(bool sidedress) {
  PlanterConfig config;
  veltrin::config::initialise_planter_config(&config, false);
  if (sidedress) {
    config.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  }
  config.mutable_variable_rate()->mutable_planting_drive_section(2)->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  return config;
}

TEST(DrivePopulationEditsTest, ValuesWithinTheSectionsRangeAreSetOthersRefused) {
  const struct {
    int32_t section;
    int32_t tank;
    double value;
    const char* error;  // empty: accepted
  } cases[] = {
      {0, 0, 34000.0, ""},
      {0, 1, 0.0, ""},
      {0, 0, 1000000.0, ""},
      {0, 0, 1000001.0, "The variable rate drive default population must be between 0 and 1000000."},
      {0, 0, -1.0, "The variable rate drive default population must be between 0 and 1000000."},
      {0, 0, std::numeric_limits<double>::quiet_NaN(),
       "The variable rate drive default population must be between 0 and 1000000."},
      {2, 0, 500.0, ""},  // a fluid section takes a rate
      {2, 0, 600.0, "The variable rate drive default rate must be between 0.0 and 500.0."},
      {0, 2, 100.0, "Invalid tank index"},
      {0, -1, 100.0, "Invalid tank index"},
      {6, 0, 100.0, "Invalid drive section"},
      {-1, 0, 100.0, "Invalid drive section"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + "/" + std::to_string(c.tank) + " " + std::to_string(c.value));
    ScopedConfigManager manager;
    const PlanterConfig before = population_edit_config(false);
    PlanterConfig config = before;
    std::string error;
    const bool accepted =
        veltrin::config::set_drive_section_tank_default_population(config, c.tank, c.section, c.value, &error);
    EXPECT_EQ(accepted, std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
    const std::vector<PlanterConfig> queued = manager->take_queued();
    if (!accepted) {
      EXPECT_EQ(config.SerializeAsString(), before.SerializeAsString());
      EXPECT_TRUE(queued.empty());
      continue;
    }
    EXPECT_EQ(config.variable_rate().planting_drive_section(c.section).tank(c.tank).default_population(), c.value);
    // Nothing but a changed value travels (setting a value held already sends nothing).
    ASSERT_LE(queued.size(), 1u);
  }
}

TEST(DrivePopulationEditsTest, TheSidedressModeEditsTheSidedressList) {
  ScopedConfigManager manager;
  PlanterConfig config = population_edit_config(true);
  ASSERT_TRUE(veltrin::config::set_drive_section_tank_default_population(config, 0, 0, 4.0, nullptr));
  ASSERT_TRUE(veltrin::config::set_variable_rate_drive_section_use_current_population(config, 0, true, nullptr));
  EXPECT_EQ(config.variable_rate().sidedress_drive_section(0).tank(0).default_population(), 4.0);
  EXPECT_TRUE(config.variable_rate().sidedress_drive_section(0).use_current_population());
  EXPECT_NE(config.variable_rate().planting_drive_section(0).tank(0).default_population(), 4.0);
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[1].variable_rate().sidedress_drive_section(0).use_current_population(), true);
  EXPECT_EQ(queued[1].variable_rate().planting_drive_section_size(), 0);
}

TEST(DrivePopulationEditsTest, UseCurrentPopulationOfAMissingSectionIsRefused) {
  ScopedConfigManager manager;
  PlanterConfig config = population_edit_config(false);
  std::string error;
  EXPECT_FALSE(veltrin::config::set_variable_rate_drive_section_use_current_population(config, 6, true, &error));
  EXPECT_EQ(error, "Invalid drive section");
  EXPECT_TRUE(manager->take_queued().empty());
}

TEST(DrivePopulationEditsTest, ManualPopulationsGoToTheTanksAndSerialDrivesInUse) {
  const char* const kRefused = "The variable rate drive manual population must be between 0 and 1000000.";
  struct Case {
    const char* name;
    double section_rate;  // section 1, tank 0
    double serial_rate;   // serial drive 0
    bool accepted;
  };
  const Case cases[] = {
      {"within the range", 32000.0, 31000.0, true},
      {"the limit", 1000000.0, 0.0, true},
      {"a section above it", 1000001.0, 31000.0, false},
      {"a serial drive below 0", 32000.0, -1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager;
    const PlanterConfig before = population_edit_config(false);
    PlanterConfig config = before;
    veltrin::config::VrManualPopulations rates;
    rates.sections[1][0] = c.section_rate;
    rates.serials[0] = c.serial_rate;
    bool changed = false;
    std::string error;
    EXPECT_EQ(veltrin::config::set_vr_manual_populations(config, rates, &changed, &error), c.accepted);
    const std::vector<PlanterConfig> queued = manager->take_queued();
    if (!c.accepted) {
      EXPECT_EQ(error, kRefused);
      EXPECT_FALSE(changed);
      EXPECT_EQ(config.SerializeAsString(), before.SerializeAsString());
      EXPECT_TRUE(queued.empty());
      continue;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(config.variable_rate().planting_drive_section(1).tank(0).manual_population(), c.section_rate);
    if (config.variable_rate().planting_serial_drive_size() > 0) {
      EXPECT_EQ(config.variable_rate().planting_serial_drive(0).manual_population(), c.serial_rate);
    }
    EXPECT_EQ(queued.size(), 1u);
    // The same rates again change nothing and send nothing.
    EXPECT_TRUE(veltrin::config::set_vr_manual_populations(config, rates, &changed, &error));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

}  // namespace
