// The limits of an offset's coordinates by where the offset is mounted: the
// tractor's five offsets, the planter's three and the sidedress's two, each
// with its own label. An offset held elsewhere gets the shared range
// without a label.
#pragma once

#include "config/limits/value_limits.h"

namespace veltrin::config {

class CTField;

enum class OffsetAxis { x, y, z };

// mounting: the descriptor of the field that holds the offset.
ValueLimits<float> offset_limits_at(const CTField* mounting, OffsetAxis axis);

}  // namespace veltrin::config
