#include "config/limits/shown_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "util/format_check.h"

namespace veltrin::config {
namespace {

// What printf prints for a negative precision.
constexpr int32_t kDefaultDecimals = 6;

bool read_fixed_number(std::string_view text, double* number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *number, std::chars_format::fixed);
  return error == std::errc() && stop == end;
}

// The number as its text at the shown decimals reads.
double rounded_as_shown(double number, int32_t decimals) {
  double rounded = number;
  return read_fixed_number(fixed_number_text(number, decimals), &rounded) ? rounded : number;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ShownValue shown_value(const ValueLimitsBase& limits, double stored) {
  const ShownUnits units = limits.shown_units();
  const int32_t decimals = units.text->decimals;
  ShownValue shown;
  const double number = units.shown(stored);
  shown.text = fixed_number_text(number, decimals);
  if (!read_fixed_number(shown.text, &shown.number)) shown.number = number;
  shown.units = units.text->units;
  shown.decimals = decimals < 0 ? kDefaultDecimals : decimals;
  return shown;
}

bool read_typed_number(std::string_view text, double* number) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return read_fixed_number(text, number) && std::isfinite(*number);
}

namespace shown_value_detail {

bool shown_within(const ShownUnits& units, double typed, double low, double high) {
  if (!(low <= high)) return false;
  const int32_t decimals = units.text->decimals;
  const double shown_low = rounded_as_shown(units.shown(low), decimals);
  const double shown_high = rounded_as_shown(units.shown(high), decimals);
  const double shown = rounded_as_shown(typed, decimals);
  return std::min(shown_low, shown_high) <= shown && shown <= std::max(shown_low, shown_high);
}

double stored_within(const ShownUnits& units, double typed, double low, double high) {
  const int32_t decimals = units.text->decimals;
  const double shown = rounded_as_shown(typed, decimals);
  if (shown == rounded_as_shown(units.shown(low), decimals)) return low;
  if (shown == rounded_as_shown(units.shown(high), decimals)) return high;
  return std::clamp(units.stored(typed), low, high);
}

}  // namespace shown_value_detail

}  // namespace veltrin::config
