// The limits of an offset coordinate: every coordinate of every offset has
// the same range and units; only the label names the offset.
#pragma once

#include "config/limits/tables/offset_limits.h"
#include "config/limits/value_limits.h"

namespace veltrin::config {

// -250 to 250 ft, shown in metres (x 0.3048f); the label as given.
ValueLimits<float> PlanterConfig_CTOffset_limits(const char* label);

// Offset limits shown as a short offset is typed: in inches with one
// decimal, in centimetres in metric units.
ValueLimits<float> offset_limits_in_inches(ValueLimits<float> limits);

#define ORV_OFFSET_CONTEXT_DECLARE(context, label_text)           \
  ValueLimits<float> PlanterConfig_CTOffset_x_limits_##context(); \
  ValueLimits<float> PlanterConfig_CTOffset_y_limits_##context(); \
  ValueLimits<float> PlanterConfig_CTOffset_z_limits_##context();
ORV_OFFSET_CONTEXTS(ORV_OFFSET_CONTEXT_DECLARE)
#undef ORV_OFFSET_CONTEXT_DECLARE

}  // namespace veltrin::config
