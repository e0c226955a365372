// The four crop checks. Hybrid names reach the text only as a printf
// argument, never as its format.
#include "config/crops/crop_validation.h"

#include <cstdint>
#include <set>

#include "config/planter/row_flags.h"
#include "ct_generated/ct_wrappers.h"
#include "i18n/language.h"
#include "i18n/text_arg.h"
#include "util/format_check.h"

namespace veltrin::config {
namespace {

// A linear search, with duplicates and negative entries allowed in the list. crop_validator passes
// hybrid positions from 0 up, so a negative entry can never match one.
bool in_active_list(const CTRepeatedField<int32_t>& active_list, int hybrid) {
  for (const int32_t index : active_list) {
    if (index == hybrid) return true;
  }
  return false;
}

// True when two hybrids in use plant one row from one tank.
bool hybrids_share_a_row_and_tank(const PlanterConfig_CTCrop& crop) {
  const int hybrids = crop.seed_hybrid_size();
  for (int row = 0; row < kRowListSize; ++row) {
    // The set starts empty for each row, so one tank may serve different hybrids as long as they
    // plant different rows.
    std::set<uint32_t> tanks;
    for (const int32_t index : crop.seed_active_index()) {
      if (index < 0 || index >= hybrids) continue;
      const PlanterConfig_Crop_CTSeedHybrid& hybrid = crop.seed_hybrid(index);
      if (hybrid.active() < 0) continue;
      const CTRepeatedField<bool>& rows = hybrid.row_active();
      if (row >= rows.size() || !rows.get(row)) continue;
      // insert() reports false when the tank is already in the set. If hybrids 0 and 2 both plant
      // row 5 from tank 1, the second insert fails and the crop is refused; from tanks 0 and 1
      // they could share the row.
      if (!tanks.insert(hybrid.active_tank()).second) return true;
    }
  }
  return false;
}

}  // namespace

ValidationResult crop_validator(const PlanterConfig_CTCrop& crop) {
  const float upper = crop.liquid_pressure_threshold_max();
  const float lower = crop.liquid_pressure_threshold_min();
  // Written as a negated comparison so that equal thresholds fail, and so does a NaN on either
  // side.
  if (!(upper > lower))
    return ValidationResult::failure(
        translate("The upper liquid pressure threshold must be greater than the lower threshold."));
  const int hybrids = crop.seed_hybrid_size();
  for (int i = 0; i < hybrids; ++i) {
    const PlanterConfig_Crop_CTSeedHybrid& hybrid = crop.seed_hybrid(i);
    if (hybrid.rows() == PlanterConfig_Crop_SeedHybrid_AssignedRows_ASSIGNED_ROWS_NONE ||
        in_active_list(crop.seed_active_index(), i))
      continue;
    const std::string name = hybrid.ryzel().name();
    return ValidationResult::failure(format_message_with_string(
        TextArg(TextSpec{0, "The seed hybrid %s is assigned to rows but is not in the active list.", nullptr}),
        name.c_str()));
  }
  for (const int32_t index : crop.seed_active_index()) {
    // Only the upper bound is tested, so negative entries pass as naming no hybrid. With two
    // hybrids, entry 1 passes and entry 2 fails.
    if (index >= hybrids)
      return ValidationResult::failure(
          format_with_number(TextArg(TextSpec{0, "Invalid seed hybrid index %d.", nullptr}), static_cast<int>(index)));
  }
  if (hybrids_share_a_row_and_tank(crop))
    return ValidationResult::failure(translate("Each row can only be assigned to one seed hybrid."));
  return {};
}

}  // namespace veltrin::config
