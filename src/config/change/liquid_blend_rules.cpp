// The saved tank mixes: order, sort, copy and store.
#include "config/change/liquid_blend_rules.h"

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change/tracked_lists.h"
#include "ct_generated/ct_wrappers.h"
#include "i18n/language.h"

namespace veltrin::config {

bool blend_name_less(const LiquidProduct& a, const LiquidProduct& b) { return a.blend_name() < b.blend_name(); }

void sort_liquid_blends(google::protobuf::RepeatedPtrField<LiquidProduct>* blends) {
  change::sort_message_list(blends, blend_name_less);
}
void sort_liquid_blends(CTRepeatedMessage<CTLiquidProduct>* blends) {
  change::sort_message_list(blends, blend_name_less);
}

void copy_liquid_blend(const LiquidProduct& source, CTLiquidProduct& blend) {
  blend.set_blend_name(source.blend_name());
  blend.set_total_quantity(source.total_quantity());
  blend.set_total_units(source.total_units());
  change::keep_first_elements(blend.mutable_ingredient(), source.ingredient_size());
  for (int i = 0; i < source.ingredient_size(); ++i) {
    while (blend.ingredient_size() <= i) blend.add_ingredient();
    const LiquidProduct_Ingredient& from = source.ingredient(i);
    LiquidProduct_CTIngredient* to = blend.mutable_ingredient(i);
    to->mutable_ryzel()->set_id(from.ryzel().id());
    to->mutable_ryzel()->set_name(from.ryzel().name());
    to->mutable_ryzel()->mutable_company()->set_id(from.ryzel().company().id());
    to->mutable_ryzel()->mutable_company()->set_name(from.ryzel().company().name());
    to->set_quantity(from.quantity());
    to->set_units(from.units());
  }
}

ValidationResult store_liquid_blend(ChangeSet<CTPlanterConfig> handle, const LiquidProduct& mix) {
  if (mix.blend_name().empty()) return ValidationResult::failure(translate(kInvalidMixNameText));
  const CTPlanterConfig& tree = handle.tree();
  const int count = tree.fertility().liquid_blend_list_size();
  for (int i = 0; i < count; ++i) {
    if (tree.fertility().liquid_blend_list(i).blend_name() == mix.blend_name()) {
      copy_liquid_blend(mix, *handle.tree().mutable_fertility()->mutable_liquid_blend_list(i));
      return ValidationResult::success();
    }
  }
  CTRepeatedMessage<CTLiquidProduct>* blends = handle.tree().mutable_fertility()->mutable_liquid_blend_list();
  copy_liquid_blend(mix, *blends->add());
  sort_liquid_blends(blends);
  return ValidationResult::success();
}

}  // namespace veltrin::config
