#include "config/test_stand/test_stand_speed_limit.h"

#include "config/test_stand/test_stand_settings.h"

float max_ground_speed_mph(int32_t cells_per_revolution, float nominal_spacing) {
  return static_cast<float>(cells_per_revolution * kMeterMaximumRpm / 60.0 * nominal_spacing * 3600.0 / 5280.0);
}

bool ground_speed_limited(float maximum) { return maximum > veltrin::config::kTestStandGroundSpeedRange.minimum; }

bool max_speed_notice_due(float target, float maximum, bool* notice_given) {
  if (!ground_speed_limited(maximum) || target < maximum) {
    *notice_given = false;
    return false;
  }
  if (target > veltrin::config::kTestStandGroundSpeedRange.maximum || *notice_given) return false;
  *notice_given = true;
  return true;
}
