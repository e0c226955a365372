// The down-force pressure targets as the screens show and take them: in
// psi (kPa) while the configuration shows applied force as pressure, else
// as the force the pressure gives (lbs, or kg in metric units).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "config/limits/shown_value.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// "%.0f" of the target in display units, with " psi", " kPa", " lbs" or
// " kg" when with_unit.
std::string format_down_force_target(const veltrin::config::PlanterConfig& config, bool metric, float pressure,
                                     bool lift, bool with_unit);
// A value in display units as the pressure (psi) it stands for.
float display_to_down_force_pressure(const veltrin::config::PlanterConfig& config, bool metric, bool lift, float value);
// The pressure as the number the display shows (no rounding).
float down_force_pressure_to_display(const veltrin::config::PlanterConfig& config, bool metric, bool lift,
                                     float pressure);
// The target's range as the display shows it (forces rounded down); 0..0
// for a field without a range.
std::pair<double, double> down_force_target_shown_range(const veltrin::config::PlanterConfig& config, bool metric,
                                                        bool lift);
// Typed text in display units as the target pressure (psi) to store: read
// as every keypad reads it, judged on the whole shown number against the
// range as shown (a bound typed as shown stores the bound itself), refused
// naming that range in the display unit.
veltrin::config::TypedValue<float> typed_down_force_target(const veltrin::config::PlanterConfig& config, bool metric,
                                                           bool lift, std::string_view text);
// The pressure whose shown value is the shown value of pressure plus
// step (display units), so a step up and back down returns to it.
float stepped_down_force_pressure(const veltrin::config::PlanterConfig& config, bool metric, bool lift, float pressure,
                                  float step);

}  // namespace Gui
