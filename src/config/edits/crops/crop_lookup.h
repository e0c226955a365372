// The crop an editing operation names by its catalogue type and name.
#pragma once

#include <string>

#include "RyzelConfig.pb.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// The index of the first crop whose catalogue type is `type` (for a type
// other than TYPE_OTHER) or whose catalogue name is `name`; -1 when none is,
// and for a type the enumeration lacks or TYPE_OTHER without a name.
int find_crop_index(const CTPlanterConfig& root, RyzelCrop_Type type, const std::string& name);

// That crop; null when none is.
PlanterConfig_CTCrop* find_crop(CTPlanterConfig& root, RyzelCrop_Type type, const std::string& name);

}  // namespace veltrin::config
