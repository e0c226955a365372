// When a health check is due again: the label colour of a test by the age
// of its time stamp, shared by the health-checks hub and the system hubs.
#pragma once

#include <cstdint>

#include "util/rgb_color.h"

namespace Gui {

// The seconds after a test's time stamp from which its label is yellow.
inline constexpr int64_t kHealthCheckSeasonSeconds = 21'024'000;

// White below the season's age (or for a time stamp later than now), else
// yellow.
RgbColor health_check_label_colour(int64_t now_s, int64_t timestamp_s);

}  // namespace Gui
