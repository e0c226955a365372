// How often the map tile refreshes: 166 ms, slowed to 333 ms and 1 s while
// the display is loaded, with hysteresis between the steps.
#pragma once

#include <cstdint>

namespace veltrin::mapping {

inline constexpr int64_t kMapRedrawFastUs = 166'000;
inline constexpr int64_t kMapRedrawMediumUs = 333'000;
inline constexpr int64_t kMapRedrawSlowUs = 1'000'000;

// The period that follows period_us at the display load (the first load
// figure of the system statistics). A period other than the three steps
// is taken as the fast one.
int64_t next_map_redraw_period_us(int64_t period_us, double load);

}  // namespace veltrin::mapping
