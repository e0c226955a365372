// The seed hybrid lists of the crops (change/seed_hybrid_rules.h), over a
// plain configuration and over a change-tracking tree, whose writes go to
// its overlay.
#pragma once

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig;

// Sorts the hybrids (name, lot, shape, seeds per unit, slot) and rebuilds
// seed_active_index and seed_selected_index: every crop, or in the tree form
// crop crop_index (-1: every crop).
void sort_seed_hybrids(PlanterConfig& config);
void sort_seed_hybrids(CTPlanterConfig& config, int crop_index);

// Removes one hybrid and repairs both indices; bad indices do nothing.
void remove_seed_hybrid(PlanterConfig& config, int crop_index, int hybrid_index);
void remove_seed_hybrid(CTPlanterConfig& config, int crop_index, int hybrid_index);

// Makes the slots and rows of every crop's hybrids consistent around the
// preferred slot (-1: none), hands the active crop's hybrid rows to the
// population set points and drops unplanted duplicates.
void normalise_seed_hybrids(PlanterConfig& config, int preferred_slot);
void normalise_seed_hybrids(CTPlanterConfig& config, int preferred_slot);

}  // namespace veltrin::config
