// Reading a number of the configuration text over a field's current value:
// the value read, or the current one when the text holds no usable number.
// The callers set the field with the result, so its presence bit is set
// either way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/text/enum_name_map.h"
#include "config/text/number_parse.h"
#include "config/text/string_parse.h"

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

// clean_value_text cut to max_size bytes.
inline std::string cleaned_text(std::string_view text, std::size_t max_size = 255) {
  std::string cleaned;
  parse_string(&cleaned, text, max_size);
  return cleaned;
}

// The entry of the map whose name is the whole text; false leaves *value.
template <typename Enum>
bool enum_value(const EnumNameMap& names, std::string_view text, Enum* value) {
  return names.value_of(text, value);
}

}  // namespace veltrin::config
