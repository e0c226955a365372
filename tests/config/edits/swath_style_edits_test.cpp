// The swath control operations that keep style, clutch type, section count
// and the rows' sections in agreement.
#include "config/edits/swath/swath_style_edits.h"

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
using veltrin::config::RowSwathSections;
using veltrin::config::ValidationResult;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using Handle = ChangeSet<CTPlanterConfig>;

// 16 rows, row r on section r mod count, air row clutches.
PlanterConfig planter_with_sections(uint32_t count) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  auto* swath = config.mutable_swath_control();
  swath->set_control_style(Swath::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(Swath::CLUTCH_TYPE_AIR);
  swath->set_section_count(count);
  // The count must not be 0, because it is the divisor here. A count of 12 puts rows 0 to 11 on
  // sections 0 to 11 and wraps rows 12 to 15 onto sections 0 to 3; a count of 16 gives each row
  // its own section.
  for (int r = 0; r < 16; ++r) swath->add_row_swath_section(r % static_cast<int>(count));
  return config;
}

// Builds the row list expected after the count drops from count to kept. A row whose section no
// longer exists gets -1 and keeps its place, so the list still has 16 entries. For 12 and 3, rows
// 0, 1, 2 and 12, 13, 14 keep sections 0, 1, 2, while rows 3 to 11 and row 15 become -1.
std::vector<int> sections_below(uint32_t count, uint32_t kept) {
  std::vector<int> rows;
  for (int r = 0; r < 16; ++r) {
    const int section = r % static_cast<int>(count);
    rows.push_back(section < static_cast<int>(kept) ? section : -1);
  }
  return rows;
}

// One style edit has to pull four dependent settings along. The start values, an air clutch and 12
// sections, are both changed by the edit, so neither expectation can pass on a stored value.
TEST(SwathStyleEditsTest, DrivelineDisconnectsMoveClutchAndCountInsideTheirLimits) {
  const EditOutcome outcome = run_edit(planter_with_sections(12), [](Handle h) {
    return veltrin::config::set_swath_control_control_style(std::move(h), Swath::CONTROL_DRIVELINE_DISCONNECTS);
  });
  ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
  // The style and the settings that follow from it arrive as a single committed configuration, not
  // as one commit per setting.
  ASSERT_EQ(outcome.committed.size(), 1u);
  const auto& swath = outcome.committed[0].swath_control();
  EXPECT_EQ(swath.clutch_type(), Swath::CLUTCH_TYPE_THREE_OUTPUT_HARNESS);
  EXPECT_EQ(swath.section_count(), 3u);
  EXPECT_EQ(list_entries(swath.row_swath_section()), sections_below(12, 3));
  // Rows 0 and 12 both sit on section 0 after the edit, which is why the pattern cannot be single
  // rows.
  EXPECT_EQ(swath.coverage_pattern(), Swath::COVERAGE_PATTERN_SPLIT_50_50);  // sections now hold several rows
}

// Two count edits share one change set. The second lowers the pending count of 8 to 4 in both
// cases, but rows lose their sections just where 4 is also below the stored count: stored 8 clears
// sections 4 to 7, stored 2 leaves the row list out of the commit.
TEST(SwathStyleEditsTest, ALowerCountClearsOnlyBelowTheStoredCount) {
  const struct {
    uint32_t stored, count;
    std::vector<int> rows;  // committed; empty: the list is left alone
  } cases[] = {{8, 4, sections_below(8, 4)}, {2, 4, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const EditOutcome outcome = run_edit(planter_with_sections(c.stored), [&](Handle h) {
      // Passes a copy of the handle, so h stays usable and the second call works on the same
      // change set.
      const ValidationResult raised = veltrin::config::set_swath_control_section_count(h, 8);
      EXPECT_TRUE(raised.ok) << raised.message;
      return veltrin::config::set_swath_control_section_count(std::move(h), c.count);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_EQ(outcome.committed[0].swath_control().section_count(), c.count);
    EXPECT_EQ(list_entries(outcome.committed[0].swath_control().row_swath_section()), c.rows);
  }
}

TEST(SwathStyleEditsTest, CoveragePatternFollowsTheRowsSections) {
  // Both lists cover 54 row positions, although the planter has 16 rows; positions 16 to 53 hold
  // -1 for no section.
  RowSwathSections own_sections{};
  RowSwathSections shared_first{};
  for (int r = 0; r < 54; ++r) {
    own_sections[static_cast<std::size_t>(r)] = static_cast<int8_t>(r < 16 ? r : -1);
    // Rows 0 and 1 both get section 0, then row 2 gets 1 and so on up to row 15 on section 14. A
    // single shared section is enough to change the pattern.
    shared_first[static_cast<std::size_t>(r)] = static_cast<int8_t>(r < 16 ? (r == 0 ? 0 : r - 1) : -1);
  }
  const struct {
    const char* name;
    Swath::CoveragePattern stored;
    const RowSwathSections* sections;
    Swath::CoveragePattern committed;
  } cases[] = {
      {"a row each", Swath::COVERAGE_PATTERN_UNDER_PLANT, &own_sections, Swath::COVERAGE_PATTERN_SINGLE_ROWS},
      {"two rows share", Swath::COVERAGE_PATTERN_SINGLE_ROWS, &shared_first, Swath::COVERAGE_PATTERN_SPLIT_50_50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current = planter_with_sections(16);
    // The stored pattern differs from the expected one in both cases, so the edit itself must have
    // written the result.
    current.mutable_swath_control()->set_coverage_pattern(c.stored);
    const EditOutcome outcome = run_edit(current, [&](Handle h) {
      return veltrin::config::set_swath_control_row_swath_sections(std::move(h), *c.sections);
    });
    ASSERT_TRUE(outcome.result.ok) << outcome.result.message;
    ASSERT_EQ(outcome.committed.size(), 1u);
    EXPECT_EQ(outcome.committed[0].swath_control().coverage_pattern(), c.committed);
    EXPECT_EQ(outcome.committed[0].swath_control().row_swath_section_size(), 54);
  }
  // Asking for a pattern directly does not override the rows: with 16 sections for 16 rows the
  // commit says single rows, whatever was requested.
  const EditOutcome pattern = run_edit(planter_with_sections(16), [](Handle h) {
    return veltrin::config::set_swath_control_coverage_pattern(std::move(h), Swath::COVERAGE_PATTERN_UNDER_PLANT);
  });
  ASSERT_EQ(pattern.committed.size(), 1u);
  EXPECT_EQ(pattern.committed[0].swath_control().coverage_pattern(), Swath::COVERAGE_PATTERN_SINGLE_ROWS);
}

// The two arguments contradict each other, row clutches with a disabled clutch type. The disabled
// clutch wins and the style is committed as disabled too.
TEST(SwathStyleEditsTest, StyleAndClutchTogetherAgreeWithTheDriveSystem) {
  PlanterConfig current = planter_with_sections(16);
  const EditOutcome disabled = run_edit(current, [](Handle h) {
    return veltrin::config::set_swath_control_style_and_clutch_type(std::move(h), Swath::CONTROL_ROW_CLUTCHES,
                                                                    Swath::CLUTCH_TYPE_DISABLED);
  });
  ASSERT_TRUE(disabled.result.ok) << disabled.result.message;
  ASSERT_EQ(disabled.committed.size(), 1u);
  EXPECT_EQ(disabled.committed[0].swath_control().control_style(), Swath::CONTROL_DISABLED);
  EXPECT_EQ(disabled.committed[0].swath_control().clutch_type(), Swath::CLUTCH_TYPE_DISABLED);
}

}  // namespace
