// The table form of a field's limits: one constant row holds the label, the
// units of both systems, decimals, scale, ranges, options and the accept-all
// mark; limits_from_row builds the record from it. The tables in tables/
// list their rows through the macros of limit_tables.h.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>

#include "config/ct/ct_field.h"
#include "config/limits/value_limits.h"
#include "i18n/language.h"

namespace veltrin::config {

struct LimitRange {
  double low;
  double high;
};

// A short constant list; more entries than it holds do not compile.
template <class E>
struct LimitList {
  static constexpr std::size_t kCapacity = 16;
  std::array<E, kCapacity> items{};
  std::size_t count = 0;

  constexpr LimitList() = default;
  constexpr LimitList(std::initializer_list<E> list) {
    for (const E& item : list) items[count++] = item;
  }
};

// Bounds and options are written as doubles and converted to the field's
// type when the limits are built (0.01 on a float field is the nearest float).
struct LimitRow {
  const char* label = "";
  const char* metric_label = nullptr;  // null: the label
  const char* units = "";
  const char* metric_units = nullptr;  // null: the English units
  double factor = 1.0;
  int32_t decimals = 0;
  std::optional<int32_t> metric_decimals{};  // empty: the English decimals
  double scale = 1.0;
  LimitList<LimitRange> ranges{};
  LimitList<double> options{};
  bool enum_options = false;
  bool accept_all = false;
};

namespace limit_row_detail {

inline std::string translated(const char* text) { return *text == '\0' ? std::string() : std::string(translate(text)); }

template <class T>
T converted(double value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(static_cast<int>(value));
  } else {
    return static_cast<T>(value);
  }
}

}  // namespace limit_row_detail

template <class T>
ValueLimits<T> limits_from_row(const LimitRow& row) {
  using limit_row_detail::translated;
  ValueLimits<T> limits;
  limits.english_text.label = translated(row.label);
  limits.metric_text.label = row.metric_label != nullptr ? translated(row.metric_label) : limits.english_text.label;
  limits.english_text.units = translated(row.units);
  limits.metric_text.units = row.metric_units != nullptr ? translated(row.metric_units) : limits.english_text.units;
  limits.factor = row.factor;
  limits.english_text.decimals = row.decimals;
  limits.metric_text.decimals = row.metric_decimals.value_or(row.decimals);
  limits.set_scale(row.scale);
  if constexpr (ValueLimits<T>::kComparable && !std::is_same_v<T, std::string>) {
    for (std::size_t i = 0; i < row.ranges.count; ++i) {
      const LimitRange& range = row.ranges.items[i];
      limits.add_range(limit_row_detail::converted<T>(range.low), limit_row_detail::converted<T>(range.high));
    }
    for (std::size_t i = 0; i < row.options.count; ++i)
      limits.add_option(limit_row_detail::converted<T>(row.options.items[i]));
  }
  if constexpr (std::is_enum_v<T>) {
    if (row.enum_options) limits.add_enum_options();
  }
  if (row.accept_all) limits.accept_all();
  return limits;
}

// How a table covers a field: a row of its own, a hand-written builder that
// reads other settings, or the accept-all limits.
enum class LimitEntryKind { kRow, kBuilt, kAcceptAll };

struct LimitTableEntry {
  const CTField* (*field)();
  LimitEntryKind kind;
};

template <class Descriptor>
const CTField* limit_entry_field() {
  return Descriptor::instance();
}

}  // namespace veltrin::config
