#include "config/two_tank_drive.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {

bool is_two_tank_drive(ConfigRef config) {
  const PlanterConfig_Planter& planter =
      config.config().has_planter() ? config.config().planter() : ConfigRef::current().config().planter();
  const PlanterConfig_Planter::DriveSystem drive = planter.drive_system();
  return drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

}  // namespace veltrin::config
