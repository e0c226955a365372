// The coverage pattern that fits the rows' swath sections.
#include "config/swath/swath_coverage_pattern.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using SwathSettings = PlanterConfig_SwathControl;

constexpr auto kSingle = SwathSettings::COVERAGE_PATTERN_SINGLE_ROWS;
constexpr auto kUnder = SwathSettings::COVERAGE_PATTERN_UNDER_PLANT;
constexpr auto kSplit = SwathSettings::COVERAGE_PATTERN_SPLIT_50_50;
constexpr auto kOver = SwathSettings::COVERAGE_PATTERN_OVER_PLANT;

// Gives row n section n, so no two rows share one. With rows at 0 the list is empty.
std::vector<int32_t> own_sections(int rows) {
  std::vector<int32_t> sections;
  for (int row = 0; row < rows; ++row) sections.push_back(row);
  return sections;
}

// Sharing is judged only among the first rows entries and only for sections 0 to 53. A shared
// section keeps under or over planting but turns single rows into the even split; without sharing
// the result is single rows, whatever was set before.
TEST(SwathCoveragePatternTest, SharedSectionsNeedAChoiceAndSingleRowsDoNot) {
  // Entries 16 and 17 both name section 20, but they lie past the 16 rows. Counting them would
  // wrongly report a shared section and give the split.
  std::vector<int32_t> beyond_the_rows = own_sections(16);
  beyond_the_rows.insert(beyond_the_rows.end(), {20, 20});
  const struct {
    const char* name;
    SwathSettings::CoveragePattern current;
    uint32_t rows;
    std::vector<int32_t> sections;
    SwathSettings::CoveragePattern fitting;
  } cases[] = {
      {"rows in their own sections", kOver, 16, own_sections(16), kSingle},
      {"rows in their own sections, under", kUnder, 16, own_sections(16), kSingle},
      {"a shared section from single rows", kSingle, 4, {0, 0, 1, 1}, kSplit},
      {"a shared section keeps over planting", kOver, 2, {0, 0}, kOver},
      {"a shared section keeps under planting", kUnder, 4, {0, 0, 1, 1}, kUnder},
      {"rows past the count do not count", kSingle, 16, beyond_the_rows, kSingle},
      {"a list shorter than the rows", kSingle, 16, {3, 3}, kSplit},
      {"an empty list", kSplit, 16, {}, kSingle},
      {"no rows", kSplit, 0, {0, 0}, kSingle},
      {"no section is never shared", kSplit, 4, {-1, -1, -1, 2}, kSingle},
      {"sections past 53 are no section", kSplit, 3, {54, 54, 99}, kSingle},
      {"section 53 is one", kSingle, 3, {53, 1, 53}, kSplit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(coverage_pattern_for_sections(c.current, c.rows, c.sections), c.fitting) << c.name;
  }
}

// Covers the function that works on a whole configuration, where writing a value that already fits
// would mark the message as present.
TEST(SwathCoveragePatternTest, ThePatternIsWrittenOnlyWhenItChanges) {
  PlanterConfig fitting;
  fitting.mutable_planter()->set_num_rows(4);
  update_coverage_pattern(fitting);
  // Checking presence rather than the value matters here: reading an unset message returns its
  // defaults, so a value check could not show that nothing was written.
  EXPECT_FALSE(fitting.has_swath_control()) << "single rows fit a planter without sections";

  PlanterConfig shared;
  shared.mutable_planter()->set_num_rows(4);
  // Rows 0 and 1 share section 0 and rows 2 and 3 share section 1. No pattern is set beforehand,
  // so the split found below must come from the update.
  for (const int32_t section : {0, 0, 1, 1}) shared.mutable_swath_control()->add_row_swath_section(section);
  update_coverage_pattern(shared);
  EXPECT_TRUE(shared.swath_control().has_coverage_pattern());
  EXPECT_EQ(shared.swath_control().coverage_pattern(), kSplit);
}

}  // namespace
}  // namespace veltrin::config
