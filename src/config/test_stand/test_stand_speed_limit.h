// The test stand's ground speed limit: the speed at which its meter turns
// at its maximum rotational speed, and when to tell that the speed is held
// there. Pure functions of the run's figures.
#pragma once

#include <cstdint>

inline constexpr double kMeterMaximumRpm = 100;

// The ground speed at kMeterMaximumRpm meter revolutions per minute, mph.
float max_ground_speed_mph(int32_t cells_per_revolution, float nominal_spacing);
// Whether the notice of a ground speed held at the meter's maximum speed
// is due: once when the target reaches the maximum (at a target of at most
// 12 mph); *notice_given notes it and clears below the maximum. A maximum
// of 0.5 mph or less, or not a number, limits nothing.
bool max_speed_notice_due(float target, float maximum, bool* notice_given);
