// The editing operations that plant a crop's seed hybrids: a hybrid into a
// planting slot (0 to 3) with its tank and rows, a catalogue hybrid as the
// only one planted, and every assignment cleared. The crop's slot table
// (seed_active_index), the hybrids' slot, tank and rows and their row flags
// are kept consistent with each other; the hybrids' row flags follow their
// rows setting and the planter afterwards. The texts that say hybrid are
// used for corn crops (field, seed and sweet), those that say variety
// otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "RyzelConfig.pb.h"
#include "config/edits/edit_frame.h"

namespace veltrin::config {

using AssignedRows = PlanterConfig_Crop_SeedHybrid_AssignedRows;

// The hybrid (named by name and lot number, a null or empty name clearing
// the slot) into the slot with the tank and rows; custom rows take the
// flags of the rows below the planter's row count, becoming ALL when all of
// them are set and NONE when none is. A hybrid that holds another slot is
// planted as a copy. With `complement`, the one other hybrid of the tank
// takes the complementing rows (ALL when the slot is cleared). For the
// active crop, *row_map_changed (when given) says whether the rows the
// tank's hybrids plant changed. The slot table holds 4 entries afterwards.
// Fails with "Invalid hybrid index" (slot above 3, first), "Invalid crop",
// "The specified seed hybrid could not be found.", "The Others option
// cannot be specified on more than one hybrid at a time." and "You must
// assign active rows for another hybrid before selecting the Others
// option." (or their variety texts).
ValidationResult set_crop_active_seed_hybrid(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                             const std::string& crop_name, unsigned slot, unsigned tank,
                                             const char* hybrid_name, const char* lot, AssignedRows rows,
                                             const std::array<bool, 54>& custom_rows, bool* row_map_changed,
                                             bool complement);
ValidationResult set_crop_active_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, unsigned slot,
                                             unsigned tank, const char* hybrid_name, const char* lot, AssignedRows rows,
                                             const std::array<bool, 54>& custom_rows, bool* row_map_changed,
                                             bool complement);

// The catalogue hybrid (id, name, no lot number) becomes the crop's only
// planted hybrid, in slot 0 on tank 0 planting all rows: hybrids of that
// name and no lot number with another catalogue id are removed, and it is
// added when missing. The slot table holds it alone.
ValidationResult select_ryzel_seed_hybrid(ChangeSet<CTPlanterConfig> handle, const RyzelCrop& crop, int32_t ryzel_id,
                                          int32_t company_id, const std::string& name);

// Every hybrid of every crop unplanted and every slot table emptied;
// *active_crop_changed (when given) becomes true when the active crop had
// a planted hybrid.
ValidationResult clear_seed_hybrid_assignments(ChangeSet<CTPlanterConfig> handle, bool* active_crop_changed);

}  // namespace veltrin::config
