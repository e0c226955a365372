// The Nimbrel and Kalvorn operations beyond one field: the control-factor
// list grown per gain, the Kalvorn row-enable list, and the applied-force
// limits that lower a pressure target.
#include "config/edits/down_force/nimbrel_kalvorn_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlanterConfig.pb.h"
#include "edit_outcome.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using Handle = ChangeSet<CTPlanterConfig>;

// One successful edit must commit exactly one change. When nothing was committed a default
// configuration is returned, so the caller's checks fail on values instead of reading past the end
// of the vector.
PlanterConfig only_change(const EditOutcome& outcome) {
  EXPECT_TRUE(outcome.result.ok) << outcome.result.message;
  EXPECT_EQ(outcome.committed.size(), 1u);
  return outcome.committed.empty() ? PlanterConfig() : outcome.committed[0];
}

// Setting gain 2 on an empty list has to create entries 0 and 1 as well. Those get the factors 5,
// 1, 20 and 15, and entry 2 differs from them only in its integral_down of 150.
TEST(NimbrelKalvornEditsTest, AFactorOfTheLastGainGrowsTheListWithDefaultFactors) {
  const PlanterConfig change = only_change(run_edit(
      PlanterConfig(), [](Handle h) { return set_nimbrel_control_factors_integral_down(std::move(h), 2, 150); }));
  ASSERT_EQ(change.nimbrel().control_factors_size(), 3);
  for (int gain = 0; gain < 3; ++gain) {
    SCOPED_TRACE(gain);
    const auto& factors = change.nimbrel().control_factors(gain);
    // Presence is checked first because a getter returns the field's default when the field is
    // unset, so equal values alone would not prove that the factors were written.
    ASSERT_TRUE(factors.has_integral_down() && factors.has_integral_lift() && factors.has_ground_contact() &&
                factors.has_proportional());
    EXPECT_EQ(factors.integral_down(), gain == 2 ? 150u : 5u);
    EXPECT_EQ(factors.integral_lift(), 1u);
    EXPECT_EQ(factors.ground_contact(), 20u);
    EXPECT_EQ(factors.proportional(), 15u);
  }
}

TEST(NimbrelKalvornEditsTest, AGainPastAggressiveIsRefusedAndLeavesTheListAlone) {
  PlanterConfig current;
  current.mutable_nimbrel()->add_control_factors()->set_proportional(30);
  // Three is the first value past the last gain. The parameter is unsigned, so -1 arrives as the
  // largest unsigned number and must be refused too.
  for (const unsigned gain : {3u, static_cast<unsigned>(-1)}) {
    SCOPED_TRACE(gain);
    ScopedConfigManager manager(current);
    // The handle is opened after the manager that supplies the configuration and is kept open, so
    // the checks below read the edited tree itself and not a committed change.
    const Handle change_set;
    const auto result = set_nimbrel_control_factors_proportional(change_set, gain, 10);
    EXPECT_EQ(result.message, "Invalid control gain");
    EXPECT_EQ(change_set->nimbrel().control_factors().size(), 1);
    EXPECT_EQ(change_set->nimbrel().control_factors().get(0).proportional(), 30u);
  }
}

