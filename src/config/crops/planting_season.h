// The planting season a date belongs to.
#pragma once

#include <cstdint>

namespace veltrin::config {

// The season named by the date's calendar year, or the year before when
// the date's month (1 to 12) is earlier than start_month, the configured
// planting_season_start_month. With start month 1 every date belongs to
// the season of its own year.
int planting_season(int year, int month, uint32_t start_month);

}  // namespace veltrin::config
