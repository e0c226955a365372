// Down-force targets are stored as pressures (psi) but shown in the unit
// the planter's down-force settings and the display's units ask for: psi
// or kPa when the applied force is shown as pressure, lbs or kg when it is
// shown as force. Used by the down-force screens and the Kalvorn module
// driver; the caller passes the display's unit setting.
#pragma once

#include <string>

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_DownForce;
}  // namespace veltrin::config

// The stored pressure as display text: "%.0f" of the value in display
// units, followed with_unit by " kPa", " psi", " kg" or " lbs" (translated).
std::string format_down_force(const veltrin::config::PlanterConfig& config, float value_psi, bool lift,
                              bool with_unit, bool metric_units);

// A value in display units back to the stored pressure in psi.
float parse_down_force(const veltrin::config::PlanterConfig& config, bool lift, float displayed, bool metric_units);

// The module's code 0-7 of the configured control mode (and custom gain).
int kv_control_mode_code(const veltrin::config::PlanterConfig_DownForce& down_force);
