// The two-tank and electric drive tests for every drive system in the plain,
// ConfigRef and tree forms, and the reference given being released.
#include "config/drives/two_tank_drive.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "config/upgrade/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

TEST(TwoTankDriveTest, OnlyKSortAndWPrismSwitchTanksAndOnlyTheyAndKRotorAreElectric) {
  const struct {
    PlanterConfig_Planter::DriveSystem drive;
    bool two_tanks;
    bool electric;
  } cases[] = {
      {PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, false, false},
      {PlanterConfig_Planter::DRIVE_SYSTEM_HYDRAULIC, false, false},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, false, true},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, true, true},
      {PlanterConfig_Planter::DRIVE_SYSTEM_OTHER, false, false},
      {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drive);
    auto config = std::make_shared<PlanterConfig>();
    config->mutable_planter()->set_drive_system(c.drive);
    const std::shared_ptr<const PlanterConfig> held = config;
    const long references = held.use_count();
    EXPECT_EQ(is_two_tank_drive(ConfigRef(held, nullptr)), c.two_tanks);
    EXPECT_EQ(held.use_count(), references);
    EXPECT_EQ(is_kprism_or_wprism_drive(*config), c.two_tanks);
    EXPECT_EQ(is_electric_drive_system(c.drive), c.electric);
    // The tree reads the drive system from its overlay over an empty base.
    const PlanterConfig empty;
    PlanterConfig overlay = *config;
    const CTPlanterConfig tree(&empty, &overlay, {}, nullptr);
    EXPECT_EQ(uses_ksort_or_wprism_drive(tree), c.two_tanks);
    EXPECT_EQ(uses_electric_drive(tree), c.electric);
  }
}

TEST(TwoTankDriveTest, WithoutAPlanterSectionTheCurrentConfigurationDecides) {
  // No manager is registered: the current configuration holds the defaults.
  EXPECT_FALSE(is_two_tank_drive(ConfigRef(std::make_shared<const PlanterConfig>(), nullptr)));
}

}  // namespace
}  // namespace veltrin::config
