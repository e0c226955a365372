// Row down force is set as a pressure (air springs or hydraulic cylinders)
// but shown and limited as a force. These conversions turn one into the
// other for the down-force system the configuration describes, in 32-bit
// float arithmetic; lift selects the lift side (the cylinder's rod side).
// The forms over the change-tracking root read through it, so every setting
// they read is reported to its accessor callbacks.
#pragma once

namespace veltrin::config {

class ConfigRef;
class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

// The Kalvorn cylinder's effective area in square inches: the head area,
// less the rod area when lift; 1 when that is not above 0.
float kalvorn_cylinder_area(const ConfigRef& config, bool lift);
float kalvorn_cylinder_area(const PlanterConfig& config, bool lift);
float kalvorn_cylinder_area(const CTPlanterConfig& root, bool lift);

// Pressure in psi to force in lbs.
float down_force_pressure_to_force(const ConfigRef& config, float pressure, bool lift);
float down_force_pressure_to_force(const PlanterConfig& config, float pressure, bool lift);
float down_force_pressure_to_force(const CTPlanterConfig& root, float pressure, bool lift);
// Force in lbs to pressure in psi, the inverse.
float down_force_force_to_pressure(const ConfigRef& config, float force, bool lift);
float down_force_force_to_pressure(const PlanterConfig& config, float force, bool lift);
float down_force_force_to_pressure(const CTPlanterConfig& root, float force, bool lift);
float down_force_force_to_pressure(ChangeSet<CTPlanterConfig> handle, float force, bool lift);

}  // namespace veltrin::config
