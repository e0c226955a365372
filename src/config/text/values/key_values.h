// Reading a number of the configuration text over a field's current value:
// the value read, or the current one when the text holds no usable number.
// The callers set the field with the result, so its presence bit is set
// either way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/text/enum_names/enum_name_map.h"
#include "config/text/values/number_parse.h"
#include "config/text/values/string_parse.h"

namespace veltrin::config {

// The number parse reads, or current when it reads none.
template <typename Number>
Number parsed_or(Number (*parse)(std::string_view, bool*), std::string_view text, Number current) {
  bool ok = false;
  const Number value = parse(text, &ok);
  return ok ? value : current;
}

inline float float_or(std::string_view text, float current) { return parsed_or(parse_float, text, current); }
inline double double_or(std::string_view text, double current) { return parsed_or(parse_double, text, current); }
inline int32_t int32_or(std::string_view text, int32_t current) { return parsed_or(parse_int32, text, current); }
inline uint32_t uint32_or(std::string_view text, uint32_t current) { return parsed_or(parse_uint32, text, current); }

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
