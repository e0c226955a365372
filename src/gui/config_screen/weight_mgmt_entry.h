// The storing of a number typed on a weight management setup screen,
// written through one editing operation on a new change set. GTK thread
// only.
#pragma once

#include <cstdint>

#include "config/change_set/change_set.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/limits/value_limits.h"

namespace Gui {

using WeightMgmtFloatSetter =
    veltrin::config::ValidationResult (*)(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>, float);
using WeightMgmtFloatLimits = veltrin::config::ValueLimits<float> (*)();

// Stores the entry, read by the field's limits at the pad's decimals
// (typed_value), through setter on a new setup change set. A refused entry
// writes nothing and fails with the limits' sentence.
veltrin::config::ValidationResult store_weight_mgmt_entry(const char* text, int32_t decimals,
                                                          WeightMgmtFloatLimits limits, WeightMgmtFloatSetter setter);

}  // namespace Gui
