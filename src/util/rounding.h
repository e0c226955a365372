// Rounding of measured values into the whole numbers of recorded data:
// "rounded" adds 0.5 and cuts (negative values give 0), "half away from
// zero" adds or subtracts 0.5 by sign and cuts. Results are clamped to the
// target type; NaN gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline uint32_t round_to_u32(double value) {
  if (!(value > 0.0)) return 0;
  const double rounded = std::floor(value + 0.5);
  if (rounded >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(rounded);
}

inline int32_t round_half_away_i32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::trunc(value < 0.0 ? value - 0.5 : value + 0.5);
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

// Cuts the fractional part, clamped like the others.
inline int32_t cut_to_i32(double value) {
  if (std::isnan(value)) return 0;
  const double cut = std::trunc(value);
  if (cut >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (cut <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(cut);
}

// The same over the whole 64-bit range.
inline int64_t cut_to_i64(double value) {
  if (std::isnan(value)) return 0;
  const double cut = std::trunc(value);
  if (cut >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (cut <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(cut);
}

inline uint32_t cut_to_u32(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(value);
}
