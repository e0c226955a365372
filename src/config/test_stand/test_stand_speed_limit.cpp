#include "config/test_stand/test_stand_speed_limit.h"

namespace {

constexpr float kMaximumGroundSpeed = 12.0F;
// A maximum at or below the lowest target speed (a run without cells or
// spacing) limits nothing.
constexpr float kLowestGroundSpeed = 0.5F;

}  // namespace

float max_ground_speed_mph(int32_t cells_per_revolution, float nominal_spacing) {
  return static_cast<float>(cells_per_revolution * kMeterMaximumRpm / 60.0 * nominal_spacing * 3600.0 / 5280.0);
}

bool max_speed_notice_due(float target, float maximum, bool* notice_given) {
  if (!(maximum > kLowestGroundSpeed) || target < maximum) {
    *notice_given = false;
    return false;
  }
  if (target > kMaximumGroundSpeed || *notice_given) return false;
  *notice_given = true;
  return true;
}
