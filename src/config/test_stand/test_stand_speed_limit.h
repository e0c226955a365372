// The test stand's ground speed limit: the speed at which its meter turns
// at its maximum rotational speed, and when to tell that the speed is held
// there. Pure functions of the run's figures.
#pragma once

#include <cstdint>

inline constexpr double kMeterMaximumRpm = 100;

// The ground speed at kMeterMaximumRpm meter revolutions per minute, mph,
// from the spacing in feet.
float max_ground_speed_mph(int32_t cells_per_revolution, float nominal_spacing);
// Whether a maximum limits the target speed: one above the lowest target
// (0.5 mph); not a number limits nothing.
bool ground_speed_limited(float maximum);
// Whether the notice of a ground speed held at the meter's maximum speed
// is due: once when the target reaches a limiting maximum (at a target of
// at most 12 mph); *notice_given notes it and clears below the maximum.
bool max_speed_notice_due(float target, float maximum, bool* notice_given);
