// The forms of the seed hybrid list rules (change/seed_hybrid_rules.h).
#include "config/crops/seed_hybrid_lists.h"

#include "config/change/seed_hybrid_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// The plain and tree forms wrap their configuration for one shared rule, so a change to the rule
// reaches both. The plain form has no crop argument and passes -1 for every crop.
void sort_seed_hybrids(PlanterConfig& config) { change::sort_seed_hybrids(PlainConfigForm(config), -1); }
void sort_seed_hybrids(CTPlanterConfig& config, int crop_index) {
  change::sort_seed_hybrids(TreeConfigForm(config), crop_index);
}

// Neither form checks the indices here; they go unchanged to the shared rule, which has to deal
// with bad ones.
void remove_seed_hybrid(PlanterConfig& config, int crop_index, int hybrid_index) {
  change::remove_seed_hybrid(PlainConfigForm(config), crop_index, hybrid_index);
}
void remove_seed_hybrid(CTPlanterConfig& config, int crop_index, int hybrid_index) {
  change::remove_seed_hybrid(TreeConfigForm(config), crop_index, hybrid_index);
}

void normalise_seed_hybrids(PlanterConfig& config, int preferred_slot) {
  change::normalise_seed_hybrids(PlainConfigForm(config), preferred_slot);
}
void normalise_seed_hybrids(CTPlanterConfig& config, int preferred_slot) {
  change::normalise_seed_hybrids(TreeConfigForm(config), preferred_slot);
}

}  // namespace veltrin::config
