// The planter fields whose limits follow other planter settings: the types
// of the make, the row counts of the make and type, and the row options
// that must match a per-row list. Each reads the planter section through the
// root, which reports each read of the section before the section reports
// its field; the row-option validators point into the section's list, so a
// configuration outside a change checks them through validate_for_config.
#pragma once

#include <cstdint>

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// The row counts of every make and type lie within these; the custom
// planter offers them all.
inline constexpr uint32_t kPlanterRowsMin = 2;
inline constexpr uint32_t kPlanterRowsMax = 54;

ValueLimits<PlanterConfig_Planter_PlanterType> PlanterConfig_CTPlanter_type_limits(const CTPlanterConfig& root);
ValueLimits<uint32_t> PlanterConfig_CTPlanter_num_rows_limits(const CTPlanterConfig& root);
// Over row_active, marker true.
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_active_rows_limits(const CTPlanterConfig& root);
// Over row_exit_location, markers 1 and 2.
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit1_rows_limits(const CTPlanterConfig& root);
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit2_rows_limits(const CTPlanterConfig& root);

}  // namespace veltrin::config
