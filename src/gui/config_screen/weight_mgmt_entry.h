// The storing of a number typed on a weight management setup screen: the
// whole entry must be a finite number, shown in the display units, and is
// written through one editing operation on a new change set. GTK thread
// only.
#pragma once

#include "config/change_set/change_set.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/limits/value_limits.h"

namespace Gui {

using WeightMgmtFloatSetter =
    veltrin::config::ValidationResult (*)(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>, float);
using WeightMgmtFloatLimits = veltrin::config::ValueLimits<float> (*)();

// Stores the entry, read as the setup screens read numbers, through setter
// on a new setup change set: metric entries are divided by the
// field's metric factor first. An entry that is no number writes nothing
// and fails with the field's "must be a number" sentence; one beyond a
// float's range fails with the field's range sentence.
veltrin::config::ValidationResult store_weight_mgmt_entry(const char* text, bool metric, WeightMgmtFloatLimits limits,
                                                          WeightMgmtFloatSetter setter);

}  // namespace Gui
