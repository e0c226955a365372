// Value forms of the result tables: how one value of a record is printed,
// print(value) -> text, and read, parse(text, value&), which leaves the value
// unchanged when the text is not usable unless the form says otherwise.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "dataproc/health_checks/lintrel/lintrel_result_text.h"

namespace result_value_forms {

struct Flag {
  template <typename T>
  static std::string print(T value) {
    return lintrel_flag_text(value != 0);
  }
  template <typename T>
  static void parse(std::string_view text, T& value) {
    value = static_cast<T>(lintrel_flag_value(text));
  }
};

template <int64_t Min, int64_t Max>
struct Int {
  template <typename T>
  static std::string print(T value) {
    return lintrel_int_text(value);
  }
  template <typename T>
  static void parse(std::string_view text, T& value) {
    static_assert(Min >= std::numeric_limits<T>::min() && Max <= std::numeric_limits<T>::max());
    int64_t number = 0;
    if (lintrel_int_value(text, Min, Max, &number)) value = static_cast<T>(number);
  }
};

using AnyInt32 = Int<std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()>;

struct Float {
  static std::string print(float value) { return lintrel_float_text(value); }
  static void parse(std::string_view text, float& value) { lintrel_float_value(text, &value); }
};

// Read with a plain C-locale conversion: unreadable text gives 0.
struct PlainFloat {
  static std::string print(float value) { return lintrel_float_text(value); }
  static void parse(std::string_view text, float& value) { value = lintrel_plain_float_value(text); }
};

struct Date {
  static std::string print(int32_t seconds) { return lintrel_date_text(seconds); }
  static void parse(std::string_view text, int32_t& seconds) { seconds = lintrel_date_value(text); }
};

template <const veltrin::config::EnumNameMap& Names>
struct Enum {
  static std::string print(uint8_t value) { return lintrel_enum_text(Names, value); }
  static void parse(std::string_view text, uint8_t& value) { lintrel_enum_value(Names, text, &value); }
};

}  // namespace result_value_forms
