/*
 * Works out the ground speed at which the meter reaches its top rotational speed, tells whether
 * that restricts the target, and words the refusal.
 */
#include "gui/test_stand/calvex_ultra_speed_limit.h"

#include <cmath>

#include "config/test_stand/test_stand_settings.h"
#include "config/values/value_range_text.h"
#include "i18n/language.h"
#include "util/format_check.h"

namespace Gui {

double calvex_ultra_speed_limit(const CalvexUltraTestRecord& record) {
  const double cells = record.cells_per_revolution;
  const double spacing_ft = record.set_nominal_spacing_distance;
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!(cells > 0.0) || !(spacing_ft > 0.0) || !std::isfinite(spacing_ft)) return 0.0;
  // With 40 cells and 0.5 ft spacing: 40 x 100 / 60 x 0.5 = 33.3 ft/s, about 22.7 mph.
  return cells * kCxMaxMeterRpm / 60.0 * spacing_ft * 3600.0 / 5280.0;
}

// The 0 of an incomplete record lies below the minimum, so it means no limit.
bool calvex_ultra_speed_limited(double limit) {
  return limit > veltrin::config::kTestStandGroundSpeedRange.minimum;
}

std::string calvex_ultra_speed_limit_message(double limit) {
  const std::string name = format_with_number(
      TextSpec{0, "target speed due to a maximum rotational speed of %.0f RPM", nullptr}, kCxMaxMeterRpm);
  std::string message;
  value_range_error_text(&message, 1, veltrin::config::kTestStandGroundSpeedRange.minimum, name.c_str(), limit,
                         1.609344, "mph", "km/h");
  return message;
}

}  // namespace Gui
