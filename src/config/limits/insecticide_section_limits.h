// The limits of the insecticide section fields that have their own.
#pragma once

#include "config/limits/value_limits.h"

namespace veltrin::config {

// An insecticide section's application_rate, in pounds per acre: 0 to 15.
ValueLimits<double> PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits();

}  // namespace veltrin::config
