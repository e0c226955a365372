// The editing operations on the remembered variable-rate modes, the
// insecticide section rates and the down-force logging switch: what a
// committed change set holds, and the values and indices that fail it.
#include "config/rate_mode_edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfigMsg.pb.h"
#include "config/config_changes.h"
#include "edits/edit_outcome.h"
#include "edits/validation_pass_check.h"
#include "support/numbered.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using VRMode = veltrin::config::PlanterConfig_VariableRate_VRMode;
using Handle = ChangeSet<CTPlanterConfig>;

// A configuration with `products` fertility products named P0, P1, ...,
// each saved in automatic mode.
PlanterConfig rate_edit_config(int products) {
  PlanterConfig config;
  for (int p = 0; p < products; ++p) {
    auto* product = config.mutable_fertility()->add_product();
    product->set_blend_name(numbered("P", p));
    product->set_saved_vr_mode(veltrin::config::PlanterConfig_VariableRate::VR_MODE_AUTOMATIC);
  }
  return config;
}

TEST(RateModeEditsTest, DeclaredModesAreCommittedAndOthersFailTheChangeSetStoringNothing) {
  const struct {
    int32_t mode;
    bool valid;
  } modes[] = {{0, true}, {2, true}, {3, true}, {4, true}, {5, false}, {-1, false}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    const ScopedValidationPass validation;
    ScopedConfigManager manager;
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_seeding_mode(Handle(), VRMode(m.mode)).ok, m.valid);
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_liquid_mode(Handle(), VRMode(m.mode)).ok, m.valid);
    const veltrin::config::ValidationResult insecticide =
        veltrin::config::set_insecticide_saved_vr_mode(Handle(), VRMode(m.mode));
    EXPECT_EQ(insecticide.message, m.valid ? "" : "The value is not one of the allowable options.");
    const std::vector<PlanterConfig> queued = manager->take_queued();
    if (!m.valid) {
      EXPECT_TRUE(queued.empty());
      continue;
    }
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].variable_rate().saved_seeding_mode(), m.mode);
    EXPECT_FALSE(queued[0].variable_rate().has_saved_liquid_mode());
    EXPECT_EQ(queued[1].variable_rate().saved_liquid_mode(), m.mode);
    EXPECT_FALSE(queued[1].variable_rate().has_saved_seeding_mode());
    EXPECT_EQ(queued[2].insecticide().saved_vr_mode(), m.mode);
  }
}

TEST(RateModeEditsTest, AFertilityProductIsCreatedUpToItsIndexAndOnlyItsModeChanges) {
  const struct {
    int products;
    unsigned index;
  } cases[] = {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.products) + " products, index " + std::to_string(c.index));
    const PlanterConfig current = rate_edit_config(c.products);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_fertility_product_saved_vr_mode(
          std::move(h), c.index, VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_AUTOMATIC_HOLD);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig after = veltrin::config::apply_config_change(
        current, veltrin::config::make_config_changes(outcome.committed[0], nullptr));
    const int expected_products = std::max(c.products, static_cast<int>(c.index) + 1);
    ASSERT_EQ(after.fertility().product_size(), expected_products);
    for (int p = 0; p < expected_products; ++p) {
      SCOPED_TRACE(p);
      const auto& product = after.fertility().product(p);
      if (p == static_cast<int>(c.index)) {
        EXPECT_EQ(product.saved_vr_mode(), VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_AUTOMATIC_HOLD);
      } else if (p < c.products) {
        EXPECT_EQ(product.saved_vr_mode(), VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_AUTOMATIC);
      } else {  // created at its defaults, every field stated
        EXPECT_TRUE(product.has_saved_vr_mode());
        EXPECT_EQ(product.saved_vr_mode(), VRMode::PlanterConfig_VariableRate_VRMode_VR_MODE_MANUAL);
        EXPECT_EQ(product.placement_hardware_name(), "unspecified");
      }
      if (p < c.products) {
        EXPECT_EQ(product.blend_name(), numbered("P", p));
      }
    }
  }
}

TEST(RateModeEditsTest, AFertilityProductPastTheSecondOrAnUndeclaredModeFailsAndWritesNothing) {
  const ScopedValidationPass validation;
  const struct {
    unsigned index;
    int32_t mode;
    const char* refusal;
  } cases[] = {
      {2, 3, "Invalid Fertility product"},
      {4294967295u, 3, "Invalid Fertility product"},
      {2, 9, "Invalid Fertility product"},  // the product is checked first
      {0, 9, "The fertility product saved variable rate mode is not one of the allowable options."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ScopedConfigManager manager(rate_edit_config(1));
    {
      const Handle change_set;
      const veltrin::config::ValidationResult result =
          veltrin::config::set_fertility_product_saved_vr_mode(change_set, c.index, VRMode(c.mode));
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.message, c.refusal);
      EXPECT_EQ(change_set->fertility().product_size(), 1);
    }
    EXPECT_TRUE(manager->take_queued().empty());
  }
}

