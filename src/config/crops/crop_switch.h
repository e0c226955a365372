// The crop-switch test of a commit, read through the commit's change tree:
// the configuration in force as its base, the received overlay with its
// white-outs applied.
#pragma once

#include <cstdint>

namespace veltrin::config {

class CTPlanterConfig;

// Whether the change switches the active crop: only when the base's active
// crop carries its own planter rows (planter_config.planter.active_rows) and
// the tree still has an active crop; then a different crop count, active
// index or Ryzel crop name counts as a switch.
bool active_crop_switched(const CTPlanterConfig& tree);

// The rule a crop switch applies to the change tree, given the seeds per
// revolution of the old and the new active crop's drive. A switch needs no
// adjustment of the tree so far.
void crop_switch_rule(uint32_t old_seeds_per_revolution, uint32_t new_seeds_per_revolution, CTPlanterConfig& tree);

}  // namespace veltrin::config
