// Rows of key operations (PlanterKeyOps) for one scalar field of a
// sub-message. owner is a pair of overloads: owner(const PlanterConfig&)
// gives the sub-message (defaults when absent), owner(PlanterConfig&)
// creates it. Each macro expands to one braced row.
//  - FLOAT, DOUBLE, INT32, UINT32: the number read, or the current value
//    when the text holds none; "%f" or "%d"/"%u".
//  - YES_FLAG: true only for exactly "Yes". YES_NO: "Yes", "No", else the
//    current value. Both store in every case and write "Yes"/"No".
//  - ENUM: a whole-text match in names is stored (at most bound), anything
//    else changes and creates nothing; written as the name, "Unknown"
//    without one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "config/text/values/key_values.h"
#include "config/text/values/value_format.h"

#define ORV_KEY_NUMBER(key, owner, field, read, print)                                                       \
  {                                                                                                          \
    key, [](PlanterConfig& c, std::string_view t, int) { owner(c).set_##field(read(t, owner(c).field())); }, \
        [](const PlanterConfig& c, int) { return print(owner(c).field()); }                                  \
  }
#define ORV_KEY_FLOAT(key, owner, field) ORV_KEY_NUMBER(key, owner, field, float_or, fixed_text)
#define ORV_KEY_DOUBLE(key, owner, field) ORV_KEY_NUMBER(key, owner, field, double_or, fixed_text)
#define ORV_KEY_INT32(key, owner, field) ORV_KEY_NUMBER(key, owner, field, int32_or, std::to_string)
#define ORV_KEY_UINT32(key, owner, field) ORV_KEY_NUMBER(key, owner, field, uint32_or, std::to_string)

#define ORV_KEY_YES_FLAG(key, owner, field)                                                     \
  {                                                                                             \
    key, [](PlanterConfig& c, std::string_view t, int) { owner(c).set_##field(t == "Yes"); },   \
        [](const PlanterConfig& c, int) { return std::string(print_yes_no(owner(c).field())); } \
  }
#define ORV_KEY_YES_NO(key, owner, field)                                                       \
  {                                                                                             \
    key,                                                                                        \
        [](PlanterConfig& c, std::string_view t, int) {                                         \
          bool flag = owner(std::as_const(c)).field();                                          \
          read_yes_no(&flag, t);                                                                \
          owner(c).set_##field(flag);                                                           \
        },                                                                                      \
        [](const PlanterConfig& c, int) { return std::string(print_yes_no(owner(c).field())); } \
  }
#define ORV_KEY_ENUM_UPTO(key, owner, field, names, bound)                              \
  {                                                                                     \
    key,                                                                                \
        [](PlanterConfig& c, std::string_view t, int) {                                 \
          int32_t value = 0;                                                            \
          if (!(names).value_of(t, &value) || value > (bound)) return;                  \
          using Field = std::remove_cvref_t<decltype(owner(std::as_const(c)).field())>; \
          owner(c).set_##field(static_cast<Field>(value));                              \
        },                                                                              \
        [](const PlanterConfig& c, int) { return enum_text(names, owner(c).field()); }  \
  }
#define ORV_KEY_ENUM(key, owner, field, names) ORV_KEY_ENUM_UPTO(key, owner, field, names, INT32_MAX)
