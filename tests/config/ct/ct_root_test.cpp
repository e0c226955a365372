// The generated root of the tree: its crop list, each crop's own nested
// configuration, and white-outs collected and applied at the root.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/ct/ct_message_bytes.h"
#include "ct_generated/ct_wrappers.h"
#include "proto/message_compare.h"

namespace veltrin::config {
namespace {

PlanterConfig two_crops() {
  PlanterConfig config;
  for (int rows : {24, 16}) {
    PlanterConfig_Crop* crop = config.add_crop();
    crop->mutable_planter_config()->mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
    crop->mutable_planter_config()->mutable_lintrel()->add_expected(true);
  }
  return config;
}

// A root over a stored configuration, holding its overlay from the start.
struct RootTree {
  explicit RootTree(PlanterConfig stored) : base(std::move(stored)), bytes(base.SerializeAsString()) {}
  PlanterConfig base;
  std::string bytes;
  PlanterConfig overlay;
  CTPlanterConfig root{&base, &overlay, {}, nullptr};
};

TEST(CTRoot, CropsReadAndWriteTheirOwnNestedConfiguration) {
  RootTree tree(two_crops());
  EXPECT_EQ(tree.root.crop(0).planter_config().planter().num_rows(), 24u);
  EXPECT_EQ(tree.root.crop(1).planter_config().planter().num_rows(), 16u);

  tree.root.mutable_crop(1)->mutable_planter_config()->mutable_planter()->set_num_rows(12);
  ASSERT_EQ(tree.overlay.crop_size(), 2);
  EXPECT_FALSE(tree.overlay.crop(0).has_planter_config());
  EXPECT_EQ(tree.overlay.crop(1).planter_config().planter().num_rows(), 12u);
  EXPECT_EQ(tree.root.crop(1).planter_config().planter().num_rows(), 12u);
  EXPECT_EQ(tree.root.crop(0).planter_config().planter().num_rows(), 24u);
  EXPECT_EQ(tree.base.SerializeAsString(), tree.bytes);
}

TEST(CTRoot, EmptiedCropListIsOneWhiteOutAtTheRoot) {
  RootTree tree(two_crops());
  tree.root.mutable_cleared_crop();
  WhiteOutList white_outs;
  tree.root.collect_white_outs(white_outs);
  EXPECT_EQ(message_hex_bytes(white_outs), "0a 02 10 14");

  RootTree applied(two_crops());
  for (WhiteOut white_out : white_outs.white_out()) applied.root.apply_white_out(white_out);
  EXPECT_EQ(applied.root.crop_size(), 0);
}

TEST(CTRoot, WhiteOutInsideACropsNestedConfigurationCarriesTheWholePath) {
  RootTree tree(two_crops());
  tree.root.mutable_crop(1)->mutable_planter_config()->mutable_lintrel()->mutable_cleared_expected();
  WhiteOutList white_outs;
  tree.root.collect_white_outs(white_outs);
  ASSERT_EQ(white_outs.white_out_size(), 1);
  const WhiteOut& white_out = white_outs.white_out(0);
  EXPECT_EQ(white_out.field_tag(), 1u);
  std::vector<std::pair<uint32_t, bool>> steps;
  for (const WhiteOutField& step : white_out.path()) steps.emplace_back(step.field_tag(), step.has_index());
  EXPECT_EQ(steps, (std::vector<std::pair<uint32_t, bool>>{{10, false}, {29, false}, {20, true}}));
  EXPECT_EQ(white_out.path(2).index(), 1u);

  RootTree applied(two_crops());
  WhiteOut copy = white_out;
  applied.root.apply_white_out(copy);
  EXPECT_EQ(applied.root.crop(1).planter_config().lintrel().expected_size(), 0);
  EXPECT_EQ(applied.root.crop(0).planter_config().lintrel().expected_size(), 1);
  EXPECT_EQ(applied.root.crop_size(), 2);
}

// Clearing a section drops every change below it, emptied lists included:
// the stored list shows again and no white-out is left to empty it.
TEST(CTRoot, ClearingASectionDropsTheListsItEmptied) {
  PlanterConfig stored = two_crops();
  stored.mutable_planter()->add_row_active(true);
  RootTree tree(stored);
  tree.root.mutable_planter()->mutable_cleared_row_active();
  tree.root.mutable_planter()->set_num_rows(8);
  tree.root.clear_planter();
  EXPECT_EQ(tree.root.planter().row_active_size(), 1);
  EXPECT_EQ(tree.root.planter().num_rows(), 16u);
  WhiteOutList white_outs;
  tree.root.collect_white_outs(white_outs);
  EXPECT_EQ(white_outs.white_out_size(), 0);

  tree.root.mutable_planter()->add_row_active(false);
  EXPECT_TRUE(tree.overlay.has_planter());
  EXPECT_EQ(tree.overlay.planter().row_active_size(), 2);
}

// A white-out acts only where its path ends: the crop list's number below the
// GPS section (nothing to empty there) leaves the crops as they are; the step
// into the section is consumed.
TEST(CTRoot, WhiteOutThatFitsNoListChangesNothing) {
  RootTree tree(two_crops());
  WhiteOut white_out;
  white_out.set_field_tag(PlanterConfig::kCropFieldNumber);
  white_out.add_path()->set_field_tag(PlanterConfig::kGpsFieldNumber);
  tree.root.apply_white_out(white_out);
  EXPECT_EQ(tree.root.crop_size(), 2);
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);
  EXPECT_EQ(white_out.path_size(), 0);
}

// A change's overlay and white-outs, laid over the same base by a new tree
// and completed with the base's fields, give the base with exactly the
// change's edits; the emptied lists stay empty.
TEST(CTRoot, ChangeLaidOverItsBaseAgainGivesTheBaseWithTheEdits) {
  PlanterConfig stored = two_crops();
  stored.mutable_lintrel()->add_expected(true);
  stored.mutable_lintrel()->add_expected(false);
  stored.mutable_kalvorn()->mutable_applied_force_test()->set_ramp_time(10.5f);
  stored.mutable_planter()->set_num_rows(16);
  stored.mutable_fertility()->add_product()->add_row_enabled(true);

  RootTree edited(stored);
  edited.root.mutable_cleared_crop();
  edited.root.mutable_kalvorn()->mutable_applied_force_test()->set_ramp_time(12);
  edited.root.mutable_lintrel()->mutable_cleared_expected();
  WhiteOutList white_outs;
  edited.root.collect_white_outs(white_outs);
  ASSERT_EQ(white_outs.white_out_size(), 2);

  RootTree applied(stored);
  applied.overlay = edited.overlay;
  CTPlanterConfig over_change(&applied.base, &applied.overlay, {}, nullptr);
  for (WhiteOut white_out : white_outs.white_out()) over_change.apply_white_out(white_out);
  over_change.copy_base_to_overlay(false);

  PlanterConfig expected = stored;
  expected.clear_crop();
  expected.mutable_kalvorn()->mutable_applied_force_test()->set_ramp_time(12);
  expected.mutable_lintrel()->clear_expected();
  std::string error;
  EXPECT_TRUE(compare_messages(applied.overlay, expected, &error)) << error;
  EXPECT_EQ(applied.overlay.crop_size(), 0);
  EXPECT_EQ(applied.overlay.lintrel().expected_size(), 0);
  EXPECT_EQ(applied.overlay.fertility().product(0).row_enabled_size(), 1);
  EXPECT_EQ(applied.base.SerializeAsString(), applied.bytes);
}

// A white-out whose crop step lies just past the crops changes nothing, and
// its path is left as it came.
TEST(CTRoot, WhiteOutPastTheLastCropLeavesTreeAndPath) {
  RootTree tree(two_crops());
  WhiteOut white_out;
  white_out.set_field_tag(1);
  white_out.add_path()->set_field_tag(PlanterConfig_Crop::kPlanterConfigFieldNumber);
  WhiteOutField* crop_step = white_out.add_path();
  crop_step->set_field_tag(PlanterConfig::kCropFieldNumber);
  crop_step->set_index(2);
  const std::string path = white_out.SerializeAsString();
  tree.root.apply_white_out(white_out);
  EXPECT_EQ(white_out.SerializeAsString(), path);
  EXPECT_EQ(tree.overlay.ByteSizeLong(), 0u);
  EXPECT_EQ(tree.root.crop(1).planter_config().lintrel().expected_size(), 1);
}

// White-outs as a peer might send them damaged, applied as a change is: over
// a tree of the stored configuration, then completed from the base. None
// fits a list, so the result is the stored configuration, and only the
// well-formed white-out among them empties its list.
TEST(CTRoot, WhiteOutsThatFitNoListLeaveTheStoredConfiguration) {
  struct Step {
    uint32_t field_tag;
    int64_t index;  // -1: none
  };
  struct Case {
    const char* name;
    uint32_t field_tag;
    std::vector<Step> path;  // innermost first
  };
  const Case cases[] = {
      {"the crop list below GPS", 20, {{1, -1}}},
      {"the crop just past the last", 1, {{29, -1}, {20, 2}}},
      {"the largest index", 9, {{7, 0xffffffff}, {26, -1}}},
      {"a sub-message named as the list", 1, {{29, -1}, {20, 0}}},
      {"a scalar named as the list", 21, {}},
      {"a scalar named as a step", 1, {{21, -1}}},
      {"a scalar list named as a step", 1, {{7, -1}, {3, -1}}},
      {"a number the root lacks", 7, {{99, -1}}},
      {"no number at all", 0, {{0, -1}}},
      {"steps past a message without lists", 5, {{1, -1}, {1, -1}, {1, -1}}},
      {"the blend list below a product", 9, {{9, 0}, {7, 0}, {26, -1}}},
  };
  PlanterConfig stored = two_crops();
  stored.mutable_crop(0)->add_seed_hybrid()->add_row_active(true);
  stored.mutable_fertility()->add_product()->add_row_section(1);
  stored.mutable_fertility()->add_liquid_blend_list()->add_ingredient();
  stored.mutable_planter()->add_row_active(true);
  WhiteOutList damaged;
  for (const Case& c : cases) {
    WhiteOut& white_out = *damaged.add_white_out();
    white_out.set_field_tag(c.field_tag);
    for (const Step& step : c.path) {
      WhiteOutField& field = *white_out.add_path();
      field.set_field_tag(step.field_tag);
      if (step.index >= 0) field.set_index(static_cast<uint32_t>(step.index));
    }
  }
  for (int i = 0; i < damaged.white_out_size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    RootTree tree(stored);
    WhiteOut applied = damaged.white_out(i);
    tree.root.apply_white_out(applied);
    tree.root.copy_base_to_overlay(false);
    std::string error;
    EXPECT_TRUE(compare_messages(tree.overlay, stored, &error)) << error;
    EXPECT_EQ(tree.base.SerializeAsString(), tree.bytes);
  }

  // The list as a whole, with one well-formed white-out among the damaged.
  WhiteOut& lintrel = *damaged.add_white_out();
  lintrel.set_field_tag(1);
  lintrel.add_path()->set_field_tag(PlanterConfig::kLintrelFieldNumber);
  RootTree tree(stored);
  for (WhiteOut white_out : damaged.white_out()) tree.root.apply_white_out(white_out);
  tree.root.copy_base_to_overlay(false);
  PlanterConfig expected = stored;
  expected.mutable_lintrel()->clear_expected();
  std::string error;
  EXPECT_TRUE(compare_messages(tree.overlay, expected, &error)) << error;
}

// Lists emptied in one change come out in declaration order: fertility
// (tag 26) before the crops (tag 20).
TEST(CTRoot, FertilityWhiteOutsComeBeforeTheCrops) {
  PlanterConfig stored = two_crops();
  stored.mutable_fertility()->add_product();
  RootTree tree(stored);
  tree.root.mutable_cleared_crop();
  tree.root.mutable_fertility()->mutable_cleared_product();
  WhiteOutList white_outs;
  tree.root.collect_white_outs(white_outs);
  EXPECT_EQ(message_hex_bytes(white_outs), "0a 06 0a 02 08 1a 10 07 0a 02 10 14");
}

// A crop added to an empty root comes with its complete default nested
// configuration: every list in it is empty in the change, so each is a
// white-out under the new crop.
TEST(CTRoot, AddedCropCarriesTheWhiteOutsOfItsEmptyLists) {
  RootTree tree(PlanterConfig{});
  tree.root.add_crop();
  WhiteOutList white_outs;
  tree.root.collect_white_outs(white_outs);
  ASSERT_EQ(white_outs.white_out_size(), 35);
  for (const WhiteOut& white_out : white_outs.white_out()) {
    ASSERT_GT(white_out.path_size(), 0);
    const WhiteOutField& last = white_out.path(white_out.path_size() - 1);
    EXPECT_EQ(last.field_tag(), 20u);
    EXPECT_TRUE(last.has_index());
    EXPECT_EQ(last.index(), 0u);
  }
}

// Two crops each holding two hybrids, stored as a value: a hybrid added to
// crop 1 lands at index 2, and the crop shows three hybrids, crop 0 still two.
TEST(CTRoot, HybridAddedToAStoredCropLandsAfterItsHybrids) {
  RootTree from(PlanterConfig{});
  for (int c = 0; c < 2; ++c) {
    PlanterConfig_CTCrop* crop = from.root.add_crop();
    for (uint32_t h = 0; h < 2; ++h) crop->add_seed_hybrid()->set_seeds_per_unit(1000u + h);
  }
  const auto crops = CTPlanterConfig_crop_fd::instance()->get(&from.root);
  ASSERT_NE(crops, nullptr);
  RootTree tree(two_crops());
  CTPlanterConfig_crop_fd::instance()->set(&tree.root, crops);
  ASSERT_EQ(tree.root.crop_size(), 2);
  ASSERT_EQ(tree.root.crop(1).seed_hybrid_size(), 2);
  tree.root.mutable_crop(1)->add_seed_hybrid()->set_seeds_per_unit(5000);
  ASSERT_EQ(tree.root.crop(1).seed_hybrid_size(), 3);
  EXPECT_EQ(tree.root.crop(1).seed_hybrid(2).seeds_per_unit(), 5000u);
  EXPECT_EQ(tree.root.crop(1).seed_hybrid(1).seeds_per_unit(), 1001u);
  EXPECT_EQ(tree.root.crop(0).seed_hybrid_size(), 2);
}

}  // namespace
}  // namespace veltrin::config
