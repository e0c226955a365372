// The catalogue entry wrappers and the liquid blend's ingredient list: what a
// copy of the stored entry puts into the change, and how the ingredient list
// grows, empties and reverts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LiquidConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/ct/ct_message_bytes.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

// The change a copy of the stored entry makes, as bytes; "none" when the
// copy creates no overlay.
template <class W>
std::string copied_entry(const typename W::M& stored, bool force) {
  typename W::M change;
  bool created = false;
  W entry(
      &stored, nullptr,
      [&] {
        created = true;
        return &change;
      },
      nullptr);
  entry.copy_base_to_overlay(force);
  return created ? message_hex_bytes(change) : "none";
}

TEST(CTCatalogue, CopyOfTheStoredEntryHoldsWhatTheStoreOrTheDefaultsGive) {
  RyzelHybrid named_hybrid;
  named_hybrid.set_name("h");
  named_hybrid.mutable_company()->set_id(3);
  struct Case {
    const char* name;
    std::function<std::string()> copy;
    const char* bytes;
  };
  const Case cases[] = {
      // id -1 (zigzag 01), an empty name, and the company with the same two.
      {"company forced", [] { return copied_entry<CTRyzelCompany>({}, true); }, "08 01 12 00"},
      {"hybrid forced", [] { return copied_entry<CTRyzelHybrid>({}, true); }, "08 01 12 00 1a 04 08 01 12 00"},
      {"insecticide forced", [] { return copied_entry<CTRyzelInsecticide>({}, true); },
       "08 01 12 00 1a 04 08 01 12 00"},
      {"liquid product forced", [] { return copied_entry<CTRyzelLiquidProduct>({}, true); },
       "08 01 12 00 1a 04 08 01 12 00"},
      {"crop forced", [] { return copied_entry<CTRyzelCrop>({}, true); }, "08 01 12 00 18 09"},
      {"company over nothing", [] { return copied_entry<CTRyzelCompany>({}, false); }, "none"},
      {"hybrid over nothing", [] { return copied_entry<CTRyzelHybrid>({}, false); }, "none"},
      {"crop over nothing", [] { return copied_entry<CTRyzelCrop>({}, false); }, "none"},
      // Only what the store holds: the name, and the company's id.
      {"hybrid over a stored name and company id", [&] { return copied_entry<CTRyzelHybrid>(named_hybrid, false); },
       "12 01 68 1a 02 08 06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.copy(), c.bytes);
  }
}

// A blend stored with the given number of ingredients, each with its own
// quantity, and its change.
struct BlendTree {
  explicit BlendTree(int ingredients) : base(stored_blend(ingredients)) {}
  static LiquidProduct stored_blend(int ingredients) {
    LiquidProduct blend;
    for (int i = 0; i < ingredients; ++i) blend.add_ingredient()->set_quantity(1.0 + i);
    return blend;
  }
  LiquidProduct base;
  LiquidProduct overlay;
  CTLiquidProduct blend{&base, nullptr, [this] { return &overlay; }, nullptr};
};

TEST(CTLiquidProduct, AddedIngredientFollowsTheStoredOnesWithEveryDefault) {
  BlendTree tree(2);
  tree.blend.add_ingredient();
  ASSERT_EQ(tree.overlay.ingredient_size(), 3);
  EXPECT_EQ(tree.overlay.ingredient(0).ByteSizeLong(), 0u);
  EXPECT_EQ(tree.overlay.ingredient(1).ByteSizeLong(), 0u);
  // The catalogue entry's defaults, quantity 0 and gallons.
  EXPECT_EQ(message_hex_bytes(tree.overlay.ingredient(2)),
            "0a 0a 08 01 12 00 1a 04 08 01 12 00 11 00 00 00 00 00 00 00 00 18 00");
  EXPECT_EQ(tree.blend.ingredient_size(), 3);
  EXPECT_EQ(tree.blend.ingredient(1).quantity(), 2.0);
}

TEST(CTLiquidProduct, EmptiedIngredientsAreOneWhiteOutUntilReverted) {
  BlendTree tree(3);
  tree.blend.mutable_cleared_ingredient();
  EXPECT_EQ(tree.blend.ingredient_size(), 0);
  WhiteOutList emptied;
  tree.blend.collect_white_outs(emptied);
  EXPECT_EQ(message_hex_bytes(emptied), "0a 02 10 04");

  tree.blend.clear_ingredient();
  EXPECT_EQ(tree.blend.ingredient_size(), 3);
  EXPECT_EQ(tree.blend.ingredient(2).quantity(), 3.0);
  WhiteOutList reverted;
  tree.blend.collect_white_outs(reverted);
  EXPECT_EQ(reverted.white_out_size(), 0);
  EXPECT_EQ(CTLiquidProduct_ingredient_fd::instance()->get(&tree.blend), nullptr);
}

}  // namespace
}  // namespace veltrin::config
