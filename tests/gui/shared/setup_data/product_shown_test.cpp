// Which fertility products the setup screens show.
#include "gui/shared/setup_data/product_shown.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"

namespace Gui {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

// Asks product_shown() about one index after another in a configuration of four products that
// differ in control style and name, and about indexes on either side of that list.
struct ShownCase {
  const char* name;
  int index;
  bool shown;
};

TEST(ProductShownTest, ShownWhenPresentEnabledAndNotNamedDisabled) {
  auto config = std::make_shared<PlanterConfig>();
  // The cases below refer to these products by position, so a product inserted here shifts their
  // indexes.
  const std::pair<Product::ControlStyle, const char*> products[] = {
      {Product::CONTROL_STYLE_KDOSE, "UAN"},
      {Product::CONTROL_STYLE_DISABLED, "ATS"},
      {Product::CONTROL_STYLE_MERIDOX, "Disabled"},
      {Product::CONTROL_STYLE_KDOSE_HD, ""},
  };
  for (const auto& [style, blend] : products) {
    Product* product = config->mutable_fertility()->add_product();
    product->set_control_style(style);
    product->set_blend_name(blend);
  }
  const veltrin::config::ConfigRef ref(config, std::make_shared<const veltrin::config::CTDependencyList>());
  // Either the control style or the name is enough to hide a product, whereas an empty name hides
  // nothing.
  const ShownCase cases[] = {
      {"enabled", 0, true},        {"control style disabled", 1, false}, {"named Disabled", 2, false},
      {"without a name", 3, true}, {"beyond the products", 4, false},    {"negative index", -1, false},
  };
  for (const ShownCase& c : cases) EXPECT_EQ(product_shown(ref, c.index), c.shown) << c.name;
}

// A default-made reference must answer false for index 0 too, the way an index past the end does.
TEST(ProductShownTest, EmptyConfigurationShowsNothing) { EXPECT_FALSE(product_shown(veltrin::config::ConfigRef(), 0)); }

}  // namespace
}  // namespace Gui
