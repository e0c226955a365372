// A table of limit cases: each checks one value in one unit system against
// the sentence it gives (empty for a pass).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#include "config/limits/value_limits.h"

namespace veltrin::config {

struct FixedLimitCase {
  const char* what;
  std::function<ValidationResult()> check;
  int metric;
  std::string message;  // empty: the value passes
};

template <class T>
std::function<ValidationResult()> limit_check(ValueLimits<T> (*builder)(), T value) {
  return [builder, value] { return builder().validate(value); };
}

template <class E>
std::function<ValidationResult()> limit_check_number(ValueLimits<E> (*builder)(), int number) {
  return limit_check(builder, static_cast<E>(number));
}

inline void run_limit_cases(const FixedLimitCase* begin, const FixedLimitCase* end) {
  for (const FixedLimitCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    metric_units_shown.store(c->metric);
    const ValidationResult result = c->check();
    EXPECT_EQ(result.ok, c->message.empty());
    EXPECT_EQ(result.message, c->message);
  }
}

template <std::size_t N>
void run_limit_cases(const FixedLimitCase (&cases)[N]) {
  run_limit_cases(cases, cases + N);
}

}  // namespace veltrin::config
