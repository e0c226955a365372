#include "config/planter/lift_sensor.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {

bool lift_sensor_calibrated(const PlanterConfig& config) {
  const auto& lift = config.sensors().lift();
  return lift.lowered_percentage() != 0.0f || lift.lifted_percentage() != 0.0f || lift.planting_percentage() != 0.0f;
}

}  // namespace veltrin::config
