// The write of an enum field by an editing operation: a number the
// enumeration does not declare fails the change set with the field's own
// limits verdict and stores nothing; a declared one is written and the
// change set validated.
#pragma once

#include <utility>

#include "config/change_set/change_set.h"
#include "config/limits/value_limits.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {

template <class E, class Write>
ValidationResult write_declared_enum(const ChangeSet<CTPlanterConfig>& handle, const ValueLimits<E>& limits, E value,
                                     Write&& write) {
  ValidationResult verdict = limits.validate(value);
  if (!verdict.ok) return handle.fail_with(std::move(verdict));
  std::forward<Write>(write)(value);
  return handle.validate();
}

}  // namespace veltrin::config
