// The planter's per-row operations: planted rows in the main planter and
// the active crop, the exits' rows and the row offsets.
#include "config/edits/planter/planter_row_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "edit_outcome.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterRowFlags;
using veltrin::config::ValidationResult;
using Handle = ChangeSet<CTPlanterConfig>;

// Builds the full 54-entry flag list from zero-based row indices. The tests compare whole lists,
// so an expectation also pins that each row not named is stored and false, even past the planter's
// own row count. An index must be below 54, because operator[] on the vector does no range check.
std::vector<bool> planted_rows(std::initializer_list<int> rows) {
  std::vector<bool> flags(54, false);
  for (const int r : rows) flags[static_cast<std::size_t>(r)] = true;
  return flags;
}

// A planter of `rows` rows with one crop, crop_active_index `active`.
PlanterConfig planter_with_crop(uint32_t rows, uint32_t active) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  // The index is set apart from the crop list and nothing ties the two together. With the single
  // crop added here, 0 names it and 3 names no crop, which one test relies on.
  config.set_crop_active_index(active);
  config.add_crop()->mutable_ryzel()->set_name("Corn");
  return config;
}

// Each pattern has to reach two places: the main planter and the planter configuration held by the
// active crop. Indices are zero-based, so the odd rows 1, 3, 5 are flags 0, 2, 4. With 15 rows the
// left half is flags 0 to 7, eight rows, so the middle row counts as left.
TEST(PlanterRowEditsTest, PatternSetsThePlantedRowsOfPlanterAndActiveCrop) {
  const struct {
    uint32_t rows;
    PlanterConfig::ActiveRows pattern;
    std::vector<bool> planted;
  } cases[] = {
      {16, PlanterConfig::ACTIVE_ROWS_ODD, planted_rows({0, 2, 4, 6, 8, 10, 12, 14})},
      {15, PlanterConfig::ACTIVE_ROWS_LEFT, planted_rows({0, 1, 2, 3, 4, 5, 6, 7})},
      {4, PlanterConfig::ACTIVE_ROWS_ALL, planted_rows({0, 1, 2, 3})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const EditOutcome outcome = run_edit(planter_with_crop(c.rows, 0), [&](Handle h) {
      return veltrin::config::set_planter_active_rows_option(std::move(h), c.pattern);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    // Asserted before the index below, since reading element 0 of an empty list would be undefined
    // behaviour instead of a clean test failure.
    ASSERT_EQ(outcome.committed.size(), 1u);
    const PlanterConfig& changed = outcome.committed[0];
    EXPECT_EQ(changed.planter().active_rows(), c.pattern);
    EXPECT_EQ(list_entries(changed.planter().row_active()), c.planted);
    // The fixture has exactly one crop, so the change must carry one crop entry, at the same
    // index, before crop(0) can be read.
    ASSERT_EQ(changed.crop_size(), 1);
    EXPECT_EQ(changed.crop(0).planter_config().planter().active_rows(), c.pattern);
    EXPECT_EQ(list_entries(changed.crop(0).planter_config().planter().row_active()), c.planted);
  }
}

// The fixture has one crop but its active index is 3. Each edit must still succeed and write the
// main planter, without failing, creating a crop or falling back to crop 0.
TEST(PlanterRowEditsTest, ActiveIndexNamingNoCropEditsTheMainPlanterOnly) {
  PlanterRowFlags rows{};
  rows[1] = 1;
  // A std::function list lets the three edits share one set of expectations. Plain function
  // pointers would not do, because the second lambda captures the row flags.
  const std::function<ValidationResult(Handle)> edits[] = {
      [](Handle h) {
        return veltrin::config::set_planter_active_rows_option(std::move(h), PlanterConfig::ACTIVE_ROWS_EVEN);
      },
      [&](Handle h) { return veltrin::config::set_planter_custom_rows(std::move(h), rows); },
      [](Handle h) { return veltrin::config::set_planter_row_y_offset(std::move(h), 1, 2.5f); },
  };
  for (const auto& edit : edits) {
    const EditOutcome outcome = run_edit(planter_with_crop(16, 3), edit);
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_TRUE(outcome.committed[0].has_planter());
    // The committed message holds what the edit wrote, so no crop entry means that the stored Corn
    // crop was left alone.
    EXPECT_EQ(outcome.committed[0].crop_size(), 0);
  }
}

// The planter has 16 rows, yet the flag for index 53 must be stored as well: custom rows are kept
// for all 54 positions and are not cut to the row count. The input value 7 comes back as a plain
// true.
TEST(PlanterRowEditsTest, CustomRowsStoreFiftyFourFlagsInBothPlanters) {
  PlanterRowFlags rows{};
  rows[0] = 1;
  rows[53] = 7;  // any non-zero plants
  const EditOutcome outcome = run_edit(
      planter_with_crop(16, 0), [&](Handle h) { return veltrin::config::set_planter_custom_rows(std::move(h), rows); });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const PlanterConfig& changed = outcome.committed[0];
  EXPECT_EQ(changed.planter().active_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  EXPECT_EQ(list_entries(changed.planter().row_active()), planted_rows({0, 53}));
  EXPECT_EQ(list_entries(changed.crop(0).planter_config().planter().row_active()), planted_rows({0, 53}));
}

// The stored list has one entry, row 0 on exit 2. Moving row 0 to exit 1 takes a row from exit 2,
// so the exit 2 pattern is rewritten. Row 5 lies past the list and was on no exit, so neither
// pattern is touched. Row 54 is the first index out of range.
TEST(PlanterRowEditsTest, RowExitLocationReadsAndExtendsAShortListWithNoExit) {
  PlanterConfig current = planter_with_crop(16, 0);
  current.mutable_planter()->add_row_exit_location(2);
  current.mutable_planter()->set_exit1_rows(PlanterConfig::ACTIVE_ROWS_ALL);
  current.mutable_planter()->set_exit2_rows(PlanterConfig::ACTIVE_ROWS_LEFT);
  const struct {
    unsigned row;
    const char* refusal;
    // Says whether the change writes the exit 2 pattern at all; the test looks at the field's
    // presence, not at its value.
    bool exit2_custom;
  } cases[] = {{5, "", false}, {0, "", true}, {54, "Invalid row", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const EditOutcome outcome = run_edit(
        current, [&](Handle h) { return veltrin::config::set_planter_row_exit_location(std::move(h), c.row, 1); });
    // An accepted edit has an empty message, so this one comparison covers both the refused and
    // the accepted cases.
    EXPECT_EQ(outcome.result.message, c.refusal);
    if (*c.refusal != '\0') {
      EXPECT_TRUE(outcome.committed.empty());
      continue;
    }
    ASSERT_EQ(outcome.committed.size(), 1u);
    const auto& planter = outcome.committed[0].planter();
    // The list must have grown far enough to hold the row before it is indexed; for row 5 that
    // means at least six entries.
    ASSERT_GT(planter.row_exit_location_size(), static_cast<int>(c.row));
    EXPECT_EQ(planter.row_exit_location(static_cast<int>(c.row)), 1u);
    // Only this case has a gap to fill. Row 0 keeps its stored exit 2, rows 1 to 4 are padded with
    // 0, and row 5 gets exit 1.
    if (c.row == 5) {
      EXPECT_EQ(list_entries(planter.row_exit_location()), (std::vector<uint32_t>{2, 0, 0, 0, 0, 1}));
    }
    EXPECT_EQ(planter.has_exit2_rows(), c.exit2_custom);
    EXPECT_FALSE(planter.has_exit1_rows());  // a row on no exit marks neither
  }
}

// The rows start on exits 1, 1, 2, 2 and exit 1 is given rows 0 and 2. Row 0 stays, row 1 is no
// longer listed and drops to 0, row 2 moves over from exit 2, and row 3 keeps exit 2, which gives
// 1, 0, 1, 2. Exit 2 becomes custom too, because it lost a row it had by pattern.
TEST(PlanterRowEditsTest, ExitCustomRowsTakeRowsFromTheOtherExit) {
  PlanterConfig current = planter_with_crop(4, 0);
  auto* planter = current.mutable_planter();
  planter->set_exit1_rows(PlanterConfig::ACTIVE_ROWS_LEFT);
  planter->set_exit2_rows(PlanterConfig::ACTIVE_ROWS_RIGHT);
  for (const uint32_t exit : {1u, 1u, 2u, 2u}) planter->add_row_exit_location(exit);
  PlanterRowFlags rows{};
  rows[0] = 1;
  rows[2] = 1;
  const EditOutcome outcome =
      run_edit(current, [&](Handle h) { return veltrin::config::set_planter_exit1_custom_rows(std::move(h), &rows); });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& changed = outcome.committed[0].planter();
  EXPECT_EQ(changed.exit1_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  EXPECT_EQ(changed.exit2_rows(), PlanterConfig::ACTIVE_ROWS_CUSTOM);
  EXPECT_EQ(list_entries(changed.row_exit_location()), (std::vector<uint32_t>{1, 0, 1, 2}));

  // The flags are passed by pointer, and a null one is refused with nothing committed. It is not
  // read as an empty selection that would clear the exit.
  const EditOutcome none =
      run_edit(current, [](Handle h) { return veltrin::config::set_planter_exit1_custom_rows(std::move(h), nullptr); });
  EXPECT_EQ(none.result.message, "A list of values must be specified.");
  EXPECT_TRUE(none.committed.empty());
}

// Writing index 2 into an empty list pads indices 0 and 1 with zero and stops there: the list ends
// at three entries and is not filled up to 16 or 54.
TEST(PlanterRowEditsTest, RowOffsetMakesTheTableCustomAndPadsWithZero) {
  const EditOutcome outcome = run_edit(planter_with_crop(16, 0), [](Handle h) {
    return veltrin::config::set_planter_row_y_offset(std::move(h), 2, -1.5f);
  });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  ASSERT_EQ(outcome.committed.size(), 1u);
  const PlanterConfig& changed = outcome.committed[0];
  // Both planters get the same checks, so an edit that reached only the main planter or only the
  // active crop's copy would fail.
  for (const auto* planter : {&changed.planter(), &changed.crop(0).planter_config().planter()}) {
    EXPECT_TRUE(planter->row_y_offset_custom_table());
    EXPECT_EQ(list_entries(planter->row_y_offset()), (std::vector<float>{0.0f, 0.0f, -1.5f}));
  }
}

}  // namespace
