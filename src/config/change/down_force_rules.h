// The down-force conversions over any reading form, in 32-bit float
// arithmetic in the order written: pressure (psi) to force (lbs) and back for
// the down-force system the configuration describes; lift selects the lift
// side (the Kalvorn cylinder's rod side).
#pragma once

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"

namespace veltrin::config::change {

inline constexpr float kDownForcePi = 3.14159f;

template <ConfigReadForm Form>
bool conversion_kalvorn_system(const Form& form) {
  return form.read().down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

template <ConfigReadForm Form>
bool conversion_double_airbags(const Form& form) {
  return form.read().nimbrel().down_airbag_count() == 2;
}

template <ConfigReadForm Form>
float kalvorn_cylinder_area(const Form& form, bool lift) {
  const float head = form.read().kalvorn().cylinder_head_diameter();
  float area = head * head * kDownForcePi * 0.25f;
  if (lift) {
    const float rod = form.read().kalvorn().cylinder_rod_diameter();
    area = area - rod * rod * kDownForcePi * 0.25f;
  }
  return area <= 0.0f ? 1.0f : area;
}

template <ConfigReadForm Form>
float down_force_pressure_to_force(const Form& form, float pressure, bool lift) {
  if (conversion_kalvorn_system(form)) {
    const float advantage = form.read().kalvorn().cylinder_mech_advantage();
    return advantage * pressure * kalvorn_cylinder_area(form, lift);
  }
  if (lift) return pressure * 1.6f;
  if (conversion_double_airbags(form)) return pressure * 4.4f;
  if (pressure <= 10.0f) return pressure * 2.1f;
  if (pressure >= 40.0f) return pressure * 3.3f;
  return (pressure - 10.0f) * 111.0f / 30.0f + 21.0f;
}

template <ConfigReadForm Form>
float down_force_force_to_pressure(const Form& form, float force, bool lift) {
  if (conversion_kalvorn_system(form)) {
    const float advantage = form.read().kalvorn().cylinder_mech_advantage();
    return force / advantage / kalvorn_cylinder_area(form, lift);
  }
  if (lift) return force / 1.6f;
  if (conversion_double_airbags(form)) return force / 4.4f;
  if (force <= 21.0f) return force / 2.1f;
  if (force >= 132.0f) return force / 3.3f;
  return (force - 21.0f) * 30.0f / 111.0f + 10.0f;
}

}  // namespace veltrin::config::change
