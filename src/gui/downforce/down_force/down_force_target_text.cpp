/*
 * Translates the down and lift targets between the stored psi and the number on the screen, which
 * may be psi, kPa, lbs or kg. Two inverse conversions carry the work: formatting uses one, and
 * stepping goes out through one and back through the other. Typed text is first judged against the
 * range in shown units and only then converted to psi. The functions keep no state, so a change of
 * units or limits in the configuration takes effect on the next call.
 */
#include "gui/downforce/down_force/down_force_target_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_conversion.h"
#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;

// Any units setting other than PSI is treated as force.
bool shown_as_pressure(const cfg::PlanterConfig& config) {
  return config.down_force().applied_force_units() == cfg::PlanterConfig_DownForce::APPLIED_FORCE_UNITS_PSI;
}

// Both factors are borrowed from the limit tables of other fields with the same units. They turn
// English into metric, so display code multiplies by them and entry code divides.
double pressure_factor() { return cfg::PlanterConfig_CTNimbrel_tank_pressure_target_limits().factor; }
double force_factor() { return cfg::PlanterConfig_CTNimbrel_control_max_force_limits().factor; }

cfg::ValueLimits<float> target_limits(const cfg::PlanterConfig& config, bool lift) {
  return cfg::limits_for_config(
      [lift](const cfg::CTPlanterConfig& root) {
        return lift ? cfg::PlanterConfig_CTDownForce_lift_pressure_target_limits(root)
                    : cfg::PlanterConfig_CTDownForce_down_pressure_target_limits(root);
      },
      config);
}

// Just forces are floored, and in lbs before the metric factor: a bound worth 312.6 lbs shows as
// 312, and in metric as 312 times the factor, which need not be whole.
double shown_bound(const cfg::PlanterConfig& config, bool metric, bool lift, float psi) {
  if (shown_as_pressure(config)) return metric ? psi * pressure_factor() : static_cast<double>(psi);
  const double lbs = std::floor(cfg::down_force_pressure_to_force(config, psi, lift));
  return metric ? lbs * force_factor() : lbs;
}

}  // namespace

// Only the first range of the limits is used.
std::pair<double, double> down_force_target_shown_range(const cfg::PlanterConfig& config, bool metric, bool lift) {
  const cfg::ValueLimits<float> limits = target_limits(config, lift);
  if (limits.ranges.empty()) return {0.0, 0.0};
  const auto [low, high] = limits.ranges.front();
  return {shown_bound(config, metric, lift, low), shown_bound(config, metric, lift, high)};
}

cfg::TypedValue<float> typed_down_force_target(const cfg::PlanterConfig& config, bool metric, bool lift,
                                               std::string_view text) {
  const cfg::ValueLimits<float> limits = target_limits(config, lift);
  // The range in the shown unit, whole numbers as the keypad shows them.
  cfg::ValueLimits<double> shown;
  shown.set_labels(limits.english_text.label.c_str(), limits.metric_text.label.c_str());
  const std::string& unit = metric ? limits.metric_text.units : limits.english_text.units;
  // The factor is 1 and both unit texts are the same because the bounds added below are already in
  // the shown unit; another factor would convert them twice.
  shown.set_units(1.0, unit.c_str(), unit.c_str());
  if (limits.ranges.empty()) {
    shown.accept_all();
  } else {
    const auto [low, high] = down_force_target_shown_range(config, metric, lift);
    shown.add_range(low, high);
  }
  const cfg::TypedValue<double> typed = cfg::typed_value(shown, text);
  // A refusal carries no usable pressure, so callers must check the verdict before they store the
  // value.
  if (!typed.verdict.ok) return {typed.verdict};
  float pressure = display_to_down_force_pressure(config, metric, lift, static_cast<float>(typed.stored));
  if (!limits.ranges.empty()) {
    const auto [low_psi, high_psi] = limits.ranges.front();
    const auto [low, high] = shown.ranges.front();
    // Flooring loses part of a bound, so converting it back would miss it. If the upper limit is
    // worth 312.6 lbs and 312 is typed, the exact limit in psi is stored, not the pressure for
    // 312.
    if (typed.stored == low) pressure = low_psi;
    if (typed.stored == high) pressure = high_psi;
    // Catches a conversion that lands just outside the limits. The min and max are needed because
    // std::clamp is undefined when its lower bound exceeds the upper.
    pressure = std::clamp(pressure, std::min(low_psi, high_psi), std::max(low_psi, high_psi));
  }
  return {typed.verdict, pressure};
}

// Pressure becomes force in lbs first, and only then kg; the reverse function undoes these steps
// in the opposite order.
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

// The metric factor is divided out first because the force conversion works in lbs.
float display_to_down_force_pressure(const cfg::PlanterConfig& config, bool metric, bool lift, float value) {
  if (shown_as_pressure(config)) return metric ? static_cast<float>(value / pressure_factor()) : value;
  const float force = metric ? static_cast<float>(value / force_factor()) : value;
  return cfg::down_force_force_to_pressure(config, force, lift);
}

// Adding the step in display units keeps it even on screen: at 200 lbs a step of 10 gives the
// pressure for 210 lbs. The result is not held to the target's limits here.
float stepped_down_force_pressure(const cfg::PlanterConfig& config, bool metric, bool lift, float pressure,
                                  float step) {
  return display_to_down_force_pressure(config, metric, lift,
                                        down_force_pressure_to_display(config, metric, lift, pressure) + step);
}

}  // namespace Gui
