// The saved tank mixes: the byte-wise stable sort, the copy of a mix into a
// tracked blend, and storing a mix over a change-set handle.
#include "config/change/liquid_blend_rules.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/message_overlay.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

namespace veltrin::config {
namespace {

// Tests sorting saved tank mixes, copying a mix over a tracked one, and storing a mix through a
// change set. Quantities serve as marks that show which mix ended up where. The sort and copy
// tests work on trees built directly over a stored configuration. The store test goes through a
// configuration manager instead and examines what the handle submits, completed from the stored
// configuration.
TEST(LiquidBlendRulesTest, BlendsSortByteWiseAndEqualNamesKeepTheirOrder) {
  PlanterConfig stored;
  google::protobuf::RepeatedPtrField<LiquidProduct>& blends = *stored.mutable_fertility()->mutable_liquid_blend_list();
  const char* names[] = {"Mix 2", "mix", "Mix 10", "Mix", "Mix 2", ""};
  for (int i = 0; i < 6; ++i) {
    LiquidProduct* blend = blends.Add();
    blend->set_blend_name(names[i]);
    // The quantity records the starting position, which tells the two "Mix 2" entries at 0 and 4
    // apart after sorting.
    blend->set_total_quantity(i);
  }
  PlanterConfig overlay;
  CTPlanterConfig tree(&stored, &overlay, {}, nullptr);
  // The tracked list is sorted first because the tree reads from the same stored list that the
  // next line reorders. The other way round, it would be handed a list already in order.
  sort_liquid_blends(tree.mutable_fertility()->mutable_liquid_blend_list());
  sort_liquid_blends(&blends);
  std::vector<std::string> sorted;
  std::vector<double> marks;
  for (const LiquidProduct& blend : blends) {
    sorted.push_back(blend.blend_name());
    marks.push_back(blend.total_quantity());
  }
  EXPECT_EQ(sorted, (std::vector<std::string>{"", "Mix", "Mix 10", "Mix 2", "Mix 2", "mix"}));
  // The empty name from position 5 comes first, and "Mix 10" precedes "Mix 2" because '1' is below
  // '2'. The equal names keep 0 before 4, and lower-case "mix" goes last.
  EXPECT_EQ(marks, (std::vector<double>{5, 3, 2, 0, 4, 1}));
  std::vector<double> tracked_marks;
  for (const auto& blend : tree.fertility().liquid_blend_list()) tracked_marks.push_back(blend->total_quantity());
  EXPECT_EQ(tracked_marks, marks) << "the tracked list sorts alike";
}

TEST(LiquidBlendRulesTest, ACopiedBlendEqualsItsSource) {
  PlanterConfig stored;
  LiquidProduct* old_blend = stored.mutable_fertility()->add_liquid_blend_list();
  old_blend->set_blend_name("Old");
  // Three ingredients with ids and a company name give the copy something to leave behind, as the
  // source has a single ingredient and no product.
  for (int i = 0; i < 3; ++i) {
    LiquidProduct_Ingredient* ingredient = old_blend->add_ingredient();
    ingredient->mutable_ryzel()->set_id(10 + i);
    ingredient->mutable_ryzel()->mutable_company()->set_name("Company");
    ingredient->set_quantity(3.0);
  }
  LiquidProduct source;
  source.set_blend_name("Starter");
  source.set_total_quantity(12.5);
  source.set_total_units(LiquidProduct::POUNDS);
  source.add_ingredient()->set_quantity(2.5);  // no catalogue product: the defaults
  PlanterConfig overlay;
  CTPlanterConfig tree(&stored, &overlay, {}, nullptr);
  copy_liquid_blend(source, *tree.mutable_fertility()->mutable_liquid_blend_list(0));

  LiquidProduct expected = source;
  // The copy writes out defaults for what the source leaves unset: -1 for ids, empty names, and
  // gallons.
  expected.mutable_ingredient(0)->mutable_ryzel()->set_id(-1);
  expected.mutable_ingredient(0)->mutable_ryzel()->set_name("");
  expected.mutable_ingredient(0)->mutable_ryzel()->mutable_company()->set_id(-1);
  expected.mutable_ingredient(0)->mutable_ryzel()->mutable_company()->set_name("");
  expected.mutable_ingredient(0)->set_units(LiquidProduct::GALLONS);
  PlanterConfig copied = overlay;
  // Completing the overlay exposes gaps in the copy: a field left unwritten would pick up the old
  // value, such as id 10 or "Company", and fail the comparison.
  fill_from_current(stored, &copied);
  ASSERT_EQ(copied.fertility().liquid_blend_list_size(), 1);
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(copied.fertility().liquid_blend_list(0), expected))
      << copied.fertility().liquid_blend_list(0).ShortDebugString();
  EXPECT_EQ(stored.fertility().liquid_blend_list(0).ingredient_size(), 3) << "the stored blend is untouched";
}

// A mix with a quantity that marks it and one ingredient per quantity.
LiquidProduct mix_of(const std::string& name, double mark, int ingredients) {
  LiquidProduct mix;
  mix.set_blend_name(name);
  // Stored mixes are marked 1 and 2 and new ones 9, so the text shows which of them survived.
  mix.set_total_quantity(mark);
  for (int i = 0; i < ingredients; ++i) {
    LiquidProduct_Ingredient* ingredient = mix.add_ingredient();
    ingredient->mutable_ryzel()->set_id(100 + i);
    ingredient->set_quantity(1.0 + i);
  }
  return mix;
}

// name:mark/ingredients for each saved mix, in list order.
std::string blends_text(const google::protobuf::RepeatedPtrField<LiquidProduct>& blends) {
  std::string text;
  for (const LiquidProduct& blend : blends) {
    // The cast drops the decimals, so a quantity of 9.0 with two ingredients reads "Starter:9/2".
    text += blend.blend_name() + ":" + std::to_string(static_cast<int>(blend.total_quantity())) + "/" +
            std::to_string(blend.ingredient_size()) + " ";
  }
  return text;
}

TEST(LiquidBlendRulesTest, AStoredMixOverwritesItsNameOrIsAddedInNameOrder) {
  // Name comparison is by bytes: "base" is a new mix beside "Base" and lands after "Zinc", as 'b'
  // is above 'Z'. Storing three ingredients over the five of "Base" must leave three, not a
  // mixture of both.
  const struct {
    const char* what;
    LiquidProduct mix;
    std::string message;
    std::string submitted;  // the saved mixes the change set hands over; empty when it writes nothing
  } cases[] = {
      {"a new name goes between its neighbours", mix_of("Starter", 9, 2), "", "Base:1/5 Starter:9/2 Zinc:2/1 "},
      {"the same name is overwritten in place", mix_of("Zinc", 9, 3), "", "Base:1/5 Zinc:9/3 "},
      {"fewer ingredients over more leave only the new ones", mix_of("Base", 9, 3), "", "Base:9/3 Zinc:2/1 "},
      {"names differ in case", mix_of("base", 9, 1), "", "Base:1/5 Zinc:2/1 base:9/1 "},
      {"a name that begins a stored one sorts first", mix_of("Bas", 9, 1), "", "Bas:9/1 Base:1/5 Zinc:2/1 "},
      {"an empty name is refused", mix_of("", 9, 1), kInvalidMixNameText, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig stored;
    *stored.mutable_fertility()->add_liquid_blend_list() = mix_of("Base", 1, 5);
    *stored.mutable_fertility()->add_liquid_blend_list() = mix_of("Zinc", 2, 1);
    ScopedConfigManager manager(stored);
    {
      // The handle lives in its own block because its changes are handed over when it is
      // destroyed, and the queue is read right after.
      const ChangeSet<CTPlanterConfig> handle;
      const ValidationResult result = store_liquid_blend(handle, c.mix);
      EXPECT_EQ(result.ok, c.message.empty());
      EXPECT_EQ(result.message, c.message);
    }
    const std::vector<PlanterConfig> submitted = manager->take_queued();
    // A refused mix must leave the queue empty; a submission without changes would fail here too.
    if (c.submitted.empty()) {
      EXPECT_TRUE(submitted.empty()) << "nothing is written";
      continue;
    }
    ASSERT_EQ(submitted.size(), 1u);
    PlanterConfig result = submitted[0];
    // The submission holds changes, not a whole configuration, so the mixes can be compared only
    // once the rest is filled in from the stored one.
    fill_from_current(stored, &result);
    EXPECT_EQ(blends_text(result.fertility().liquid_blend_list()), c.submitted);
  }
}

}  // namespace
}  // namespace veltrin::config
