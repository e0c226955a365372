// A configuration value as a keypad shows it and reads it back, by the
// field's limits. Shown: the stored value in the active unit system (times
// the scale, and the metric factor in metric units), printed with that
// system's decimals exactly as the limits' sentences print their bounds.
// Typed: the text read back into a stored value; the ranges are judged on
// the typed number rounded to the shown decimals against the bounds as
// shown, so a bound typed as it is shown is taken (and stored as the bound
// itself), and a refused text gets the sentence the limits' check gives.
// Any thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/change_set/validation_result.h"
#include "config/limits/value_limits.h"

namespace veltrin::config {

struct ShownValue {
  double number = 0.0;   // what the text reads
  std::string text;      // "6553.40": "C" numeric, no unit
  std::string units;     // empty: no unit is shown
  int32_t decimals = 0;  // digits after the point in the text
};

// A stored value that is not finite shows as printf prints it.
ShownValue shown_value(const ValueLimitsBase& limits, double stored);

// The kinds a keypad edits: integers and floating-point values.
template <class T>
concept KeypadNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <KeypadNumber T>
struct TypedValue {
  ValidationResult verdict;  // ok, or the sentence that refuses the text
  T stored{};                // the value to store; 0 when refused
};

// The whole text, blanks around it aside, is a decimal number ("-" first
// allowed, no exponent, no hex) and finite: how typed_value reads text,
// also for entries that hold no configuration value.
bool read_typed_number(std::string_view text, double* number);

namespace shown_value_detail {

// The typed number rounded to the shown decimals lies within low..high as
// shown; never for an empty range or a NaN bound.
bool shown_within(const ShownUnits& units, double typed, double low, double high);

// The stored value of a typed number shown_within low..high: the bound it
// shows as, else the number in stored units held within the bounds.
double stored_within(const ShownUnits& units, double typed, double low, double high);

// The stored number as T, integers rounded half away from zero; false when
// T cannot hold it.
template <class T>
bool held_as(double stored, T* value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!(std::fabs(stored) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
    *value = static_cast<T>(stored);
  } else {
    const double rounded = std::round(stored);
    const double above_highest = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) && rounded < above_highest)) return false;
    *value = static_cast<T>(rounded);
  }
  return true;
}

}  // namespace shown_value_detail

// The limits as the English unit system shows them in either system: for a
// keypad that shows and takes the stored unit whatever the display shows.
template <class T>
ValueLimits<T> in_stored_units(ValueLimits<T> limits) {
  limits.metric_text = limits.english_text;
  limits.factor = 1.0;
  return limits;
}

// Text that is no number gets limits.not_a_number_text(); a number outside
// every range as shown, or one T cannot hold, the sentence the check gives
// an out-of-range value; a number within a range becomes the stored value
// (stored_within), and the check (validator and options) then judges it.
// Accept-all limits judge no range.
template <KeypadNumber T>
TypedValue<T> typed_value(const ValueLimits<T>& limits, std::string_view text) {
  namespace detail = shown_value_detail;
  const ShownUnits units = limits.shown_units();
  double typed = 0.0;
  if (!read_typed_number(text, &typed)) return {ValidationResult::failure(limits.not_a_number_text())};
  double stored = units.stored(typed);
  if (!limits.accepts_all && !limits.ranges.empty()) {
    const auto range = std::find_if(limits.ranges.begin(), limits.ranges.end(), [&](const auto& bounds) {
      return detail::shown_within(units, typed, static_cast<double>(bounds.first), static_cast<double>(bounds.second));
    });
    if (range == limits.ranges.end()) return {ValidationResult::failure(limits.failure_text())};
    stored = detail::stored_within(units, typed, static_cast<double>(range->first), static_cast<double>(range->second));
  }
  T value{};
  if (!detail::held_as(stored, &value)) return {ValidationResult::failure(limits.failure_text())};
  ValidationResult verdict = limits.validate(value);
  if (!verdict.ok) return {std::move(verdict)};
  return {std::move(verdict), value};
}

}  // namespace veltrin::config
