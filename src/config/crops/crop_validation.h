// The whole-crop rule that every change of a crop must pass.
#pragma once

#include "config/change_set/validation_result.h"

namespace veltrin::config {

class PlanterConfig_CTCrop;

// The crop as its change-tracking wrapper sees it, each read reported to the
// wrapper's accessor callback. Passes when, in this order (the first failure
// is the result):
//  1. the upper liquid pressure threshold is greater than the lower one;
//  2. every hybrid assigned to rows is named in seed_active_index;
//  3. every non-negative entry of seed_active_index names a hybrid;
//  4. no row (0 to 53) is planted from one tank by two hybrids in use
//     (listed in seed_active_index with `active` not negative).
ValidationResult crop_validator(const PlanterConfig_CTCrop& crop);

}  // namespace veltrin::config
