#include "gui/downforce/down_force/down_force_target_text.h"

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "config/limits/limit_tables.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;

bool shown_as_pressure(const cfg::PlanterConfig& config) {
  return config.down_force().applied_force_units() == cfg::PlanterConfig_DownForce::APPLIED_FORCE_UNITS_PSI;
}

double pressure_factor() { return cfg::PlanterConfig_CTNimbrel_tank_pressure_target_limits().factor; }
double force_factor() { return cfg::PlanterConfig_CTNimbrel_control_max_force_limits().factor; }

}  // namespace

float down_force_pressure_to_display(const cfg::PlanterConfig& config, bool metric, bool lift, float pressure) {
  if (shown_as_pressure(config)) return metric ? static_cast<float>(pressure * pressure_factor()) : pressure;
  const float force = cfg::down_force_pressure_to_force(config, pressure, lift);
  return metric ? static_cast<float>(force * force_factor()) : force;
}

std::string format_down_force_target(const cfg::PlanterConfig& config, bool metric, float pressure, bool lift,
                                     bool with_unit) {
  const char* unit = "";
  if (with_unit) {
    if (shown_as_pressure(config))
      unit = metric ? " kPa" : " psi";
    else
      unit = metric ? " kg" : " lbs";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.0f%s",
                static_cast<double>(down_force_pressure_to_display(config, metric, lift, pressure)), unit);
  return text;
}

float display_to_down_force_pressure(const cfg::PlanterConfig& config, bool metric, bool lift, float value) {
  if (shown_as_pressure(config)) return metric ? static_cast<float>(value / pressure_factor()) : value;
  const float force = metric ? static_cast<float>(value / force_factor()) : value;
  return cfg::down_force_force_to_pressure(config, force, lift);
}

float stepped_down_force_pressure(const cfg::PlanterConfig& config, bool metric, bool lift, float pressure,
                                  float step) {
  return display_to_down_force_pressure(config, metric, lift,
                                        down_force_pressure_to_display(config, metric, lift, pressure) + step);
}

}  // namespace Gui
