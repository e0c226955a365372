// A crop's seeds per revolution as the planter's drive system sets it.
#pragma once

#include <cstdint>

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig_CTCrop;

// The value is `requested`, except on an electric drive system, where a
// beans crop takes 80 and a corn crop (field, seed or sweet) 27. Unless it
// is 0 or `previous`, it is written into the crop's drive (rescaling the
// stop delay variation for the active crop) and, for the active crop, into
// drive sections 0 to 5 of the active list, which grows to hold them.
void apply_crop_seeds_per_revolution(PlanterConfig_CTCrop& crop, uint32_t requested, uint32_t previous,
                                     CTPlanterConfig& root);

}  // namespace veltrin::config
