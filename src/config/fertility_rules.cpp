// Product list, rate list and per-row sections of the liquid products.
#include "config/fertility_rules.h"

#include <algorithm>
#include <cstdint>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change/tracked_lists.h"
#include "config/row_flags.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

bool controls_rows(PlanterConfig_Fertility_FertilitySystem system) {
  return system == PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD ||
         system == PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE ||
         system == PlanterConfig_Fertility::FERTILITY_SYSTEM_MERIDOX;
}

void give_each_row_a_section(uint32_t row_count, PlanterConfig_Fertility_Product* product) {
  const uint32_t sections = std::min<uint32_t>(row_count, kRowListSize);
  product->set_section_count(sections);
  product->clear_row_section();
  for (uint32_t row = 0; row < sections; ++row) product->add_row_section(static_cast<int32_t>(row));
}

}  // namespace

void update_fertility_sections(PlanterConfig* config) {
  PlanterConfig_Fertility* fertility = config->mutable_fertility();
  while (fertility->product_size() < kFertilityProductCount) fertility->add_product();
  for (PlanterConfig_Fertility_Product& product : *fertility->mutable_product()) {
    while (product.liquid_rate_size() < kLiquidRateCount) product.add_liquid_rate(0.0f);
  }
  if (!controls_rows(fertility->fertility_system())) return;

  const uint32_t row_count = config->planter().num_rows();
  for (int i = 0; i < kFertilityProductCount; ++i) {
    PlanterConfig_Fertility_Product* product = fertility->mutable_product(i);
    fill_row_flags(product->enabled_rows(), row_count, product->mutable_row_enabled());
    if (product->control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED) continue;
    if (product->swath_control_style() == PlanterConfig_Fertility_Product::SWATH_CONTROL_STYLE_CUSTOM) continue;
    give_each_row_a_section(row_count, product);
  }
}

bool liquid_application_configured(const PlanterConfig_Fertility& fertility) {
  if (controls_rows(fertility.fertility_system())) return true;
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
