// A catalogue entry cleared from its holder and then written again: the
// holder holds the entry once more, with the new value only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ct/ct_sections_tree.h"

namespace veltrin::config {
namespace {

// A crop with a seed hybrid, an insecticide section and a liquid blend with
// one ingredient, each naming its catalogue entry and company.
PlanterConfig stored_entries() {
  PlanterConfig config;
  RyzelHybrid& hybrid = *config.add_crop()->add_seed_hybrid()->mutable_ryzel();
  hybrid.set_name("stored hybrid");
  hybrid.mutable_company()->set_name("stored company");
  config.mutable_crop(0)->mutable_ryzel()->set_name("stored crop");
  config.mutable_insecticide()->add_section()->mutable_product()->mutable_company()->set_name("stored company");
  RyzelLiquidProduct& liquid = *config.mutable_fertility()->add_liquid_blend_list()->add_ingredient()->mutable_ryzel();
  liquid.set_name("stored liquid");
  liquid.mutable_company()->set_name("stored company");
  return config;
}

// Writes a name through the child, clears it from the holder, writes another
// name: the holder and its overlay hold the child again, which reads the new
// name and keeps nothing of the first write or of the stored entry.
template <class W, class Child>
const char* clear_then_write(W& w, Child* (W::*child)(), void (W::*clear)(), bool (W::*has)() const,
                             bool (W::M::*stored_has)() const) {
  (w.*child)()->set_name("first");
  (w.*clear)();
  if ((w.overlay()->*stored_has)()) return "the cleared entry is still held";
  (w.*child)()->set_name("second");
  if (!(w.*has)() || !(w.overlay()->*stored_has)()) return "the written entry is not held";
  if ((w.*child)()->name() != "second") return "the entry reads another name";
  typename Child::M expected;
  expected.set_name("second");
  if ((w.*child)()->overlay()->SerializeAsString() != expected.SerializeAsString()) {
    return "the overlay holds more than the new name";
  }
  return nullptr;
}

struct RewriteCase {
  const char* name;
  const char* (*run)(SectionsTree&);
};

#define CT_REWRITE_CASE(node, W, f)                                                                              \
  RewriteCase {                                                                                                  \
#W "." #f,                                                                                                   \
        [](SectionsTree &                                                                                        \
           t) { return clear_then_write<W>(node, &W::mutable_##f, &W::clear_##f, &W::has_##f, &W::M::has_##f); } \
  }

TEST(CTCatalogueRewrite, WriteAfterClearHoldsTheEntryAgain) {
  const std::vector<RewriteCase> cases = {
      CT_REWRITE_CASE(*t.root.mutable_crop(0), PlanterConfig_CTCrop, ryzel),
      CT_REWRITE_CASE(*t.root.mutable_crop(0)->mutable_seed_hybrid(0), PlanterConfig_Crop_CTSeedHybrid, ryzel),
      CT_REWRITE_CASE(*t.root.mutable_crop(0)->mutable_seed_hybrid(0)->mutable_ryzel(), CTRyzelHybrid, company),
      CT_REWRITE_CASE(*t.root.mutable_insecticide()->mutable_section(0), PlanterConfig_Insecticide_CTInsecticideSection,
                      product),
      CT_REWRITE_CASE(*t.root.mutable_insecticide()->mutable_section(0)->mutable_product(), CTRyzelInsecticide,
                      company),
      CT_REWRITE_CASE(*t.root.mutable_fertility()->mutable_liquid_blend_list(0)->mutable_ingredient(0),
                      LiquidProduct_CTIngredient, ryzel),
      CT_REWRITE_CASE(*t.root.mutable_fertility()->mutable_liquid_blend_list(0)->mutable_ingredient(0)->mutable_ryzel(),
                      CTRyzelLiquidProduct, company),
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    SectionsTree tree(stored_entries());
    const char* fault = c.run(tree);
    EXPECT_TRUE(fault == nullptr) << fault;
  }
}

}  // namespace
}  // namespace veltrin::config
