/*
 * Answers from the planter configuration alone. The range check comes before Get, so a negative
 * index or one past the product list gives false instead of a bad read.
 */
#include "gui/shared/setup_data/product_shown.h"

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"

namespace Gui {

bool product_shown(const veltrin::config::ConfigRef& config, int product) {
  using Product = veltrin::config::PlanterConfig_Fertility_Product;
  const auto& products = config.config().fertility().product();
  if (product < 0 || product >= products.size()) return false;
  const Product& shown = products.Get(product);
  return shown.control_style() != Product::CONTROL_STYLE_DISABLED && shown.blend_name() != "Disabled";
}

}  // namespace Gui
