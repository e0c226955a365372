// The saved liquid tank mixes of the fertility section, kept by name
// (exact bytes) in ascending byte order.
#pragma once

#include <string_view>

#include "config/change_set/change_set.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {

class LiquidProduct;

// Overwrites the mix of the same name in place, or adds the mix and sorts
// the list; a mix without a name is refused with "Invalid mix name".
ValidationResult save_fertility_liquid_blend(ChangeSet<CTPlanterConfig> handle, const LiquidProduct& mix);
// Removes the mix of that name, the later ones moving up; "Invalid mix
// name" when no mix has it.
ValidationResult remove_fertility_liquid_blend(ChangeSet<CTPlanterConfig> handle, std::string_view name);

}  // namespace veltrin::config
