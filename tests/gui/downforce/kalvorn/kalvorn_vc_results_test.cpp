// The Kalvorn voltage/current results table: the grid for the count of
// present SRMs and each entry's texts and colours by the test's limits,
// the rows that are switched off and the labels of SRMs without a row.
#include "gui/downforce/kalvorn/kalvorn_vc_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Gui {
namespace {

using C = KalvornVcColour;

// Groups are the count divided by 19 and rounded up, with at least one; rows are the count divided
// by the groups and rounded up, with at least six. For 25 entries that gives 2 groups of 13 rows,
// for 55 it gives 3 groups of 19.
TEST(KalvornVcResultsTest, TheGridHoldsAtMostNineteenEntriesAGroup) {
  struct Case {
    int count, groups, rows, group_width, column_width;
  };
  // A column is a quarter of its group, rounded down: 258 / 4 = 64, 538 / 4 = 134, 165 / 4 = 41.
  const Case cases[] = {{25, 2, 13, 258, 64}, {19, 1, 19, 538, 134}, {3, 1, 6, 538, 134}, {0, 1, 6, 538, 134},
                        {55, 3, 19, 165, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const KalvornVcGrid grid = kalvorn_vc_grid(c.count);
    EXPECT_EQ(grid.groups, c.groups);
    EXPECT_EQ(grid.rows, c.rows);
    EXPECT_EQ(grid.group_width, c.group_width);
    EXPECT_EQ(grid.column_width, c.column_width);
    // The height of 390 is shared by the entry rows and two more, so 13 rows give 390 / 15 = 26.
    EXPECT_DOUBLE_EQ(grid.row_height, 390.0 / (c.rows + 2));
  }
}

// The defaults describe an SRM that passes; readings are in hundredths, so 1200 and 1100 show as
// 12.00 and 11.00 with a drop of 1.00. row_on stands last so that the case table can leave it out.
struct OneSrm {
  bool passed = true;
  bool responded = true;
  int32_t idle = 1200;
  int32_t active = 1100;
  bool row_on = true;
};

// Builds a record with one SRM at index 3 that belongs to row 2. The label "3" expected below is
// therefore row 2 plus one, not the SRM's index.
KalvornVcEntry entry_of(const OneSrm& srm) {
  GuiKalvornVoltageCurrentTestRecord record{};
  record.present_count = 1;
  record.present[3] = 1;
  record.srm_results_received[3] = srm.responded ? 1 : 0;
  record.module_pass[3] = srm.passed ? 1 : 0;
  record.idle[3] = srm.idle;
  record.active[3] = srm.active;
  KalvornVcInputs inputs;
  inputs.srm_row[3] = 2;
  inputs.row_active = {true, true, true};
  inputs.row_enabled = {true, true, srm.row_on};
  const std::vector<KalvornVcEntry> entries = kalvorn_vc_entries(record, inputs);
  // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value. The
  // next line then avoids indexing an empty list.
  EXPECT_EQ(entries.size(), 1u);
  return entries.empty() ? KalvornVcEntry{} : entries[0];
}

TEST(KalvornVcResultsTest, CellsTakeTheRowColourOrYellowBeyondTheLimits) {
  struct Case {
    const char* name;
    OneSrm srm;
    std::vector<std::string> texts;
    std::vector<C> colours;
  };
  // Idle 950 is still white and 949 yellow. A yellow reading also turns the label yellow, while
  // the other cells keep the row's colour: white, or black when the row is off. A failed row is
  // red throughout, and a negative drop such as 1000 - 1005 shows as -0.05 without a warning.
  const Case cases[] = {
      {"passed", {}, {"3", "12.00", "11.00", "1.00"}, {C::kVcWhite, C::kVcWhite, C::kVcWhite, C::kVcWhite}},
      {"idle at the limit", {true, true, 950, 950}, {"3", "9.50", "9.50", "0.00"},
       {C::kVcWhite, C::kVcWhite, C::kVcWhite, C::kVcWhite}},
      {"idle below", {true, true, 949, 949}, {"3", "9.49", "9.49", "0.00"},
       {C::kVcYellow, C::kVcYellow, C::kVcYellow, C::kVcWhite}},
      {"failed row stays red", {false, true, 949, 949}, {"3", "9.49", "9.49", "0.00"},
       {C::kVcRed, C::kVcRed, C::kVcRed, C::kVcRed}},
      {"drop above the limit", {true, true, 1401, 1000}, {"3", "14.01", "10.00", "4.01"},
       {C::kVcYellow, C::kVcWhite, C::kVcWhite, C::kVcYellow}},
      {"negative drop", {true, true, 1000, 1005}, {"3", "10.00", "10.05", "-0.05"},
       {C::kVcWhite, C::kVcWhite, C::kVcWhite, C::kVcWhite}},
      {"no answer", {false, false, 0, 0}, {"3", "no resp", "no resp", "no resp"},
       {C::kVcRed, C::kVcRed, C::kVcRed, C::kVcRed}},
      {"switched off, no answer", {true, false, 0, 0}, {"3", "disabled", "disabled", "disabled"},
       {C::kVcWhite, C::kVcBlack, C::kVcBlack, C::kVcBlack}},
      {"switched off, low answer", {true, true, 900, 900}, {"3", "9.00", "9.00", "0.00"},
       {C::kVcYellow, C::kVcYellow, C::kVcYellow, C::kVcBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneSrm srm = c.srm;
    // The case's name decides this: names that begin with "switched off" turn the row off, so
    // renaming such a case changes what it tests.
    if (std::string(c.name).rfind("switched off", 0) == 0) srm.row_on = false;
    const KalvornVcEntry entry = entry_of(srm);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(entry.cells[i].text, c.texts[i]) << "column " << i;
      EXPECT_EQ(entry.cells[i].colour, c.colours[i]) << "column " << i;
    }
  }
}

// Present SRMs 0, 5 and 9 fill the slots 0, 1 and 2 in order, and the count of three ends the list
// before SRM 20. An entry's row is its slot in the table, not the planter row in its label.
TEST(KalvornVcResultsTest, EntriesTakeTheNextSlotAndSrmsWithoutARowAreLiftOrNumbered) {
  GuiKalvornVoltageCurrentTestRecord record{};
  record.present_count = 3;
  for (int i : {0, 5, 9}) record.present[i] = 1;
  record.present[20] = 1;  // beyond the count
  KalvornVcInputs inputs;
  // Here -1 means that an SRM has no planter row; SRM 9 alone gets one, row 0, and so the label
  // "1".
  inputs.srm_row.fill(-1);
  inputs.srm_row[9] = 0;
  inputs.row_active = {true};
  inputs.row_enabled = {true};
  inputs.kalvorn_present = true;
  inputs.configured[5] = uint64_t{2} << veltrin::config::kSrmPeriphKvShift;
  std::vector<KalvornVcEntry> entries = kalvorn_vc_entries(record, inputs);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].cells[0].text, "Lift") << "slot 0 without planter control";
  EXPECT_EQ(entries[1].cells[0].text, "Lift") << "its KV field is 2";
  EXPECT_EQ(entries[2].cells[0].text, "1");
  EXPECT_EQ(entries[2].row, 2);
  // Both reasons for "Lift" are taken away at once, so the two SRMs fall back to their index plus
  // one: 0 gives "SRM # 1" and 5 gives "SRM # 6".
  inputs.planter_control_present = true;
  inputs.configured[5] = 0;
  entries = kalvorn_vc_entries(record, inputs);
  EXPECT_EQ(entries[0].cells[0].text, "SRM # 1");
  EXPECT_EQ(entries[1].cells[0].text, "SRM # 6");
}

}  // namespace
}  // namespace Gui
