// The whole-crop rule that every change of a crop must pass.
#pragma once

#include <string>

namespace veltrin::config {

class PlanterConfig;
class PlanterConfig_Crop;

// True when the crop passes, in this order (the first failure is reported
// in *message, which is emptied on success):
//  1. the upper liquid pressure threshold is greater than the lower one;
//  2. every hybrid assigned to rows is named in seed_active_index;
//  3. every non-negative entry of seed_active_index names a hybrid;
//  4. no row (0 to 53) is planted from one tank by two hybrids in use
//     (listed in seed_active_index with `active` not negative).
bool validate_crop(const PlanterConfig_Crop& crop, std::string* message);

// The crop rule over the crop list in order; the first failing crop decides.
bool validate_crops(const PlanterConfig& config, std::string* message);

}  // namespace veltrin::config
