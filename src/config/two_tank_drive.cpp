#include "config/two_tank_drive.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {

bool is_kprism_or_wprism_drive(const PlanterConfig& config) {
  const PlanterConfig_Planter::DriveSystem drive = config.planter().drive_system();
  return drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
}

bool is_two_tank_drive(ConfigRef config) {
  return is_kprism_or_wprism_drive(config.config().has_planter() ? config.config() : ConfigRef::current().config());
}

}  // namespace veltrin::config
