// The planter height (lift) sensor settings of the planter configuration.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// Whether the lift sensor is calibrated: any of its lowered, lifted or
// planting percentages is non-zero.
bool lift_sensor_calibrated(const PlanterConfig& config);

}  // namespace veltrin::config
