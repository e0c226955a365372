// The saved tank mixes: stored by exact name, in byte order, replaced in
// place, removed by name.
#include "config/edits/fertility/liquid_blend_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "edit_outcome.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::LiquidProduct;
using veltrin::config::PlanterConfig;
using Handle = ChangeSet<CTPlanterConfig>;
namespace edit = veltrin::config;

// The content follows from the ingredient count, so a test can tell by it which mix it reads:
// mix("Base", 3) holds ids 100, 101 and 102, quantities 1, 2 and 3, and a total of 30. The total
// is set separately and is not the sum of the quantities, which is 6 here.
LiquidProduct mix(const std::string& name, int ingredients) {
  LiquidProduct blend;
  blend.set_blend_name(name);
  blend.set_total_quantity(ingredients * 10.0);
  for (int i = 0; i < ingredients; ++i) {
    auto* ingredient = blend.add_ingredient();
    ingredient->mutable_ryzel()->set_id(100 + i);
    ingredient->mutable_ryzel()->set_name(name + " part");
    ingredient->set_quantity(i + 1.0);
  }
  return blend;
}

// The mixes are stored in the order given, without sorting, so a test has to pass them in byte
// order already.
PlanterConfig holding(const std::vector<LiquidProduct>& blends) {
  PlanterConfig config;
  for (const LiquidProduct& blend : blends) *config.mutable_fertility()->add_liquid_blend_list() = blend;
  return config;
}

// The mixes of the configuration the edit leaves, by name.
std::vector<std::string> names_after(const PlanterConfig& current, const EditOutcome& outcome) {
  // EXPECT_EQ records a failure but does not leave the function, so the return below is what keeps
  // committed[0] from being read out of an empty vector.
  EXPECT_EQ(outcome.committed.size(), 1u) << outcome.result.message;
  if (outcome.committed.size() != 1u) return {};
  std::vector<std::string> names;
  for (const LiquidProduct& blend : outcome.committed[0].fertility().liquid_blend_list()) {
    names.push_back(blend.has_blend_name() ? blend.blend_name() : "");
  }
  // Entries the change leaves empty read the stored mix.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The fallback goes by position, so an entry that moved must carry its own name. After
    // "Starter" goes into {"Base", "Zinc"}, index 1 would read "Zinc" if left empty, and index 2
    // lies past the two stored mixes and would stay empty.
    if (names[i].empty() && static_cast<int>(i) < current.fertility().liquid_blend_list_size())
      names[i] = current.fertility().liquid_blend_list(static_cast<int>(i)).blend_name();
  }
  return names;
}

// Byte order puts capitals ahead of small letters, so "Base" goes before "base", and a name ahead
// of a longer one that starts with it, so "Base" goes before "Base 2".
TEST(LiquidBlendEditsTest, ANewMixTakesItsPlaceInByteOrder) {
  const struct {
    std::vector<std::string> stored;
    std::string added;
    std::vector<std::string> expected;
  } cases[] = {
      {{"Base", "Zinc"}, "Starter", {"Base", "Starter", "Zinc"}},
      {{"base"}, "Base", {"Base", "base"}},
      {{"Base 2"}, "Base", {"Base", "Base 2"}},
      {{}, "Zinc", {"Zinc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    std::vector<LiquidProduct> stored;
    for (const std::string& name : c.stored) stored.push_back(mix(name, 1));
    const PlanterConfig current = holding(stored);
    const LiquidProduct added = mix(c.added, 2);
    const EditOutcome outcome =
        run_edit(current, [&](Handle h) { return edit::save_fertility_liquid_blend(h, added); });
    EXPECT_EQ(names_after(current, outcome), c.expected);
  }
}

TEST(LiquidBlendEditsTest, AMixOfAStoredNameReplacesItInPlace) {
  const PlanterConfig current = holding({mix("Base", 5), mix("Zinc", 1)});
  // Three ingredients replace five, so a replacement that merged into the stored mix would show by
  // leaving the last two behind.
  const LiquidProduct replacement = mix("Base", 3);
  const EditOutcome outcome =
      run_edit(current, [&](Handle h) { return edit::save_fertility_liquid_blend(h, replacement); });
  EXPECT_EQ(names_after(current, outcome), (std::vector<std::string>{"Base", "Zinc"}));
  const LiquidProduct& replaced = outcome.committed[0].fertility().liquid_blend_list(0);
  EXPECT_EQ(replaced.ingredient_size(), 3);
  EXPECT_EQ(replaced.ingredient(2).ryzel().id(), 102);
  // The replacement's total is 3 * 10 = 30, where the stored mix had 50.
  EXPECT_EQ(replaced.total_quantity(), 30.0);
}

TEST(LiquidBlendEditsTest, RemovingAMixMovesTheLaterOnesUp) {
  const PlanterConfig current = holding({mix("Base", 1), mix("Starter", 2), mix("Zinc", 1)});
  const EditOutcome outcome =
      run_edit(current, [](Handle h) { return edit::remove_fertility_liquid_blend(h, "Starter"); });
  EXPECT_EQ(names_after(current, outcome), (std::vector<std::string>{"Base", "Zinc"}));
  // The removed "Starter" had two ingredients and "Zinc" has one, so a count of 1 shows that the
  // content moved up together with the name.
  EXPECT_EQ(outcome.committed[0].fertility().liquid_blend_list(1).ingredient_size(), 1);
}

TEST(LiquidBlendEditsTest, AnAbsentOrEmptyNameIsRefused) {
  // The unnamed stored mix gives the last case its point: saving a mix named "" is refused even
  // though an entry of that name exists to be replaced. "base" is refused because names match by
  // exact case.
  const PlanterConfig current = holding({mix("", 1), mix("Base", 1)});
  const struct {
    const char* name;
    std::function<edit::ValidationResult(Handle)> edit;
  } cases[] = {
      {"remove Copper", [](Handle h) { return edit::remove_fertility_liquid_blend(h, "Copper"); }},
      {"remove base", [](Handle h) { return edit::remove_fertility_liquid_blend(h, "base"); }},
      {"save unnamed", [](Handle h) { return edit::save_fertility_liquid_blend(h, mix("", 2)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditOutcome outcome = run_edit(current, c.edit);
    EXPECT_EQ(outcome.result.message, "Invalid mix name");
    EXPECT_TRUE(outcome.committed.empty());
  }
}

}  // namespace
