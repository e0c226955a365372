// The hex-shaft population error record (GUI_DATA_IN_HEX_SHAFT): per
// drive the average error between the seed interval its target needs and
// the one its rows report.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kHexShaftDrives = 3;
// hex_shaft_error_t::error_pct values that are no figure.
inline constexpr float kHexShaftNotAvailable = 1000.0f;
inline constexpr float kHexShaftTooFewSamples = -1000.0f;

struct hex_shaft_error_t {
  int32_t state;  // ButtonState: 0 unused, 1 normal, 4 failure
  std::array<float, kHexShaftDrives> error_pct;
  int32_t drive_count;
};
