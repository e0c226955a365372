/*
 * Readers that turn text into numbers through the C conversion functions; an unreadable tail is
 * ignored, and results too large for the narrower types are limited rather than wrapped.
 */
#include "mapping/terravo/vtlml/vtlml_numbers.h"

#include <glib.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace terravo::vtlml {

// g_strtod accepts the point in a comma locale too, so "1.5" gives 1.5.
double decimal_of(const std::string& text) { return g_strtod(text.c_str(), nullptr); }

float float_of(const std::string& text) {
  const double value = decimal_of(text);
  // Casting a finite double beyond float's range is undefined, so 1e39 becomes infinity here.
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(value);
}

int32_t integer_of(const std::string& text) {
  // long may be wider than 32 bits: "3000000000" then ends as 2147483647.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

uint32_t hex_of(const std::string& text) {
  const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
  return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(value);
}

}  // namespace terravo::vtlml
