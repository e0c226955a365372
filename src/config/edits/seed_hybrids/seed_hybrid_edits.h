// The editing operations of a crop's seed hybrid list: adding, editing and
// removing hybrids, selecting the one the seed screens show, and the seed
// size of a hybrid. The crop is named by a catalogue crop message (its type
// and name, crop_lookup.h); a missing crop fails with "Invalid crop". A
// hybrid is named by its catalogue name and lot number, compared byte for
// byte; a null text names nothing. Adding and editing sort the list
// (name, lot, shape, seeds per unit, slot), keeping slots and selection.
#pragma once

#include <cstdint>

#include "RyzelConfig.pb.h"
#include "config/edits/edit_frame.h"

namespace veltrin::config {

// The first hybrid of the crop with that name and lot number in `slot`;
// for slot -1 the first unassigned one, else the first. Null when none (or
// a text is null); *index (when given) gets its index.
PlanterConfig_Crop_CTSeedHybrid* find_seed_hybrid(PlanterConfig_CTCrop& crop, const char* name, const char* lot,
                                                  int slot, int* index);

// Writes each size value given (not negative) and derives the other of
// seeds per pound and pounds per unit from seeds per unit, with the size
// setting saying which one was entered. Validates nothing.
void set_seed_hybrid_seed_size(PlanterConfig_Crop_CTSeedHybrid& hybrid, int seeds_per_unit, double seeds_per_pound,
                               double pounds_per_unit);

// Appends the hybrid (140000 seeds per unit for a beans crop) and selects
// it. Fails with "Invalid name and lot number" (name null, empty or
// "None", lot null) and "Duplicate seed hybrid" (then *duplicate, when
// given, becomes true).
ValidationResult add_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, int32_t ryzel_id,
                                 const char* name, const char* lot, int32_t company_id, const char* company_name,
                                 bool* duplicate);

// Every hybrid with the old name and lot number takes the new name, lot
// number and shape given (null: unchanged) and the seed size values given
// (negative: unchanged). Fails with "The name cannot be blank or \"None\".",
// "This name is already in use. Please choose a different name or assign a
// different lot number.", "This name cannot be modified." (renaming a
// catalogue hybrid) and "Invalid seed hybrid" (no such hybrid); nothing new
// only validates.
ValidationResult edit_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, const char* old_name,
                                  const char* old_lot, const char* new_name, const char* new_lot, const char* new_shape,
                                  int seeds_per_unit, double seeds_per_pound, double pounds_per_unit);

// Removes every hybrid with that name and lot number (none is no failure);
// *removed_planted (when given) becomes true when one held a slot of the
// active crop. "Invalid name and lot number" for a null or empty name or a
// null lot number.
ValidationResult remove_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, const char* name,
                                    const char* lot, bool* removed_planted);

// Selects the hybrid of that name and lot number in the slot, else any;
// "Seed variety not found" when there is none.
ValidationResult set_crop_seed_selected_index(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop,
                                              const char* name, const char* lot, int slot);

}  // namespace veltrin::config
