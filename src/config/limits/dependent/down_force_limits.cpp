#include "config/limits/dependent/down_force_limits.h"

#include <algorithm>

#include "config/down_force/down_force_conversion.h"
#include "config/down_force/down_force_sensor_rule.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

constexpr double kDownForceLbToKg = 0.4536f;
constexpr double kDownForcePsiToKpa = 6.8947625f;

bool down_force_is_kalvorn(const CTPlanterConfig& root) {
  return root.down_force().down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
}

ValueLimits<float> down_force_margin_limits(const char* label, const CTPlanterConfig& root) {
  const bool kalvorn = down_force_is_kalvorn(root);
  ValueLimits<float> limits;
  limits.set_label(translate(label));
  limits.set_units(kDownForceLbToKg, translate("lb"), translate("kg"));
  if (kalvorn) {
    limits.add_range(-60.0f, 195.0f);
  } else {
    limits.add_range(0.0f, 160.0f);
  }
  return limits;
}

struct PressureTargetTexts {
  const char* pressure_label;
  const char* force_label;
};

// The bounds are pressures in psi; with force units the messages show them
// as forces through one ratio taken at the upper bound (at the lower bound
// when the upper is not above 0).
ValueLimits<float> down_force_pressure_target_limits(const CTPlanterConfig& root, bool lift,
                                                     const PressureTargetTexts& texts) {
  const bool kalvorn = down_force_is_kalvorn(root);
  const float low = kalvorn ? 0.0f : 10.0f;
  float high = kalvorn ? (lift ? 3100.0f : 2800.0f) : (lift ? 100.0f : 120.0f);
  if (kalvorn) {
    const float force_limit = lift ? root.kalvorn().applied_force_min() : root.kalvorn().applied_force_max();
    const float pressure = down_force_force_to_pressure(root, force_limit, lift);
    high = std::min(lift ? -pressure : pressure, high);
  }
  const bool force_form = root.down_force().applied_force_units() == PlanterConfig_DownForce::APPLIED_FORCE_UNITS_LBS;
  ValueLimits<float> limits;
  if (force_form) {
    float ratio = 1.0f;
    if (high > 0.0f) {
      ratio = down_force_pressure_to_force(root, high, lift) / high;
    } else if (low > 0.0f) {
      ratio = down_force_pressure_to_force(root, low, lift) / low;
    }
    limits.set_label(translate(texts.force_label));
    limits.set_units(kDownForceLbToKg, translate("lb"), translate("kg"));
    limits.set_scale(ratio);
  } else {
    limits.set_label(translate(texts.pressure_label));
    limits.set_units(kDownForcePsiToKpa, translate("psi"), translate("kPa"));
  }
  limits.add_range(low, high);
  return limits;
}

}  // namespace

ValueLimits<PlanterConfig_DownForce_SensorType> PlanterConfig_CTDownForce_sensor_type_limits(
    const CTPlanterConfig& root) {
  ValueLimits<PlanterConfig_DownForce_SensorType> limits;
  limits.set_label(translate("down force sensor type"));
  for (const auto sensor : allowed_down_force_sensor_types(root.planter().make())) limits.add_option(sensor);
  return limits;
}

ValueLimits<float> PlanterConfig_CTDownForce_margin_target_limits(const CTPlanterConfig& root) {
  return down_force_margin_limits("down force margin target", root);
}

ValueLimits<float> PlanterConfig_CTDownForce_custom_margin_target_limits(const CTPlanterConfig& root) {
  return down_force_margin_limits("down force custom margin target", root);
}

ValueLimits<float> PlanterConfig_CTDownForce_down_pressure_target_limits(const CTPlanterConfig& root) {
  return down_force_pressure_target_limits(root, false, {"down pressure target value", "down force target value"});
}

ValueLimits<float> PlanterConfig_CTDownForce_lift_pressure_target_limits(const CTPlanterConfig& root) {
  return down_force_pressure_target_limits(root, true, {"lift pressure target value", "lift force target value"});
}

}  // namespace veltrin::config
