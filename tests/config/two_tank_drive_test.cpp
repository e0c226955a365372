// The two-tank drive test for every drive system, and the reference it is
// given being released.
#include "config/two_tank_drive.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

TEST(TwoTankDriveTest, OnlyKSortAndWPrismSwitchTanks) {
  const struct {
    PlanterConfig_Planter::DriveSystem drive;
    bool two_tanks;
  } cases[] = {
      {PlanterConfig_Planter::DRIVE_SYSTEM_GROUND, false}, {PlanterConfig_Planter::DRIVE_SYSTEM_HYDRAULIC, false},
      {PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR, false}, {PlanterConfig_Planter::DRIVE_SYSTEM_KSORT, true},
      {PlanterConfig_Planter::DRIVE_SYSTEM_OTHER, false},  {PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drive);
    auto config = std::make_shared<PlanterConfig>();
    config->mutable_planter()->set_drive_system(c.drive);
    const std::shared_ptr<const PlanterConfig> held = config;
    const long references = held.use_count();
    EXPECT_EQ(is_two_tank_drive(ConfigRef(held, nullptr)), c.two_tanks);
    EXPECT_EQ(held.use_count(), references);
  }
}

TEST(TwoTankDriveTest, WithoutAPlanterSectionTheCurrentConfigurationDecides) {
  // No manager is registered: the current configuration holds the defaults.
  EXPECT_FALSE(is_two_tank_drive(ConfigRef(std::make_shared<const PlanterConfig>(), nullptr)));
}

}  // namespace
}  // namespace veltrin::config
