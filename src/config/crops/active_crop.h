// The crop being planted and the seed hybrids in use, read from a plain
// configuration. Both fall back to an item with every field at its default,
// so callers never see a failure.
#pragma once

namespace veltrin::config {

class PlanterConfig;
class PlanterConfig_Crop;
class PlanterConfig_Crop_SeedHybrid;

// The crop at crop_active_index, or the default crop when the index is at or
// beyond the end of the crop list.
const PlanterConfig_Crop& active_crop(const PlanterConfig& config);

// The hybrid of the active crop that entry `slot` of seed_active_index names,
// or the default hybrid when the slot is negative or past that list, or the
// entry is negative or past the hybrid list.
const PlanterConfig_Crop_SeedHybrid& active_seed_hybrid(const PlanterConfig& config, int slot);

// The active crop's hybrid at seed_selected_index (the one the hybrid edit
// screen edits), or the default hybrid when the index is past the list.
const PlanterConfig_Crop_SeedHybrid& selected_seed_hybrid(const PlanterConfig& config);

// Whether the crop's catalogue id (the default catalogue crop's when unset)
// is 13 or 60, the crops with the finer misplacement pair and the ALWAYS
// display mode.
bool crop_ryzel_id_is_13_or_60(const PlanterConfig_Crop& crop);

}  // namespace veltrin::config
