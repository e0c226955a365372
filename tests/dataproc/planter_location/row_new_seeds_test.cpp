// The new seeds per row between two fixes, the planting marks, the spacing
// figures and their reset, the swath log's seed text and the dump lines.
#include "dataproc/planter_location/row_new_seeds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

using RowNewSeedsBytes = std::array<uint8_t, kMaxPlanterRows>;

// A planter of four rows, far fewer than the arrays hold, so each test can also see what happens
// to bytes for rows the planter does not have.
class RowNewSeedsTest : public CleanOptionsTest {
 protected:
  RowNewSeedsTest() { seeds_.set_row_count(4); }

  // Reads every row up to kMaxPlanterRows, not just the four in use, so a seed counted on a row
  // outside the planter fails the comparison.
  std::vector<int32_t> counts() const {
    std::vector<int32_t> out;
    for (int row = 0; row < kMaxPlanterRows; ++row) out.push_back(seeds_.count(row));
    return out;
  }
  std::vector<bool> marks() const {
    std::vector<bool> out;
    for (int row = 0; row < kMaxPlanterRows; ++row) out.push_back(seeds_.marked(row));
    return out;
  }
  // Pads the expected list with zeros to kMaxPlanterRows, so a test names only the leading rows
  // and still requires 0 on the rest.
  static std::vector<int32_t> new_seed_counts(std::vector<int32_t> first) {
    first.resize(kMaxPlanterRows, 0);
    return first;
  }
  static std::vector<bool> new_seed_marks(std::vector<bool> first) {
    first.resize(kMaxPlanterRows, false);
    return first;
  }

  RowNewSeeds seeds_;
};

TEST_F(RowNewSeedsTest, PacketsAddUpOnlyOverThePlantersRows) {
  RowNewSeedsBytes bytes{3, 0, 7, 1, 9, 9};  // rows 4 and 5 are not the planter's
  bytes[53] = 5;
  seeds_.add_new_seeds(bytes, false);
  seeds_.add_new_seeds(bytes, false);
  EXPECT_TRUE(seeds_.pending());
  // Both packets add up: 3 + 3 = 6, 7 + 7 = 14 and 1 + 1 = 2.
  EXPECT_EQ(counts(), new_seed_counts({6, 0, 14, 2}));

  seeds_.clear_new_seeds();
  EXPECT_FALSE(seeds_.pending());
  EXPECT_EQ(counts(), new_seed_counts({}));
}

TEST_F(RowNewSeedsTest, PlantingMarksFollowTheAskAndTheRowBits) {
  // Seeds without the mark leave the marks alone; with it, a row whose
  // total is above 0 is marked, even one that got its seeds earlier.
  seeds_.add_new_seeds(RowNewSeedsBytes{2, 0, 0, 0}, false);
  EXPECT_EQ(marks(), new_seed_marks({}));
  seeds_.add_new_seeds(RowNewSeedsBytes{0, 0, 1, 0}, true);
  // Row 0 got nothing in this packet but holds 2 from the one before, so it is marked; row 1 still
  // totals 0 and is not.
  EXPECT_EQ(marks(), new_seed_marks({true, false, true, false}));

  // Bit 1 of a row's byte marks it; other bits do not, and nothing clears.
  seeds_.mark_rows_planting(RowNewSeedsBytes{0x00, 0x01, 0x00, 0x02, 0x02});
  // Row 3 is newly marked by 0x02, row 1's 0x01 has no effect, and row 4's 0x02 falls outside the
  // planter.
  EXPECT_EQ(marks(), new_seed_marks({true, false, true, true}));

  seeds_.clear_new_seeds();
  EXPECT_EQ(marks(), new_seed_marks({}));
}

TEST_F(RowNewSeedsTest, FewerRowsDropTheCountsOfTheRowsLeft) {
  seeds_.add_new_seeds(RowNewSeedsBytes{1, 2, 3, 4}, true);
  seeds_.set_row_count(2);
  // Growing back to four rows shows that the counts 3 and 4 were dropped, not just hidden by the
  // smaller row count.
  seeds_.set_row_count(4);
  EXPECT_EQ(counts(), new_seed_counts({1, 2}));
  EXPECT_EQ(marks(), new_seed_marks({true, true}));
}

TEST_F(RowNewSeedsTest, SpacingHoldsUntilReset) {
  EXPECT_EQ(seeds_.nominal_spacing(), 1500);
  EXPECT_EQ(seeds_.spacing_quality(), 0);
  EXPECT_FALSE(seeds_.planting());
  struct Case {
    int planting_word;
    bool planting;
  };
  // Only exactly 1 means planting; the true case comes first, so the next one also shows the flag
  // going back to false.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.planting_word);
    seeds_.set_spacing(1200, 88, c.planting_word);
    EXPECT_EQ(seeds_.nominal_spacing(), 1200);
    EXPECT_EQ(seeds_.spacing_quality(), 88);
    EXPECT_EQ(seeds_.planting(), c.planting);
  }
  seeds_.set_spacing(1200, 88, 1);
  seeds_.clear_new_seeds();  // the spacing outlives the fix
  EXPECT_TRUE(seeds_.planting());
  seeds_.reset_spacing();
  EXPECT_EQ(seeds_.nominal_spacing(), 1500);
  EXPECT_EQ(seeds_.spacing_quality(), 0);
  EXPECT_FALSE(seeds_.planting());
}

TEST_F(RowNewSeedsTest, SeedCountLineStartsWithTheSpacing) {
  seeds_.add_new_seeds(RowNewSeedsBytes{3, 0, 7, 12, 99}, false);
  EXPECT_EQ(seeds_.seed_count_line(), "1500,3,0,7,12");
  seeds_.set_row_count(0);
  seeds_.set_spacing(-4, 0, 0);
  // With no rows, the spacing and its comma remain, and a negative spacing is written as it is.
  EXPECT_EQ(seeds_.seed_count_line(), "-4,");
}

TEST_F(RowNewSeedsTest, DumpLinesNeedBothOptions) {
  const RowNewSeedsBytes bytes{3, 0, 2, 0};
  {
    ScopedOption mapping(opt::d_mapping, 1);
    seeds_.add_new_seeds(bytes, true);
    seeds_.mark_rows_planting(RowNewSeedsBytes{0, 2});
    // Nothing is logged, yet the seeds and marks are kept, which is why the dump below shows 3 + 3
    // = 6 for row 0 and a mark on row 1.
    EXPECT_TRUE(take_log_line_texts().empty());
  }
  ScopedOption mapping(opt::d_mapping, 1);
  ScopedOption dump(opt::d_dump, 1);
  seeds_.add_new_seeds(bytes, false);
  seeds_.mark_rows_planting(RowNewSeedsBytes{0, 0, 0, 2});
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{"New Seeds (new_seeds,planting):  (6, 1) (0, 1) (4, 1) (0, 0) ",
                                      "Row Planting:  1 1 1 1 "}));
}

}  // namespace