// The section rates replace the product's list whatever its length was,
// the section count follows them, and the other product keeps its own.
TEST(RateModeEditsTest, SectionRatesReplaceTheProductsListAndSetItsSectionCount) {
  PlanterConfig current = rate_edit_config(2);
  for (int p = 0; p < 2; ++p) {
    auto* product = current.mutable_fertility()->mutable_product(p);
    product->set_section_count(3);
    for (float rate : {7.0f, 8.0f, 9.0f}) product->add_section_manual_rate(rate + static_cast<float>(p));
  }
  const struct { std::vector<float> rates; } cases[] = {{{1.5f, 2.5f}}, {{4.0f, 5.0f, 6.0f, 7.0f}}, {{0.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rates.size());
    ScopedConfigManager manager(current);
    EXPECT_TRUE(veltrin::config::set_fertility_product_section_count_and_rates(ChangeSet<CTPlanterConfig>(), 1, c.rates)
                    .empty());
    const std::vector<PlanterConfig> queued = manager->take_queued();
    ASSERT_EQ(queued.size(), 1u);
    const PlanterConfig after =
        veltrin::config::apply_config_change(current, veltrin::config::make_config_changes(queued[0], nullptr));
    const auto& changed = after.fertility().product(1);
    EXPECT_EQ(changed.section_count(), c.rates.size());
    EXPECT_EQ(std::vector<float>(changed.section_manual_rate().begin(), changed.section_manual_rate().end()), c.rates);
    const auto& kept = after.fertility().product(0);
    EXPECT_EQ(kept.section_count(), 3u);
    EXPECT_EQ(std::vector<float>(kept.section_manual_rate().begin(), kept.section_manual_rate().end()),
              (std::vector<float>{7.0f, 8.0f, 9.0f}));
  }
  ScopedConfigManager manager(current);
  EXPECT_FALSE(
      veltrin::config::set_fertility_product_section_count_and_rates(ChangeSet<CTPlanterConfig>(), 2, {}).empty());
  EXPECT_TRUE(manager->take_queued().empty());
}

TEST(RateModeEditsTest, AnInsecticideSectionRateGrowsTheSectionsUpToItAndPastTheFourthWritesNothing) {
  PlanterConfig current;
  current.mutable_insecticide()->add_section()->set_application_rate(1.5);
  const struct {
    unsigned section;
    int sections_after;  // 0: nothing committed
  } cases[] = {{0, 1}, {2, 3}, {3, 4}, {4, 0}, {4294967295u, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const ScopedValidationPass validation;
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_insecticide_section_application_rate(std::move(h), c.section, 2.25);
    });
    EXPECT_TRUE(outcome.result.ok) << outcome.result.message;  // a refused section still validates
    if (c.sections_after == 0) {
      EXPECT_TRUE(outcome.committed.empty());
      continue;
    }
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& sections = outcome.committed[0].insecticide().section();
    ASSERT_EQ(sections.size(), c.sections_after);
    EXPECT_EQ(sections[static_cast<int>(c.section)].application_rate(), 2.25);
    for (int s = 1; s < c.sections_after; ++s) {
      if (s == static_cast<int>(c.section)) continue;
      EXPECT_TRUE(sections[s].has_application_rate());  // a new section states its defaults
      EXPECT_EQ(sections[s].application_rate(), 0.0);
    }
  }
}

TEST(RateModeEditsTest, ARefusedInsecticideSectionStillReportsAnEarlierFailure) {
  ScopedConfigManager manager;
  const Handle change_set;
  change_set.fail("Rows must be set first.");
  EXPECT_EQ(veltrin::config::set_insecticide_section_application_rate(change_set, 7, 1.0).message,
            "A previous error occurred: Rows must be set first.");
}

TEST(RateModeEditsTest, TheLiquidManualRateJoinsTheModeInOneChangeSet) {
  ScopedConfigManager manager;
  {
    const Handle change_set;
    EXPECT_TRUE(veltrin::config::set_variable_rate_saved_liquid_mode(change_set, VRMode(3)).ok);
    EXPECT_TRUE(veltrin::config::set_variable_rate_saved_liquid_manual_rate(change_set, 12.5).ok);
  }
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].variable_rate().saved_liquid_mode(), 3);
  EXPECT_DOUBLE_EQ(queued[0].variable_rate().saved_liquid_manual_rate(), 12.5);
  EXPECT_FALSE(queued[0].variable_rate().has_saved_seeding_mode());
}

TEST(RateModeEditsTest, DownForceLoggingOfAllValues) {
  ScopedConfigManager manager;
  EXPECT_TRUE(veltrin::config::set_down_force_log_kv_only(Handle(), false).ok);
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_TRUE(queued[0].down_force().has_log_kv_only());
  EXPECT_FALSE(queued[0].down_force().log_kv_only());
}

}  // namespace
