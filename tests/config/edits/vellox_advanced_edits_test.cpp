// The Vellox row overrides: grown with default overrides up to the index,
// refused past the fourth.
#include "config/edits/modules/vellox_advanced_edits.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "edit_outcome.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using Handle = ChangeSet<CTPlanterConfig>;

// Setting index 2 on an empty list has to create entries 0 and 1 as well.
TEST(VelloxAdvancedEditsTest, AnOverridePastTheListGrowsItWithDefaultOverrides) {
  const EditOutcome outcome = run_edit(
      PlanterConfig(), [](Handle h) { return set_vellox_row_override_ground_speed_gain(std::move(h), 2, 12.5f); });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& overrides = outcome.committed[0].vellox().row_override();
  ASSERT_EQ(overrides.size(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Each field must be present in the commit. Without this test the value checks below could
    // pass on getter defaults.
    ASSERT_TRUE(overrides[i].has_planter_row() && overrides[i].has_ground_speed_min() &&
                overrides[i].has_ground_speed_offset() && overrides[i].has_ground_speed_gain());
    EXPECT_EQ(overrides[i].planter_row(), -1);
    EXPECT_EQ(overrides[i].ground_speed_min(), 0.5f);
    EXPECT_EQ(overrides[i].ground_speed_offset(), -3.553f);
    // The edited gain lands in entry 2 alone; the two filler entries keep the default gain.
    EXPECT_EQ(overrides[i].ground_speed_gain(), i == 2 ? 12.5f : 9.156f);
  }
}

// Four overrides are the limit, so index 3 is the last one accepted.
TEST(VelloxAdvancedEditsTest, AnOverrideIndexPastTheFourthIsRefusedAndTheFourthTaken) {
  PlanterConfig current;
  current.mutable_vellox()->add_row_override()->set_planter_row(7);
  // Besides the first refused index this tries the largest unsigned value, for which a bounds
  // check on index + 1 would wrap to 0 and let it through.
  for (const unsigned index : {4u, static_cast<unsigned>(-1)}) {
    SCOPED_TRACE(index);
    ScopedConfigManager manager(current);
    const Handle change_set;
    EXPECT_EQ(set_vellox_row_override_planter_row(change_set, index, 3).message, "Invalid Vellox override index.");
    // The refusal comes before any growth: the list still has its one stored entry.
    EXPECT_EQ(change_set->vellox().row_override().size(), 1);
  }
  const EditOutcome fourth =
      run_edit(current, [](Handle h) { return set_vellox_row_override_planter_row(std::move(h), 3, 9); });
  EXPECT_TRUE(fourth.result.ok) << fourth.result.message;
  ASSERT_EQ(fourth.committed.size(), 1u);
  // One stored entry and index 3 mean three more are appended.
  EXPECT_EQ(fourth.committed[0].vellox().row_override_size(), 4);
}

TEST(VelloxAdvancedEditsTest, AnExistingOverrideChangesAloneInItsOneField) {
  PlanterConfig current;
  for (const int row : {4, 8}) {
    auto* row_override = current.mutable_vellox()->add_row_override();
    row_override->set_planter_row(row);
    row_override->set_ground_speed_gain(2.0f);
  }
  const EditOutcome outcome =
      run_edit(current, [](Handle h) { return set_vellox_row_override_planter_row(std::move(h), 1, 12); });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  // The commit carries changes, not whole entries. Entry 0 appears as an empty placeholder so that
  // entry 1 keeps its position, and the stored gains of 2 are absent from both.
  EXPECT_EQ(outcome.committed[0].ShortDebugString(), "vellox { row_override { } row_override { planter_row: 12 } }");
}

}  // namespace
