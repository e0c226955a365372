// Product list, rate list and per-row sections of the liquid products.
#include "config/fertility_rules.h"

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/fertility_section_rules.h"
#include "config/row_flags.h"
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

}  // namespace veltrin::config
