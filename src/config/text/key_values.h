// Reading a number of the configuration text over a field's current value:
// the value read, or the current one when the text holds no usable number.
// The callers set the field with the result, so its presence bit is set
// either way.
#pragma once

#include <cstdint>
#include <string_view>

#include "config/text/number_parse.h"

namespace veltrin::config {

inline float float_or(std::string_view text, float current) {
  bool ok = false;
  const float value = parse_float(text, &ok);
  return ok ? value : current;
}

inline double double_or(std::string_view text, double current) {
  bool ok = false;
  const double value = parse_double(text, &ok);
  return ok ? value : current;
}

inline int32_t int32_or(std::string_view text, int32_t current) {
  bool ok = false;
  const int32_t value = parse_int32(text, &ok);
  return ok ? value : current;
}

inline uint32_t uint32_or(std::string_view text, uint32_t current) {
  bool ok = false;
  const uint32_t value = parse_uint32(text, &ok);
  return ok ? value : current;
}

}  // namespace veltrin::config
