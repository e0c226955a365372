/*
 * Converts between down-force pressure and force, with one template serving both the plain message
 * and its change-tracking root. Both directions choose in the same order: cylinder system, lift,
 * double airbags, then a three-part curve. They stay inverses only while their branches, factors
 * and break points are changed together.
 */
#include "config/down_force_conversion.h"

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

namespace {

// A float constant keeps the area products in 32 bits; a double would widen them and could shift
// the last digits.
constexpr float kDownForcePi = 3.14159f;

// Config is the message or its change-tracking root: both read alike.
template <class Config>
bool conversion_kalvorn_system(const Config& config) {
  return config.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

template <class Config>
bool conversion_double_airbags(const Config& config) {
  // Any count other than 2, including 0, takes the three-part curve.
  return config.nimbrel().down_airbag_count() == 2;
}

template <class Config>
float conversion_cylinder_area(const Config& config, bool lift) {
  const float head = config.kalvorn().cylinder_head_diameter();
  // Circle area from the diameter: a head of 2 gives 3.14159, and a rod of 1 takes off about 0.785
  // on the lift side, leaving about 2.356.
  float area = head * head * kDownForcePi * 0.25f;
  if (lift) {
    const float rod = config.kalvorn().cylinder_rod_diameter();
    area = area - rod * rod * kDownForcePi * 0.25f;
  }
  // The area is a divisor in the force-to-pressure direction, so diameters of 0, or a rod as wide
  // as the head, must not yield 0 or less.
  return area <= 0.0f ? 1.0f : area;
}

template <class Config>
float conversion_pressure_to_force(const Config& config, float pressure, bool lift) {
  if (conversion_kalvorn_system(config)) {
    const float advantage = config.kalvorn().cylinder_mech_advantage();
    return advantage * pressure * conversion_cylinder_area(config, lift);
  }
  // Tested before the airbag count, which therefore has no effect on lift.
  if (lift) return pressure * 1.6f;
  if (conversion_double_airbags(config)) return pressure * 4.4f;
  if (pressure <= 10.0f) return pressure * 2.1f;
  if (pressure >= 40.0f) return pressure * 3.3f;
  // Joins the outer parts without a jump: 10 gives 21 and 40 gives 132, a rise of 111 over 30. A
  // pressure of 25 gives 15 * 3.7 + 21 = 76.5.
  return (pressure - 10.0f) * 111.0f / 30.0f + 21.0f;
}

template <class Config>
float conversion_force_to_pressure(const Config& config, float force, bool lift) {
  if (conversion_kalvorn_system(config)) {
    const float advantage = config.kalvorn().cylinder_mech_advantage();
    return force / advantage / conversion_cylinder_area(config, lift);
  }
  if (lift) return force / 1.6f;
  if (conversion_double_airbags(config)) return force / 4.4f;
  // The limits 21 and 132 are the forces at pressures 10 and 40, so each force returns through the
  // part that produced it: 76.5 gives 55.5 * 30 / 111 + 10 = 25.
  if (force <= 21.0f) return force / 2.1f;
  if (force >= 132.0f) return force / 3.3f;
  return (force - 21.0f) * 30.0f / 111.0f + 10.0f;
}

}  // namespace

float kalvorn_cylinder_area(const PlanterConfig& config, bool lift) { return conversion_cylinder_area(config, lift); }
float kalvorn_cylinder_area(const CTPlanterConfig& root, bool lift) { return conversion_cylinder_area(root, lift); }

float down_force_pressure_to_force(const PlanterConfig& config, float pressure, bool lift) {
  return conversion_pressure_to_force(config, pressure, lift);
}
float down_force_pressure_to_force(const CTPlanterConfig& root, float pressure, bool lift) {
  return conversion_pressure_to_force(root, pressure, lift);
}

float down_force_force_to_pressure(const PlanterConfig& config, float force, bool lift) {
  return conversion_force_to_pressure(config, force, lift);
}
float down_force_force_to_pressure(const CTPlanterConfig& root, float force, bool lift) {
  return conversion_force_to_pressure(root, force, lift);
}

}  // namespace veltrin::config
