// The Kalvorn enabled-rows option, checked against the Kalvorn row-enable
// list over the planter's row count, both read through the root. The
// validator points into the tree: the limits must not outlive it.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTKalvorn_enabled_rows_limits(const CTPlanterConfig& root);

}  // namespace veltrin::config
