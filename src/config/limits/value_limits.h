// The limits of one configuration value: how it is named and shown in the
// English (stored) and the metric unit system, the ranges and options it may
// take, an optional validator and the accept-all mark, and the check of a
// value against them with the sentence the operator reads when it fails.
// A builder fills a fresh record through the chained setters for every
// check; nothing caches one.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_enum_reflection.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/change_set/validation_result.h"

namespace veltrin::config {

// 1 while the display shows metric units, 0 while it shows English units.
// Written by the display-units setting, read by validating threads; relaxed
// loads and stores suffice for one independent word.
extern std::atomic<int> metric_units_shown;

// Makes the limits show English (0) or metric (1) units; any other value
// changes nothing.
void set_unit_system(int system);

// The texts and decimals of one unit system.
struct ValueLimitsText {
  std::string label;
  std::string units;  // empty: no unit is shown
  int32_t decimals = 0;
};

// One unit system of a record as read at one moment: its texts, and the
// conversion between a stored value and the number that system shows.
struct ShownUnits {
  const ValueLimitsText* text;
  double scale;
  double factor;  // 1 in English units

  // Times the scale, then times the factor.
  double shown(double stored) const { return stored * scale * factor; }
  double stored(double shown) const { return shown / factor / scale; }
};

class ValueLimitsBase {
 public:
  ValueLimitsBase() = default;
  ValueLimitsBase(const ValueLimitsBase&) = default;
  ValueLimitsBase(ValueLimitsBase&&) = default;
  ValueLimitsBase& operator=(const ValueLimitsBase&) = default;
  ValueLimitsBase& operator=(ValueLimitsBase&&) = default;
  virtual ~ValueLimitsBase() = default;

  // The label of the active unit system; the translated "value" when empty.
  std::string get_display_name() const;
  // The active unit system, read once.
  ShownUnits shown_units() const;
  // "The <name> must be a number.": for typed text that is no number.
  std::string not_a_number_text() const;

  ValueLimitsText english_text;
  ValueLimitsText metric_text;
  double factor = 1.0;  // stored value (after scale) to metric display value
  double scale = 1.0;   // stored value to displayed value, both systems
  bool accepts_all = false;

  // The sentences of the failure describers and of validate.
  // "The <name> must be between <low> and <high>[ <units>]." with the bounds
  // (already converted to double) shown in the active unit system.
  std::string one_range_text(double low, double high) const;
  std::string required_range_text() const;
  std::string options_text() const;
  std::string invalid_text() const;
};

// Values with an order and equality have ranges and options; the
// change-tracking message types have neither.
template <class T>
inline constexpr bool kValueLimitsComparable =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <class T>
class ValueLimits;

template <class T, bool Comparable>
struct ValueLimitsRanges {
  bool in_range(const T&) const { return false; }
  // Without ranges there is no sentence: false, text untouched.
  bool range_failure_text(std::string&) const { return false; }
};

template <class T>
struct ValueLimitsRanges<T, true> {
  // Inclusive (low, high) pairs in stored units, in the order added. A NaN
  // value or bound matches nothing; strings compare bytewise unsigned.
  bool in_range(const T& value) const {
    for (const auto& [low, high] : ranges) {
      if (low <= value && value <= high) return true;
    }
    return false;
  }
  // The range sentence of the record these ranges belong to; false, text
  // untouched, without ranges.
  bool range_failure_text(std::string& text) const;

  std::vector<std::pair<T, T>> ranges;
};

template <class T, bool Comparable>
struct ValueLimitsOptions {
  bool is_option(const T&) const { return false; }
  bool option_failure_text(std::string&) const { return false; }
};

template <class T>
struct ValueLimitsOptions<T, true> {
  bool is_option(const T& value) const {
    for (const auto& option : options) {
      if (option == value) return true;
    }
    return false;
  }
  // The option sentence of the record these options belong to; false, text
  // untouched, without options.
  bool option_failure_text(std::string& text) const;

