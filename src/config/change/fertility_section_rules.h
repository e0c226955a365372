// The two liquid fertility products, over a writable configuration form:
// the product list, each product's rate list, and for the systems that
// control rows each product's row flags and one swath section per row.
#pragma once

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/tracked_lists.h"
#include "config/drives/fertility_rules.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

inline bool fertility_controls_rows(PlanterConfig_Fertility_FertilitySystem system) {
  return system == PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD ||
         system == PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE ||
         system == PlanterConfig_Fertility::FERTILITY_SYSTEM_MERIDOX;
}

// At least two products (the tree form writes an appended product whole);
// every rate list padded with zeros to eight entries. With kDose HD, kDose
// or Meridox, products 0 and 1 get row_enabled from enabled_rows and
// num_rows and, unless their control style is DISABLED or their swath style
// CUSTOM, one section per row: section_count = min(num_rows, 54), row_section
// 0, 1, ...
template <ConfigWriteForm Form>
void update_fertility_sections(const Form& form) {
  using Product = PlanterConfig_Fertility_Product;
  auto& config = form.write();
  auto* fertility = config.mutable_fertility();
  while (fertility->product_size() < kFertilityProductCount) fertility->add_product();
  for (int p = 0; p < fertility->product_size(); ++p) {
    if (fertility->product(p).liquid_rate_size() >= kLiquidRateCount) continue;
    auto* rates = fertility->mutable_product(p)->mutable_liquid_rate();
    for (int k = rates->size(); k < kLiquidRateCount; ++k) set_row_value(rates, k, 0.0f, 0.0f);
  }
  if (!fertility_controls_rows(fertility->fertility_system())) return;
  const uint32_t row_count = config.planter().num_rows();
  const int sections = static_cast<int>(std::min<uint32_t>(row_count, kRowListSize));
  for (int p = 0; p < kFertilityProductCount; ++p) {
    auto* product = fertility->mutable_product(p);
    fill_row_flags(product->enabled_rows(), row_count, product->mutable_row_enabled());
    if (product->control_style() == Product::CONTROL_STYLE_DISABLED) continue;
    if (product->swath_control_style() == Product::SWATH_CONTROL_STYLE_CUSTOM) continue;
    product->set_section_count(static_cast<uint32_t>(sections));
    empty_list(product->mutable_row_section());
    for (int row = 0; row < sections; ++row) set_row_value(product->mutable_row_section(), row, row, -1);
  }
}

}  // namespace veltrin::config::change
