// The swath section map's arrow moves and row ticks on a 16-row planter.
#include "gui/shared/setup_data/swath_section_map.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "PlanterConfig.pb.h"

namespace Gui::test {
namespace {

using Swath = veltrin::config::PlanterConfig_SwathControl;

// Section of each 1-based row listed; other rows unassigned.
RowSwathSections map_of(std::initializer_list<std::pair<int, std::vector<int>>> sections) {
  RowSwathSections map;
  // -1 marks a row without a section. The fill also reaches the entries past row 16, which would
  // otherwise hold no defined value.
  map.fill(-1);
  for (const auto& [section, rows] : sections) {
    // Rows are listed from 1 and the map is indexed from 0, so row 16 lands in entry 15.
    for (int row : rows) map[static_cast<std::size_t>(row - 1)] = static_cast<int8_t>(section);
  }
  return map;
}

// Turns the map back into 1-based rows in ascending order for one section. Entries from num_rows
// on are not looked at, so a caller that wants to see them passes a larger count.
std::vector<int> rows_of(const RowSwathSections& map, int section, int num_rows) {
  std::vector<int> rows;
  for (int r = 0; r < num_rows; ++r) {
    if (map[static_cast<std::size_t>(r)] == section) rows.push_back(r + 1);
  }
  return rows;
}

TEST(SwathSectionMapTest, AddingARowKeepsInterleavedSpacingOrTakesTheNextRow) {
  struct Case {
    const char* name;
    RowSwathSections map;
    int section;
    bool added;
    std::vector<int> rows_after;
    std::vector<int> next_section_after;
  };
  // Rows 1, 3, 5 are two apart, so 7 follows and section 1 keeps its rows. Rows 1, 2 are one
  // apart, so row 3 is taken from section 1, which is left with row 4.
  const Case cases[] = {
      {"odd rows keep their spacing", map_of({{0, {1, 3, 5}}, {1, {2, 4, 6}}}), 0, true, {1, 3, 5, 7}, {2, 4, 6}},
      {"the next row is taken from the next section", map_of({{0, {1, 2}}, {1, {3, 4}}}), 0, true, {1, 2, 3}, {4}},
      {"one row is no spacing", map_of({{0, {1}}, {1, {2, 3}}}), 0, true, {1, 2}, {3}},
      {"an empty section takes the first free row", map_of({{0, {1, 2, 3}}}), 1, true, {4}, {}},
      {"the last row has nothing after it", map_of({{0, {1, 2, 3, 4, 5, 6, 7, 8}}, {1, {9, 10, 11, 12, 13, 14, 15, 16}}}),
       1, false, {9, 10, 11, 12, 13, 14, 15, 16}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call edits the map in place, so each case works on a copy of the const table.
    RowSwathSections map = c.map;
    EXPECT_EQ(add_row_to_section(map, 16, static_cast<int8_t>(c.section)), c.added);
    EXPECT_EQ(rows_of(map, c.section, 16), c.rows_after);
    // The expected next section is section 1, which is the neighbour only when section 0 is the
    // one that grew.
    if (c.section == 0) {
      EXPECT_EQ(rows_of(map, 1, 16), c.next_section_after);
    }
  }
}

TEST(SwathSectionMapTest, AnEmptySectionWithNoFreeRowGainsNothing) {
  RowSwathSections map = map_of({{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}});
  EXPECT_FALSE(add_row_to_section(map, 16, 1));
  // Rows past the planter's count never join.
  map[16] = -1;
  EXPECT_FALSE(add_row_to_section(map, 16, 1));
  // Counting over 54 rows instead of 16 would reveal a row 17 that had joined after all.
  EXPECT_TRUE(rows_of(map, 1, 54).empty());
}

TEST(SwathSectionMapTest, RemovingTakesTheSectionsLastRowAndRefusesAnEmptySection) {
  RowSwathSections map = map_of({{0, {1, 2}}, {1, {3, 16}}});
  EXPECT_TRUE(remove_row_from_section(map, 16, 1));
  EXPECT_EQ(rows_of(map, 1, 16), std::vector<int>{3});
  EXPECT_FALSE(remove_row_from_section(map, 16, 2));
  // A row past the planter's count is not the planter's.
  map[20] = 3;
  EXPECT_FALSE(remove_row_from_section(map, 16, 3));
}

TEST(SwathSectionMapTest, TicksJoinTheSectionAndUntickedRowsOfItLeaveOthersKeepTheirs) {
  RowSwathSections map = map_of({{0, {1, 2}}, {1, {3, 4}}});
  std::array<bool, 54> ticked{};
  ticked[1] = ticked[3] = ticked[4] = true;  // rows 2, 4, 5
  // Row 1 belongs to section 0 and has no tick, so it leaves; row 4 is ticked and moves over from
  // section 1; row 3 has no tick either but belongs to section 1, so it stays there.
  apply_section_ticks(map, 16, 0, ticked);
  EXPECT_EQ(rows_of(map, 0, 16), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(rows_of(map, 1, 16), std::vector<int>{3});
  EXPECT_EQ(map[0], -1);
}

TEST(SwathSectionMapTest, TheStoredMapDropsSectionsAtOrPastTheCountAndRowsPastFiftyFour) {
  Swath swath;
  swath.set_section_count(2);
  for (int32_t section : {0, 1, 2, -1, 7}) swath.add_row_swath_section(section);
  // Five values and then sixty more make 65 stored rows, 11 beyond the 54 checked for here.
  for (int i = 0; i < 60; ++i) swath.add_row_swath_section(1);
  const RowSwathSections map = swath_row_map(swath);
  EXPECT_EQ(map[0], 0);
  EXPECT_EQ(map[1], 1);
  // With a count of 2 the valid sections are 0 and 1, so a stored 2 already becomes unassigned.
  EXPECT_EQ(map[2], -1);
  EXPECT_EQ(map[3], -1);
  EXPECT_EQ(map[4], -1);
  EXPECT_EQ(map[53], 1);
}

}  // namespace
}  // namespace Gui::test
