// Signal strength in bars (0 to 12) that the GPS unit gives each fix, from
// its fix quality, satellite count, HDOP and measured GGA rate.
#pragma once

#include <cstdint>

inline constexpr uint32_t kGpsMaxSignalBars = 12;

// hdop below 0 means not known. Without a usable HDOP the satellite count
// stands in, limited to the bar scale like the HDOP figure.
uint32_t gps_signal_strength(uint32_t fix_quality, uint32_t satellite_count, double hdop, uint32_t gga_rate_hz);
