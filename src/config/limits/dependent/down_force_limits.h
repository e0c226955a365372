// The down-force fields whose limits follow other settings: the load sensor
// types of the planter make, the margin targets of the down-force system,
// and the down and lift pressure targets, bounded by the system and the
// Kalvorn force limits and shown as pressures or as forces by the applied
// force units. Each reads through the root, which reports every read.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ValueLimits<PlanterConfig_DownForce_SensorType> PlanterConfig_CTDownForce_sensor_type_limits(
    const CTPlanterConfig& root);
ValueLimits<float> PlanterConfig_CTDownForce_margin_target_limits(const CTPlanterConfig& root);
ValueLimits<float> PlanterConfig_CTDownForce_custom_margin_target_limits(const CTPlanterConfig& root);
ValueLimits<float> PlanterConfig_CTDownForce_down_pressure_target_limits(const CTPlanterConfig& root);
ValueLimits<float> PlanterConfig_CTDownForce_lift_pressure_target_limits(const CTPlanterConfig& root);

}  // namespace veltrin::config
