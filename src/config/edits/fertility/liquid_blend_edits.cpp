/*
 * Saves and removes liquid mixes in the fertility section's list, using the name as the key. Both
 * operations look the name up first, and the position found decides between overwriting, adding,
 * erasing and refusing; an accepted change ends in validation.
 */
#include "config/edits/fertility/liquid_blend_edits.h"

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "ct_generated/ct_wrappers.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

using LiquidBlends = CTRepeatedMessage<CTLiquidProduct>;

ValidationResult refuse_mix_name(const ChangeSet<CTPlanterConfig>& handle) {
  return handle.fail(translate("Invalid mix name"));
}

// The position of the first mix named `name`; -1 when none is.
int liquid_blend_position(const LiquidBlends& blends, std::string_view name) {
  for (int i = 0; i < blends.size(); ++i) {
    if (blends.get(i).blend_name() == name) return i;
  }
  return -1;
}

}  // namespace

ValidationResult save_fertility_liquid_blend(ChangeSet<CTPlanterConfig> handle, const LiquidProduct& mix) {
  if (mix.blend_name().empty()) return refuse_mix_name(handle);
  LiquidBlends& blends = *handle->mutable_fertility()->mutable_liquid_blend_list();
  const int position = liquid_blend_position(handle->fertility().liquid_blend_list(), mix.blend_name());
  // An overwrite keeps the name and so the order; only an added mix needs sorting. With A and C
  // stored, saving C rewrites position 1, while saving B appends it and sorts to A, B, C.
  if (position >= 0) {
    copy_liquid_blend(mix, *blends.mutable_get(position));
  } else {
    copy_liquid_blend(mix, *blends.add());
    sort_liquid_blends(&blends);
  }
  return handle.validate();
}

ValidationResult remove_fertility_liquid_blend(ChangeSet<CTPlanterConfig> handle, std::string_view name) {
  const int position = liquid_blend_position(handle->fertility().liquid_blend_list(), name);
  // An unknown name is refused before erase, which must not get -1.
  if (position < 0) return refuse_mix_name(handle);
  handle->mutable_fertility()->mutable_liquid_blend_list()->erase(position);
  return handle.validate();
}

}  // namespace veltrin::config
