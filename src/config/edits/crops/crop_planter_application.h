// The active crop's own planter settings brought into the main
// configuration of a change tree. These write into the tree's overlay and
// do not validate; their callers do.
#pragma once

#include <cstdint>

#include "config/change_set/change_set.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// The crop's seeds per revolution (apply_crop_seeds_per_revolution) for
// every crop, in list order.
void apply_seeds_per_revolution_to_crops(uint32_t requested, uint32_t previous, ChangeSet<CTPlanterConfig> handle);

// The active crop's planted rows, custom row offsets, exit y offsets,
// coverage and seeds per revolution replace the main ones; the seeding
// sections' tanks take the crop's default population in its default tank
// (0 elsewhere), the serial drives its base population and incremental
// change, and, when a drive seeds, set point 0 the first non-zero tank
// population. False, writing nothing, when crop_active_index names no crop;
// false also when a row's load sensor cannot follow its planted state.
bool apply_crop_planter_config(uint32_t requested, uint32_t previous, CTPlanterConfig& tree);

}  // namespace veltrin::config
