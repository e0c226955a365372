// Which standard row sets a per-row list forms, and the row-option check
// built on it.
#include "config/limits/row_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ct_generated/ct_wrappers.h"

namespace {

using veltrin::config::PlanterConfig_ActiveRows;
using veltrin::config::PlanterConfig_CTPlanter;
using veltrin::config::row_pattern;
using veltrin::config::RowPattern;
using veltrin::config::ValueLimits;

// The flags as six digits in the order all, odd, even, left, right, none.
std::string digits(const RowPattern& pattern) {
  // With all six flags in one string, a failed comparison shows the whole pattern at once. For
  // example, 010100 means that the rows are both the odd set and the left set.
  std::string out;
  for (const bool flag : pattern.flags) out += flag ? '1' : '0';
  return out;
}

// A planter section whose stored lists are the given ones.
class PlanterRows {
 public:
  // The lists are filled after the wrapper member has been built, because members are initialised
  // before the constructor body runs. This works because the wrapper refers to the stored message
  // by address and so sees entries added later.
  PlanterRows(const std::vector<bool>& active, const std::vector<uint32_t>& exits) {
    for (const bool row : active) stored_.add_row_active(row);
    for (const uint32_t exit : exits) stored_.add_row_exit_location(exit);
  }
  PlanterConfig_CTPlanter& wrapper() { return wrapper_; }