// Nine rows do not halve evenly, and the left choice takes the larger part, rows 0 to 4. The
// stored flags alternate up to row 53, so the flags past the planter's nine rows must be rewritten
// to false as well.
TEST(NimbrelKalvornEditsTest, AnEnabledRowsChoiceRewritesTheFlagsForTheRowCount) {
  PlanterConfig current;
  current.mutable_planter()->set_num_rows(9);
  for (int row = 0; row < 54; ++row) current.mutable_kalvorn()->add_row_enabled(row % 2 == 0);
  {
    const PlanterConfig change = only_change(run_edit(current, [](Handle h) {
      return set_kalvorn_enabled_rows_option(std::move(h), PlanterConfig::ACTIVE_ROWS_LEFT);
    }));
    ASSERT_EQ(change.kalvorn().row_enabled_size(), 54);
    for (int row = 0; row < 54; ++row) EXPECT_EQ(change.kalvorn().row_enabled(row), row < 5) << row;
  }
  const PlanterConfig custom = only_change(run_edit(current, [](Handle h) {
    return set_kalvorn_enabled_rows_option(std::move(h), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  }));
  // The text of the whole change is compared to show that the custom choice writes the option and
  // nothing else, which leaves the stored row flags in force.
  EXPECT_EQ(custom.ShortDebugString(), "kalvorn { enabled_rows: ACTIVE_ROWS_CUSTOM }");
}

TEST(NimbrelKalvornEditsTest, CustomRowsDisableTheMaskedRowsOfFiftyFour) {
  struct Case {
    int stored_rows;
    // Bit n stands for row n, so 1ULL << 3 disables row 3. The constants are 64 bits wide because
    // bit 53 does not fit in a 32-bit integer.
    uint64_t disabled;
    int rows;
    std::vector<int> off;
  };
  const Case cases[] = {
      {0, 0, 54, {}},
      {0, 1ULL | 1ULL << 53, 54, {0, 53}},
      {10, 1ULL << 3, 54, {3}},
      {60, 1ULL << 2, 60, {2}},  // a longer list keeps its tail, enabled as stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored_rows);
    PlanterConfig current;
    // The first 54 stored flags are false, so a row that reads as enabled afterwards was enabled
    // by the edit. Flags past row 53 are stored as true, which lets the 60-row case show that the
    // tail is kept.
    for (int row = 0; row < c.stored_rows; ++row) current.mutable_kalvorn()->add_row_enabled(false);
    for (int row = 54; row < c.stored_rows; ++row) current.mutable_kalvorn()->set_row_enabled(row, true);
    const PlanterConfig change =
        only_change(run_edit(current, [&](Handle h) { return set_kalvorn_custom_rows(std::move(h), c.disabled); }));
    EXPECT_EQ(change.kalvorn().enabled_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
    ASSERT_EQ(change.kalvorn().row_enabled_size(), c.rows);
    for (int row = 0; row < c.rows; ++row) {
      const bool off = std::find(c.off.begin(), c.off.end(), row) != c.off.end();
      EXPECT_EQ(change.kalvorn().row_enabled(row), !off) << row;
    }
  }
}

TEST(NimbrelKalvornEditsTest, AnAppliedForceLimitLowersOnlyATargetAboveItsPressure) {
  // Force is divided by 0.2 and by the area of the cylinder head: 650 / 0.2 = 3250, and 3250 over
  // an area of about 1.227 gives about 2648.34. The result is compared exactly further down, so
  // this expression has to round as the edit's own calculation does.
  const float kalvorn_max_pressure = 650.0f / 0.2f / (1.25f * 1.25f * 3.14159f * 0.25f);
  struct Case {
    const char* name;
    bool kalvorn;
    bool maximum;
    float force;
    float target;
    // This is the target expected after the edit. Where it equals `target`, the case expects no
    // change. With a head diameter of 0 the pressure is 100 / 0.2 / 1 = 500, which is below the
    // target of 600 and lowers it.
    float stored;
    float head = 1.25f;
  };
  const Case cases[] = {
      {"Kalvorn maximum, target above", true, true, 650, 2700, kalvorn_max_pressure},
      {"Kalvorn maximum, target below", true, true, 650, 1000, 1000},
      {"Kalvorn without a head area", true, true, 100, 600, 500, 0},  // the area counts as 1
      {"one airbag minimum, target above", false, false, -21, 50, 10},
      {"one airbag minimum, target below", false, false, -21, 8, 8},
  };
  EXPECT_NEAR(kalvorn_max_pressure, 2648.34f, 0.01f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current;
    current.mutable_down_force()->set_down_force_system(c.kalvorn ? PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN
                                                                  : PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS);
    current.mutable_kalvorn()->set_cylinder_head_diameter(c.head);
    if (c.maximum) {
      current.mutable_down_force()->set_down_pressure_target(c.target);
    } else {
      current.mutable_down_force()->set_lift_pressure_target(c.target);
    }
    const PlanterConfig change = only_change(run_edit(current, [&](Handle h) {
      return c.maximum ? set_down_pressure_target_with_applied_force_max(std::move(h), c.force)
                       : set_lift_pressure_target_with_applied_force_min(std::move(h), c.force);
    }));
    const auto& down_force = change.down_force();
    const bool lowered = c.stored != c.target;
    // A target that is not lowered must be absent from the change, not written again with its old
    // value, so presence is checked before the value is read.
    EXPECT_EQ(c.maximum ? down_force.has_down_pressure_target() : down_force.has_lift_pressure_target(), lowered);
    if (lowered) {
      EXPECT_EQ(c.maximum ? down_force.down_pressure_target() : down_force.lift_pressure_target(), c.stored);
    }
  }
}

TEST(NimbrelKalvornEditsTest, AnAppliedForceOutsideItsLimitsFailsAndMovesNoTarget) {
  PlanterConfig current;
  current.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  current.mutable_down_force()->set_down_pressure_target(2700);
  // 700 lies above the Kalvorn limit of 650, so the edit fails and its release commits nothing.
  const EditOutcome outcome =
      run_edit(current, [](Handle h) { return set_down_pressure_target_with_applied_force_max(std::move(h), 700); });
  EXPECT_EQ(outcome.result.message, "The Kalvorn maximum applied force must be between 0 and 650 lb.");
  EXPECT_TRUE(outcome.committed.empty());
  ScopedConfigManager manager(current);
  const Handle change_set;
  set_down_pressure_target_with_applied_force_max(change_set, 700);
  // Within the open change set the refused force can still be read, but the target stays at 2700,
  // so a failed limit does not reach the pressure.
  EXPECT_EQ(change_set->kalvorn().applied_force_max(), 700);
  EXPECT_EQ(change_set->down_force().down_pressure_target(), 2700);
}

}  // namespace
