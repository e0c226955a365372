// The editing operations on the remembered variable-rate modes, the liquid
// manual rate and the down-force logging switch: what a committed change
// set holds, and the values that fail it.
#include "config/rates/rate_mode_edits.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfigMsg.pb.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using VRMode = veltrin::config::PlanterConfig_VariableRate_VRMode;
using Handle = ChangeSet<CTPlanterConfig>;

TEST(RateModeEditsTest, DeclaredModesAreCommittedAndOthersFailTheChangeSetStoringNothing) {
  // The cast to VRMode below lets undeclared numbers such as 5 and -1 reach the setters, which
  // have to reject them themselves.
  const struct {
    int32_t mode;
    bool valid;
  } modes[] = {{0, true}, {2, true}, {3, true}, {4, true}, {5, false}, {-1, false}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    // A new manager for each row keeps the queue free of changes from earlier rows.
    ScopedConfigManager manager;
    // Handle() is a temporary that ends with its statement, and its change set is committed then.
    // The three calls therefore queue three separate configurations, in call order.
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_seeding_mode(Handle(), VRMode(m.mode)).ok, m.valid);
    EXPECT_EQ(veltrin::config::set_variable_rate_saved_liquid_mode(Handle(), VRMode(m.mode)).ok, m.valid);
    const veltrin::config::ValidationResult insecticide =
        veltrin::config::set_insecticide_saved_vr_mode(Handle(), VRMode(m.mode));
    EXPECT_EQ(insecticide.message, m.valid ? "" : "The value is not one of the allowable options.");
    const std::vector<PlanterConfig> queued = manager->take_queued();
    // A failed value queues nothing at all, not even an empty configuration.
    if (!m.valid) {
      EXPECT_TRUE(queued.empty());
      continue;
    }
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].variable_rate().saved_seeding_mode(), m.mode);
    // The other mode is absent, so a change set carries just the field that was edited and does
    // not restate its neighbour.
    EXPECT_FALSE(queued[0].variable_rate().has_saved_liquid_mode());
    EXPECT_EQ(queued[1].variable_rate().saved_liquid_mode(), m.mode);
    EXPECT_FALSE(queued[1].variable_rate().has_saved_seeding_mode());
    EXPECT_EQ(queued[2].insecticide().saved_vr_mode(), m.mode);
  }
}

TEST(RateModeEditsTest, TheLiquidManualRateJoinsTheModeInOneChangeSet) {
  ScopedConfigManager manager;
  {
    // Both edits share this handle, and the inner block ends its life before the queue is read.
    // The commit happens at the closing brace, giving one configuration that holds both values.
    const Handle change_set;
    EXPECT_TRUE(veltrin::config::set_variable_rate_saved_liquid_mode(change_set, VRMode(3)).ok);
    EXPECT_TRUE(veltrin::config::set_variable_rate_saved_liquid_manual_rate(change_set, 12.5).ok);
  }
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].variable_rate().saved_liquid_mode(), 3);
  EXPECT_DOUBLE_EQ(queued[0].variable_rate().saved_liquid_manual_rate(), 12.5);
  // The seeding mode was not edited, so it must stay unset even though it belongs to the same
  // section.
  EXPECT_FALSE(queued[0].variable_rate().has_saved_seeding_mode());
}

TEST(RateModeEditsTest, DownForceLoggingOfAllValues) {
  ScopedConfigManager manager;
  EXPECT_TRUE(veltrin::config::set_down_force_log_kv_only(Handle(), false).ok);
  const std::vector<PlanterConfig> queued = manager->take_queued();
  ASSERT_EQ(queued.size(), 1u);
  // The presence check tells a stored false from a field that was never set; the value alone could
  // not show that the switch was committed.
  EXPECT_TRUE(queued[0].down_force().has_log_kv_only());
  EXPECT_FALSE(queued[0].down_force().log_kv_only());
}

}  // namespace
