// The crop list, checked crop by crop with the crop rule, and the row
// options of a crop's own planter configuration, which take any declared
// option whatever that configuration's row lists hold.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// No label; crop_validator's result as it stands, else accepted.
ValueLimits<PlanterConfig_CTCrop> CTPlanterConfig_crop_limits();

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_active_rows_limits_crop();
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit1_rows_limits_crop();
ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTKalvorn_enabled_rows_limits_crop();

}  // namespace veltrin::config
