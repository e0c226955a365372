#include "config/down_force_conversion.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {

namespace {

constexpr float kDownForcePi = 3.14159f;

bool kalvorn_system(const PlanterConfig& config) {
  return config.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

bool double_airbags(const PlanterConfig& config) { return config.nimbrel().down_airbag_count() == 2; }

}  // namespace

float kalvorn_cylinder_area(const PlanterConfig& config, bool lift) {
  const float head = config.kalvorn().cylinder_head_diameter();
  float area = head * head * kDownForcePi * 0.25f;
  if (lift) {
    const float rod = config.kalvorn().cylinder_rod_diameter();
    area = area - rod * rod * kDownForcePi * 0.25f;
  }
  return area <= 0.0f ? 1.0f : area;
}

float down_force_pressure_to_force(const PlanterConfig& config, float pressure, bool lift) {
  if (kalvorn_system(config)) {
    return config.kalvorn().cylinder_mech_advantage() * pressure * kalvorn_cylinder_area(config, lift);
  }
  if (lift) return pressure * 1.6f;
  if (double_airbags(config)) return pressure * 4.4f;
  if (pressure <= 10.0f) return pressure * 2.1f;
  if (pressure >= 40.0f) return pressure * 3.3f;
  return (pressure - 10.0f) * 111.0f / 30.0f + 21.0f;
}

float down_force_force_to_pressure(const PlanterConfig& config, float force, bool lift) {
  if (kalvorn_system(config)) {
    return force / config.kalvorn().cylinder_mech_advantage() / kalvorn_cylinder_area(config, lift);
  }
  if (lift) return force / 1.6f;
  if (double_airbags(config)) return force / 4.4f;
  if (force <= 21.0f) return force / 2.1f;
  if (force >= 132.0f) return force / 3.3f;
  return (force - 21.0f) * 30.0f / 111.0f + 10.0f;
}

}  // namespace veltrin::config
