// The planter fields whose limits follow other planter settings: the types
// of the make, the row counts of the make and type, and the row options
// that must match a per-row list. Each reads the planter section through its
// wrapper, which reports the reads; the row-option validators point into the
// section's list and must not outlive it.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ValueLimits<PlanterConfig_Planter_PlanterType> PlanterConfig_CTPlanter_type_limits(
    const PlanterConfig_CTPlanter& planter);
ValueLimits<uint32_t> PlanterConfig_CTPlanter_num_rows_limits(const PlanterConfig_CTPlanter& planter);
// Over row_active, marker true.
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_active_rows_limits(
    const PlanterConfig_CTPlanter& planter);
// Over row_exit_location, markers 1 and 2.
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit1_rows_limits(const PlanterConfig_CTPlanter& planter);
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit2_rows_limits(const PlanterConfig_CTPlanter& planter);

}  // namespace veltrin::config
