/*
 * Turns stored down-force pressures into display text, turns displayed values back into psi, and
 * maps the configured control mode to the module's code. Both conversions first settle whether
 * targets show as pressure or as force. Pressure needs only the metric factor, while force goes
 * through the planter configuration's own conversion, which works in psi and lbs. Parsing undoes
 * the formatting steps in reverse order, so a change to one direction needs its counterpart in the
 * other.
 */
#include "comm/periph/down_force_text.h"

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/down_force/down_force_conversion.h"
#include "i18n/language.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

// Multiplied when showing and divided when parsing: 20 psi is 137.9 kPa and shows as 138.
constexpr float kKpaPerPsi = 6.8947625f;
constexpr float kKgPerLb = 0.4536f;

// Whether targets show as pressure; a configuration without a down-force
// section asks the current one.
bool shown_as_pressure(const PlanterConfig& config) {
  const auto pressure = [](const PlanterConfig_DownForce& section) {
    return section.applied_force_units() == PlanterConfig_DownForce::APPLIED_FORCE_UNITS_PSI;
  };
  if (config.has_down_force()) return pressure(config.down_force());
  const veltrin::config::ConfigRef current = veltrin::config::ConfigRef::current();
  return pressure(current.config().down_force());
}

}  // namespace

std::string format_down_force(const PlanterConfig& config, float value_psi, bool lift, bool with_unit,
                              bool metric_units) {
  float shown = value_psi;
  const char* unit = nullptr;
  if (shown_as_pressure(config)) {
    if (metric_units) shown = value_psi * kKpaPerPsi;
    unit = metric_units ? " kPa" : " psi";
  } else {
    shown = veltrin::config::down_force_pressure_to_force(config, value_psi, lift);
    if (metric_units) shown = shown * kKgPerLb;
    unit = metric_units ? " kg" : " lbs";
  }
  char digits[64];
  // Rounds to a whole number, so parsing the text again need not give the exact stored pressure.
  // Even the largest float takes 39 digits here, which fits the buffer.
  std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(shown));
  std::string text = digits;
  if (with_unit) text += translate(unit);
  return text;
}

float parse_down_force(const PlanterConfig& config, bool lift, float displayed, bool metric_units) {
  if (shown_as_pressure(config)) return metric_units ? displayed / kKpaPerPsi : displayed;
  // Back to lbs first, as the conversion to pressure expects: 100 kg becomes about 220.5 lbs.
  const float force_lbs = metric_units ? displayed / kKgPerLb : displayed;
  return veltrin::config::down_force_force_to_pressure(config, force_lbs, lift);
}

int kv_control_mode_code(const PlanterConfig_DownForce& down_force) {
  switch (down_force.control_mode()) {
    case PlanterConfig_DownForce::CONTROL_MODE_LIGHT:
      return 0;
    case PlanterConfig_DownForce::CONTROL_MODE_HEAVY:
      return 2;
    case PlanterConfig_DownForce::CONTROL_MODE_MANUAL:
      return 4;
    case PlanterConfig_DownForce::CONTROL_MODE_CUSTOM:
      switch (down_force.control_gain()) {
        case PlanterConfig_DownForce::CONTROL_GAIN_STABLE:
          return 5;
        case PlanterConfig_DownForce::CONTROL_GAIN_MODERATE:
          return 6;
        case PlanterConfig_DownForce::CONTROL_GAIN_AGGRESSIVE:
          return 7;
        // Custom mode with a gain other than the three above. The gain is looked at in custom mode
        // only.
        default:
          return 3;
      }
    default:
      return 1;
  }
}
