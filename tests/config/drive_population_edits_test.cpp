// The manual populations of the drives in use: the values refused, and what
// the change sets carry.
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

// Starts from the initialised configuration and puts planting drive section 2 into the fluid
// state. The initialiser has to have made at least three planting sections, because the indexed
// accessor does not grow a protobuf list.
PlanterConfig population_edit_config() {
  PlanterConfig config;
  veltrin::config::initialise_planter_config(&config, false);
  config.mutable_variable_rate()->mutable_planting_drive_section(2)->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  return config;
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
    const PlanterConfig before = population_edit_config();
    // The untouched copy stays behind so that a refused call can be compared with it byte for
    // byte.
    PlanterConfig config = before;
    veltrin::config::VrManualPopulations rates;
    rates.sections[1][0] = c.section_rate;
    rates.serials[0] = c.serial_rate;
    bool changed = false;
    std::string error;
    EXPECT_EQ(veltrin::config::set_vr_manual_populations(config, rates, &changed, &error), c.accepted);
    const std::vector<PlanterConfig> queued = manager->take_queued();
    // A refusal is all or nothing: when only the serial drive's rate is bad, the valid section
    // rate of 32000 must not be stored either.
    if (!c.accepted) {
      EXPECT_EQ(error, kRefused);
      EXPECT_FALSE(changed);
      EXPECT_EQ(config.SerializeAsString(), before.SerializeAsString());
      EXPECT_TRUE(queued.empty());
      continue;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(config.variable_rate().planting_drive_section(1).tank(0).manual_population(), c.section_rate);
    // The number of serial drives comes from the initialiser, and reading entry 0 of an empty list
    // would be out of bounds.
    if (config.variable_rate().planting_serial_drive_size() > 0) {
      EXPECT_EQ(config.variable_rate().planting_serial_drive(0).manual_population(), c.serial_rate);
    }
    EXPECT_EQ(queued.size(), 1u);
    // The same rates again change nothing and send nothing.
    EXPECT_TRUE(veltrin::config::set_vr_manual_populations(config, rates, &changed, &error));
    // The flag is still true from the first call, so false here shows that the second call wrote
    // it.
    EXPECT_FALSE(changed);
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

}  // namespace
