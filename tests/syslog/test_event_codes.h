// Event codes that the system log tests post, with how their definitions
// treat them.
#pragma once

#include <cstdint>

inline constexpr int32_t kRowFailure = 5;     // lasting, row unit module
inline constexpr int32_t kDaisyGrounded = 6;  // instantaneous