 private:
  // Both messages are declared before the wrapper that takes their addresses, so they are built
  // before it and destroyed after it. The object has to stay in place, since its wrapper points at
  // its own members.
  veltrin::config::PlanterConfig_Planter stored_;
  veltrin::config::PlanterConfig_Planter changes_;
  PlanterConfig_CTPlanter wrapper_{&stored_, &changes_, {}, nullptr};
};

// The rule row by row over all row_count rows, a missing entry reading 0.
template <class Entry>
std::string every_row(uint32_t row_count, const std::vector<Entry>& list, Entry selected) {
  // Each flag starts true and is cleared by the first row that contradicts it. With no rows
  // nothing contradicts anything, so the result is 111111.
  bool flags[6] = {true, true, true, true, true, true};
  // Rounds up, so the middle row of an odd count goes left: 5 rows give 3, with rows 1 to 3 left
  // and rows 4 and 5 right. The count plus one must fit in 32 bits, and the loop visits every row,
  // so this reference suits small counts.
  const uint32_t half = (row_count + 1) / 2;
  for (uint32_t i = 0; i < row_count; ++i) {
    // A row past the end of the list reads as zero, so it counts as selected when the wanted value
    // is 0 and as not selected when it is 1.
    const bool sel = (i < list.size() ? list[i] : Entry{}) == selected;
    if (!sel) flags[0] = false;
    // The index starts at 0, so an even index is an odd row number. The odd set needs each of
    // those rows selected and each row between them not selected; one extra or missing row clears
    // the flag.
    if ((i % 2 == 0 && !sel) || (i % 2 == 1 && sel)) flags[1] = false;
    if ((i % 2 == 0 && sel) || (i % 2 == 1 && !sel)) flags[2] = false;
    if ((i < half && !sel) || (i >= half && sel)) flags[3] = false;
    if ((i >= half && !sel) || (i < half && sel)) flags[4] = false;
    if (sel) flags[5] = false;
  }
  std::string out;
  for (const bool flag : flags) out += flag ? '1' : '0';
  return out;
}

TEST(RowPatternTest, TheRowsThatHoldTheValueFormTheFlaggedSets) {
  struct Case {
    const char* what;
    uint32_t row_count;
    std::vector<uint32_t> exits;
    uint32_t selected;
    const char* flags;
  };
  // Several sets can hold at once on small planters. One selected row is all, odd and left
  // together, 110100; one unselected row is even, right and none, 001011, since the even and right
  // sets of one row are empty. Rows 1 and 2 of five form no set, because the left half needs row 3
  // too.
  const Case cases[] = {
      {"no rows", 0, {1, 2, 3}, 1, "111111"},
      {"alternating exits, exit 1", 8, {1, 2, 1, 2, 1, 2, 1, 2}, 1, "010000"},
      {"alternating exits, exit 2", 8, {1, 2, 1, 2, 1, 2, 1, 2}, 2, "001000"},
      {"halves, exit 1", 8, {1, 1, 1, 1, 2, 2, 2, 2}, 1, "000100"},
      {"halves, exit 2", 8, {1, 1, 1, 1, 2, 2, 2, 2}, 2, "000010"},
      {"odd count: the middle row is left", 5, {1, 1, 1, 0, 0}, 1, "000100"},
      {"no standard set", 5, {1, 1, 0, 0, 0}, 1, "000000"},
      {"right half of five", 5, {0, 0, 0, 1, 1}, 1, "000010"},
      {"one row holding", 1, {1}, 1, "110100"},
      {"one row not holding", 1, {2}, 1, "001011"},
      {"rows past the count are not read", 2, {1, 0, 1, 1}, 1, "010100"},
      {"an empty list holds nothing", 5, {}, 1, "000001"},
      {"an empty list holds 0 everywhere", 5, {}, 0, "100000"},
      {"a short list: the missing row is row 2", 2, {1}, 1, "010100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterRows rows({}, c.exits);
    EXPECT_EQ(digits(row_pattern(c.row_count, *rows.wrapper().mutable_row_exit_location(), c.selected)), c.flags);
  }
}

TEST(RowPatternTest, BoolListsAgainstABoolOrANumber) {
  struct Case {
    const char* what;
    uint32_t row_count;
    std::vector<bool> active;
    bool selected;
    const char* flags;
  };
  // Unlisted rows hold false. Four true entries on six rows are more than the left three, and
  // selecting false finds just rows 5 and 6, fewer than the right three, so both give 000000.
  const Case cases[] = {
      {"all six active", 6, {true, true, true, true, true, true}, true, "100000"},
      {"none active", 6, {false, false, false, false, false, false}, true, "000001"},
      {"four of six listed", 6, {true, true, true, true}, true, "000000"},
      {"four of six listed, selecting false", 6, {true, true, true, true}, false, "000000"},
      {"left three of six", 6, {true, true, true}, true, "000100"},
      {"right three of six", 6, {false, false, false, true, true, true}, true, "000010"},
      {"missing rows hold false", 6, {true, true, true}, false, "000010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterRows rows(c.active, {});
    const auto& list = *rows.wrapper().mutable_row_active();
    EXPECT_EQ(digits(row_pattern(c.row_count, list, c.selected)), c.flags);
    // Selecting by the number 0 or 1 must agree with selecting by the bool itself.
    EXPECT_EQ(digits(row_pattern(c.row_count, list, static_cast<int32_t>(c.selected))), c.flags);
  }
  PlanterRows rows({true, false}, {});
  // The number 2 matches neither true nor false, since true compares as 1. Had it been turned into
  // a bool first, it would have matched row 1 and given 010100.
  EXPECT_EQ(digits(row_pattern(2, *rows.wrapper().mutable_row_active(), int32_t{2})), "000001");
}

// Compares row_pattern with the plain row-by-row rule for each 0/1 list of up to 7 entries and
// each count up to 9. Lists shorter than, equal to and longer than the count are all covered. That
// is 10 counts, 255 lists and 2 values, or 5100 combinations, each tried on both list types.
TEST(RowPatternTest, StoppingAtTheListGivesTheRowByRowResult) {
  for (uint32_t row_count = 0; row_count <= 9; ++row_count) {
    for (uint32_t size = 0; size <= 7; ++size) {
      for (uint32_t bits = 0; bits < (1u << size); ++bits) {
        std::vector<uint32_t> exits;
        std::vector<bool> active;
        for (uint32_t i = 0; i < size; ++i) {
          // Bit i becomes entry i, so bits 5 with size 3 gives 1, 0, 1. Both lists get the same
          // pattern, which lets the numeric list serve as the reference for the bool list as well.
          exits.push_back((bits >> i) & 1u);
          active.push_back(((bits >> i) & 1u) != 0);
        }
        PlanterRows rows(active, exits);
        for (const uint32_t selected : {0u, 1u}) {
          SCOPED_TRACE(testing::Message()
                       << row_count << " rows, list " << bits << " of " << size << ", value " << selected);
          // An ASSERT ends the test at the first mismatch, and the trace above names the count,
          // list and value that caused it.
          ASSERT_EQ(digits(row_pattern(row_count, *rows.wrapper().mutable_row_exit_location(), selected)),
                    every_row<uint32_t>(row_count, exits, selected));
          ASSERT_EQ(digits(row_pattern(row_count, *rows.wrapper().mutable_row_active(), selected == 1)),
                    every_row<uint32_t>(row_count, exits, selected));
        }
      }
    }
  }
}

TEST(RowPatternTest, AHugeRowCountCostsOnlyTheList) {
  PlanterRows rows({true, true, true, true}, {});
  const auto& list = *rows.wrapper().mutable_row_active();
  // Four true rows are far fewer than half of 4294967295, and the false rows start at row 5, so
  // neither value forms a standard set.
  EXPECT_EQ(digits(row_pattern(4294967295u, list, true)), "000000");
  EXPECT_EQ(digits(row_pattern(4294967295u, list, false)), "000000");
  PlanterRows none({}, {});
  // Rounding the half up as count + 1 in 32 bits would wrap to 0 at this count and make the left
  // half empty. An empty list would then read as left as well as none, 000101, which this
  // expectation rules out.
  EXPECT_EQ(digits(row_pattern(4294967295u, *none.wrapper().mutable_row_active(), true)), "000001");
  EXPECT_EQ(digits(row_pattern(4294967295u, *none.wrapper().mutable_row_active(), false)), "100000");
}

// The list 1, 2, 1, 2 has exit 1 on rows 1 and 3, so the odd option fits and all and none do not.
// Custom passes whatever the list holds. A number outside the options is refused with the labelled
// sentence, before the row set matters.
TEST(RowSetValidatorTest, ARowOptionMustMatchTheListWhenItRuns) {
  PlanterRows rows({}, {1, 2, 1, 2});
  ValueLimits<PlanterConfig_ActiveRows> exit1;
  exit1.set_label("exit 1 rows");
  // The validator is given a pointer to the list and reads it at each check, so the rows object
  // must outlive the limits. The count of 4 is fixed here.
  veltrin::config::set_row_set_validator(exit1, 4, rows.wrapper().mutable_row_exit_location(), 1u);
  ASSERT_EQ(exit1.options.size(), 7u);
  struct Case {
    int option;
    bool ok;
    const char* message;
  };
  const Case cases[] = {
      {veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD, true, ""},
      {veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL, false, "Invalid row set for selected row option."},
      {veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_NONE, false, "Invalid row set for selected row option."},
      {veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_CUSTOM, true, ""},
      {7, false, "The exit 1 rows is not one of the allowable options."},
      {-1, false, "The exit 1 rows is not one of the allowable options."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const auto result = exit1.validate(static_cast<PlanterConfig_ActiveRows>(c.option));
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.message, c.message);
  }
  // The list is read when the check runs, the row count when it was built.
  rows.wrapper().set_row_exit_location(1, 1);
  // Positions count from 0, so changing entries 1 and 3 turns both 2s into 1s, and all four rows
  // now hold the value.
  rows.wrapper().set_row_exit_location(3, 1);
  EXPECT_TRUE(exit1.validate(veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL).ok);
  // The fifth entry is a 2, but it lies past the count of 4 given at the start, so the all option
  // still fits.
  rows.wrapper().add_row_exit_location(2);
  EXPECT_TRUE(exit1.validate(veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL).ok);
}

// The same bool list is checked once against the number 1 and once against true. Rows 1 and 2 of 4
// are the left half either way, so both forms must accept left.
TEST(RowSetValidatorTest, KalvornRowsCompareTheirBoolsAsNumbers) {
  PlanterRows rows({true, true, false, false}, {});
  ValueLimits<PlanterConfig_ActiveRows> enabled;
  veltrin::config::set_row_set_validator(enabled, 4, rows.wrapper().mutable_row_active(), int32_t{1});
  EXPECT_TRUE(enabled.validate(veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT).ok);
  EXPECT_FALSE(enabled.validate(veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_RIGHT).ok);
  ValueLimits<PlanterConfig_ActiveRows> active;
  veltrin::config::set_row_set_validator(active, 4, rows.wrapper().mutable_row_active(), true);
  EXPECT_TRUE(active.validate(veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT).ok);
  EXPECT_EQ(active.validate(veltrin::config::PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL).message,
            "Invalid row set for selected row option.");
}

}  // namespace
