/*
 * Turns a fix into bars: an HDOP of 1 or better gives 12, and an HDOP of 2 gives 10.
 */
#include "comm/gps/signal_strength.h"

#include <algorithm>
#include <cmath>

uint32_t gps_signal_strength(uint32_t fix_quality, uint32_t satellite_count, double hdop, uint32_t gga_rate_hz) {
  if (fix_quality == 0 || fix_quality > 5) return 0;
  // The negated test also catches a NaN HDOP.
  if (!(hdop >= 0.0) || gga_rate_hz == 0) return std::min(satellite_count, kGpsMaxSignalBars);
  const double bars = std::trunc(14.0 - 2.0 * std::max(1.0, hdop) + 0.5);
  return static_cast<uint32_t>(std::clamp(bars, 0.0, static_cast<double>(kGpsMaxSignalBars)));
}
