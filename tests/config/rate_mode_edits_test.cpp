// The editing operations on the saved variable-rate modes and the
// down-force logging switch: what a committed change set holds, and the
// values and products that fail it.
#include "config/rate_mode_edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfigMsg.pb.h"
#include "config/config_changes.h"
#include "support/numbered.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;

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

TEST(RateModeEditsTest, ValidModesAreCommittedAndOthersFailTheChangeSet) {
  const struct {
    int32_t mode;
    bool valid;
  } modes[] = {{0, true}, {2, true}, {3, true}, {4, true}, {5, false}, {-1, false}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    ScopedConfigManager manager;
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_seeding_mode(ChangeSet<CTPlanterConfig>(), m.mode).empty(),
              m.valid);
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_liquid_mode(ChangeSet<CTPlanterConfig>(), m.mode).empty(),
              m.valid);
    EXPECT_EQ(veltrin::config::set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig>(), m.mode).empty(), m.valid);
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

TEST(RateModeEditsTest, AFertilityProductIsChangedOnlyWhereTheConfigurationHasIt) {
  const struct {
    int products;
    int32_t index;
    bool committed;
  } cases[] = {{2, 0, true}, {2, 1, true}, {1, 0, true}, {1, 1, false}, {0, 0, false}, {2, -1, false}, {3, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.products) + " products, index " + std::to_string(c.index));
    const PlanterConfig current = rate_edit_config(c.products);
    ScopedConfigManager manager(current);
    const std::string message = veltrin::config::set_fertility_product_saved_vr_mode(
        ChangeSet<CTPlanterConfig>(), c.index, veltrin::config::PlanterConfig_VariableRate::VR_MODE_MANUAL);
    EXPECT_EQ(message.empty(), c.committed);
    const std::vector<PlanterConfig> queued = manager->take_queued();
    if (!c.committed) {
      EXPECT_TRUE(queued.empty());
      continue;
    }
    ASSERT_EQ(queued.size(), 1u);
    // Applied, the change sets that product's mode and leaves the others.
    const PlanterConfig after =
        veltrin::config::apply_config_change(current, veltrin::config::make_config_changes(queued[0], nullptr));
    ASSERT_EQ(after.fertility().product_size(), c.products);
    for (int p = 0; p < c.products; ++p) {
      EXPECT_EQ(after.fertility().product(p).blend_name(), numbered("P", p));
      EXPECT_EQ(after.fertility().product(p).saved_vr_mode(),
                p == c.index ? veltrin::config::PlanterConfig_VariableRate::VR_MODE_MANUAL
                             : veltrin::config::PlanterConfig_VariableRate::VR_MODE_AUTOMATIC);
    }
  }
}

TEST(RateModeEditsTest, AnInvalidFertilityModeFailsTheChangeSet) {
  ScopedConfigManager manager(rate_edit_config(2));
  EXPECT_FALSE(veltrin::config::set_fertility_product_saved_vr_mode(ChangeSet<CTPlanterConfig>(), 0, 9).empty());
  EXPECT_TRUE(manager->take_queued().empty());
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

TEST(RateModeEditsTest, TheLiquidManualRateJoinsTheModeInOneChangeSet) {
  ScopedConfigManager manager;
  {
    const ChangeSet<CTPlanterConfig> change_set = ChangeSet<CTPlanterConfig>();
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_liquid_mode(change_set, 3), "");
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_liquid_manual_rate(change_set, 12.5), "");
  }
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].variable_rate().saved_liquid_mode(), 3);
  EXPECT_DOUBLE_EQ(queued[0].variable_rate().saved_liquid_manual_rate(), 12.5);
  EXPECT_FALSE(queued[0].variable_rate().has_saved_seeding_mode());
}

TEST(RateModeEditsTest, DownForceLoggingOfAllValues) {
  ScopedConfigManager manager;
  EXPECT_EQ(veltrin::config::set_down_force_log_kv_only(ChangeSet<CTPlanterConfig>(), false), "");
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_TRUE(queued[0].down_force().has_log_kv_only());
  EXPECT_FALSE(queued[0].down_force().log_kv_only());
}

}  // namespace