  std::vector<T> options;  // in the order added; duplicates kept
};

template <class T>
class ValueLimits : public ValueLimitsBase,
                    public ValueLimitsRanges<T, kValueLimitsComparable<T>>,
                    public ValueLimitsOptions<T, kValueLimitsComparable<T>> {
 public:
  static constexpr bool kComparable = kValueLimitsComparable<T>;
  using Ranges = ValueLimitsRanges<T, kComparable>;
  using Options = ValueLimitsOptions<T, kComparable>;
  using Validator = std::function<ValidationResult(const T&)>;

  // The setters store what they are given: no check, no translation.
  ValueLimits& set_label(const char* text) {
    english_text.label = text;
    metric_text.label = text;
    return *this;
  }
  ValueLimits& set_labels(const char* english, const char* metric) {
    english_text.label = english;
    metric_text.label = metric;
    return *this;
  }
  ValueLimits& set_units(double metric_factor, const char* english, const char* metric) {
    factor = metric_factor;
    english_text.units = english;
    metric_text.units = metric;
    return *this;
  }
  ValueLimits& set_decimals(int32_t decimals) {
    english_text.decimals = decimals;
    metric_text.decimals = decimals;
    return *this;
  }
  ValueLimits& set_scale(double display_scale) {
    scale = display_scale;
    return *this;
  }
  ValueLimits& set_validator(Validator check) {
    validator = std::move(check);
    return *this;
  }
  ValueLimits& accept_all() {
    accepts_all = true;
    return *this;
  }
  ValueLimits& add_range(const T& low, const T& high) requires kComparable {
    this->ranges.emplace_back(low, high);
    return *this;
  }
  ValueLimits& add_option(T value) requires kComparable {
    this->options.push_back(std::move(value));
    return *this;
  }
  // Appends every value of the enumeration in declaration order.
  ValueLimits& add_enum_options() requires std::is_enum_v<T> {
    const google::protobuf::EnumDescriptor* descriptor = google::protobuf::GetEnumDescriptor<T>();
    for (int i = 0; i < descriptor->value_count(); ++i)
      this->options.push_back(static_cast<T>(descriptor->value(i)->number()));
    return *this;
  }

  // The validator first (its failure as it stands), then the accept-all
  // mark, then the ranges and options; a pass is {true, ""}.
  ValidationResult validate(const T& value) const {
    if (validator) {
      ValidationResult checked = validator(value);
      if (!checked.ok) return checked;
    }
    if (accepts_all) return {};
    if (this->in_range(value) || this->is_option(value)) return {};
    return ValidationResult::failure(failure_text());
  }

  // The sentence for a value the ranges and options refuse: the ranges',
  // else the options', else "The <name> is invalid.".
  std::string failure_text() const {
    std::string text;
    if (!this->range_failure_text(text) && !this->option_failure_text(text)) text = invalid_text();
    return text;
  }

  // The smallest low bound of the ranges; without ranges the first option.
  // False, *out untouched, when there are neither.
  bool lowest_allowed(T* out) const requires kComparable {
    if (!this->ranges.empty()) {
      *out = this->ranges.front().first;
      for (const auto& range : this->ranges) {
        if (range.first < *out) *out = range.first;
      }
      return true;
    }
    if (this->options.empty()) return false;
    *out = this->options.front();
    return true;
  }
  // The largest high bound of the ranges; without ranges the last option.
  bool highest_allowed(T* out) const requires kComparable {
    if (!this->ranges.empty()) {
      *out = this->ranges.front().second;
      for (const auto& range : this->ranges) {
        if (*out < range.second) *out = range.second;
      }
      return true;
    }
    if (this->options.empty()) return false;
    *out = this->options.back();
    return true;
  }

  Validator validator;
};

template <class T>
bool ValueLimitsRanges<T, true>::range_failure_text(std::string& text) const {
  if (ranges.empty()) return false;
  const ValueLimitsBase& record = static_cast<const ValueLimits<T>&>(*this);
  if constexpr (std::is_same_v<T, std::string>) {
    text = record.required_range_text();
  } else if (ranges.size() == 1) {
    text = record.one_range_text(static_cast<double>(ranges.front().first), static_cast<double>(ranges.front().second));
  } else {
    text = record.required_range_text();
  }
  return true;
}

template <class T>
bool ValueLimitsOptions<T, true>::option_failure_text(std::string& text) const {
  if (options.empty()) return false;
  text = static_cast<const ValueLimits<T>&>(*this).options_text();
  return true;
}

}  // namespace veltrin::config
