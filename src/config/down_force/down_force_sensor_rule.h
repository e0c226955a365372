// The planter make decides which down-force load sensors may be fitted.
#pragma once

#include <span>

#include "PlanterConfig.pb.h"

namespace veltrin::config {

class ConfigRef;
class CTPlanterConfig;

// The load sensor types allowed on a planter of make, first the one a
// missing or disallowed sensor type becomes.
std::span<const PlanterConfig_DownForce::SensorType> allowed_down_force_sensor_types(
    PlanterConfig_Planter::PlanterMake make);

// A missing sensor type, or one the make does not allow, becomes the make's
// first allowed type, and the load-row gains follow it
// (change/load_gain_rules.h); the tree form writes into its overlay.
void normalise_down_force_sensor_type(PlanterConfig& config);
void normalise_down_force_sensor_type(CTPlanterConfig& config);

// Pounds per count of the load sensors of the configured sensor type.
float load_gain_for_sensor_type(const PlanterConfig& config);
float load_gain_for_sensor_type(const CTPlanterConfig& config);
float load_gain_for_sensor_type(const ConfigRef& config);

}  // namespace veltrin::config
