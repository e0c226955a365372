// The parse and print operations of the rows of the other key=value
// sections: "[PCS Configuration]", "[Advanced Configuration]", "[Down Force
// Configuration]", "[WM Configuration]" and "[Fertility Configuration]".
// Paired with the rows of their key tables by key (row_ops.h); the mode
// arguments are not used.
#pragma once

#include <span>

#include "config/text/planter_keys/planter_key_ops.h"

namespace veltrin::config {

// Vacuum and pressure control, the Vellox belt and its row overrides.
std::span<const PlanterKeyOps> pcs_key_ops();
// Load-sensor zeroing, GPS correction, season start and pass closure.
std::span<const PlanterKeyOps> advanced_key_ops();
// Weight management.
std::span<const PlanterKeyOps> wm_key_ops();
// Nimbrel, down-force control, load and depth sensors and Kalvorn.
std::span<const PlanterKeyOps> down_force_key_ops();
// The fertility system and its first two products.
std::span<const PlanterKeyOps> fertility_key_ops();

}  // namespace veltrin::config
