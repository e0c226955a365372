// Product list, rate list and per-row sections of the liquid products.
#include "config/drives/fertility_rules.h"

#include <algorithm>
#include <cstdint>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change/fertility_section_rules.h"
#include "config/change/tracked_lists.h"
#include "config/planter/row_flags.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
void update_fertility_sections(PlanterConfig& config) {
  change::update_fertility_sections(PlainConfigForm(config));
}
void update_fertility_sections(CTPlanterConfig& config) {
  change::update_fertility_sections(TreeConfigForm(config));
}

bool liquid_application_configured(const PlanterConfig_Fertility& fertility) {
  if (change::fertility_controls_rows(fertility.fertility_system())) return true;
  return std::any_of(fertility.product().begin(), fertility.product().end(),
                     [](const PlanterConfig_Fertility_Product& product) {
                       return product.control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD ||
                              product.control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE ||
                              product.control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX;
                     });
}

bool fertility_has_srm_liquid(const PlanterConfig_Fertility& fertility) {
  if (fertility.fertility_system() == PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD ||
      fertility.fertility_system() == PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE) {
    return true;
  }
  return std::any_of(fertility.product().begin(), fertility.product().end(),
                     [](const PlanterConfig_Fertility_Product& product) {
                       return product.control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD ||
                              product.control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE;
                     });
}

namespace {

bool system_or_product_style(const PlanterConfig_Fertility& fertility, PlanterConfig_Fertility::FertilitySystem system,
                             PlanterConfig_Fertility_Product::ControlStyle style) {
  if (fertility.fertility_system() == system) return true;
  return std::any_of(
      fertility.product().begin(), fertility.product().end(),
      [style](const PlanterConfig_Fertility_Product& product) { return product.control_style() == style; });
}

}  // namespace

bool has_meridox_system(const PlanterConfig_Fertility& fertility) {
  return system_or_product_style(fertility, PlanterConfig_Fertility::FERTILITY_SYSTEM_MERIDOX,
                                 PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX);
}

bool has_kdose_hd_system(const PlanterConfig_Fertility& fertility) {
  return system_or_product_style(fertility, PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD,
                                 PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD);
}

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

}  // namespace veltrin::config
