// The test stand's ground-speed limit: the speed at which the meter turns
// at its maximum rotational speed for the current record's cells and seed
// spacing, and the message refusing a target above it.
#pragma once

#include <string>

#include "packets/gui_live_records.h"

namespace Gui {

inline constexpr double kCxMaxMeterRpm = 100.0;

// cells x rpm / 60 x spacing (ft) x 3600 / 5280 miles per hour; 0 for a
// record without cells or spacing.
double calvex_ultra_speed_limit(const CalvexUltraTestRecord& record);
// True when the limit restricts the speed: above the lowest target speed.
bool calvex_ultra_speed_limited(double limit);
// "Error setting the target speed due to ... Please enter a value between
// 0.5 and <limit> mph." (km/h on a metric display).
std::string calvex_ultra_speed_limit_message(double limit);

}  // namespace Gui
