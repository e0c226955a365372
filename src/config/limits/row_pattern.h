// Which standard row set (all, odd, even, left half, right half, none) the
// rows of a per-row list that hold a value form, and the validator that ties
// a row option to such a list.
#pragma once

#include <array>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/ct/ct_repeated_field.h"
#include "config/limits/value_limits.h"

namespace veltrin::config {

// Flags indexed by the row option's number: ACTIVE_ROWS_ALL (0) to
// ACTIVE_ROWS_NONE (5). Several can be true together.
struct RowPattern {
  std::array<bool, 6> flags{true, true, true, true, true, true};

  // False only for a standard row option (0 to 5) whose flag is clear.
  bool allows(PlanterConfig_ActiveRows option) const;
};

// Rows 1 to row_count read elements 0 to row_count - 1 of the list as the
// wrapper presents it (read directly, nothing reported); a row past the end
// of the list holds false (0). The left half is rows 1 to (row_count + 1) / 2.
// Row count 0 sets all six flags. The loop stops at the list's end; the
// missing rows are accounted for at once.
RowPattern row_pattern(uint32_t row_count, const CTRepeatedField<bool>& rows, bool selected);
// A bool list against a number: a row's bool read as 0 or 1.
RowPattern row_pattern(uint32_t row_count, const CTRepeatedField<bool>& rows, int32_t selected);
RowPattern row_pattern(uint32_t row_count, const CTRepeatedField<uint32_t>& rows, uint32_t selected);

// Adds every row option to the limits and installs a validator that fails
// with "Invalid row set for selected row option." when the value is a
// standard row option the list's rows do not form. The validator keeps the
// row count and the selected value, and a pointer to the list: the limits
// must not outlive the tree that holds it.
ValueLimits<PlanterConfig_ActiveRows>& set_row_set_validator(ValueLimits<PlanterConfig_ActiveRows>& limits,
                                                             uint32_t row_count, const CTRepeatedField<bool>* rows,
                                                             bool selected);
ValueLimits<PlanterConfig_ActiveRows>& set_row_set_validator(ValueLimits<PlanterConfig_ActiveRows>& limits,
                                                             uint32_t row_count, const CTRepeatedField<bool>* rows,
                                                             int32_t selected);
ValueLimits<PlanterConfig_ActiveRows>& set_row_set_validator(ValueLimits<PlanterConfig_ActiveRows>& limits,
                                                             uint32_t row_count, const CTRepeatedField<uint32_t>* rows,
                                                             uint32_t selected);

}  // namespace veltrin::config
