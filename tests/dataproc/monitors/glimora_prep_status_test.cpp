// The Glimora preparation: which rows count as Glimora rows, when a row is
// prepared and when the whole planter is.
#include "dataproc/monitors/seed_sensing/glimora_prep_status.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"

namespace {

using Reports = std::array<GlimoraRowReport, GlimoraPrepStatus::kRows>;
using Seeds = std::array<uint8_t, GlimoraPrepStatus::kRows>;

// Rows 0 to rows - 1, all in use but the listed unused row.
GlimoraPrepStatus status_with_rows(int rows, int unused_row = -1) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(rows);
  // The default of -1 matches no row, so all rows are then in use.
  for (int r = 0; r < rows; ++r) config.mutable_planter()->add_row_active(r != unused_row);
  GlimoraPrepStatus status;
  status.configure(config);
  return status;
}

Reports glimora_on(std::initializer_list<int> rows) {
  // Zero-initialised: the rows not listed report state 0 and neither presence flag.
  Reports reports{};
  for (int r : rows) reports[r].sensor_state = 1;
  return reports;
}

void add(GlimoraPrepStatus& status, int row, int seeds) {
  // A count is one byte, so larger numbers are split: 450 seeds become calls with 255 and 195,
  // which the status has to add up. With 0 seeds add_seeds is not called at all.
  while (seeds > 0) {
    Seeds counts{};
    counts[row] = static_cast<uint8_t>(std::min(seeds, 255));
    seeds -= counts[row];
    status.add_seeds(counts);
  }
}

TEST(GlimoraPrepStatusTest, StartsPreparedAndARowNeedsTwoHundredSeeds) {
  EXPECT_EQ(GlimoraPrepStatus{}.all_prepared, 1);
  struct Case {
    int seeds;
    int prepared;
  };
  for (const Case c : {Case{0, 0}, Case{199, 0}, Case{200, 1}, Case{450, 1}}) {
    GlimoraPrepStatus status = status_with_rows(4);
    // The report comes before the seeds: it makes row 1 a Glimora row and so starts its wait.
    status.update_rows(glimora_on({1}), 0);
    add(status, 1, c.seeds);
    EXPECT_EQ(status.row_prepared(1), c.prepared) << c.seeds;
    EXPECT_EQ(status.all_prepared, c.prepared) << c.seeds;
    EXPECT_EQ(status.row_prepared(0), 1) << "a standard sensor row never waits";
  }
}

TEST(GlimoraPrepStatusTest, ANewSensorClearsAllPreparedUntilItsRowsCount) {
  GlimoraPrepStatus status = status_with_rows(4);
  status.update_rows(glimora_on({0, 2}), 0);
  EXPECT_EQ(status.all_prepared, 0);
  EXPECT_EQ(status.glimora_rows, 2);
  add(status, 0, 200);
  EXPECT_EQ(status.all_prepared, 0) << "row 2 still waits";
  add(status, 2, 200);
  EXPECT_EQ(status.all_prepared, 1);
  // The same report again must not clear the counts that both rows have already reached.
  status.update_rows(glimora_on({0, 2}), 0);
  EXPECT_EQ(status.all_prepared, 1) << "known sensors do not start over";
}

TEST(GlimoraPrepStatusTest, RowsNotInUseOrOutsideThePlanterNeverBlock) {
  // Row 3 is within the planter but not in use; row 10, reported below, lies beyond its four rows.
  GlimoraPrepStatus status = status_with_rows(4, 3);
  status.update_rows(glimora_on({3, 10}), 0);
  add(status, 0, 1);
  EXPECT_EQ(status.all_prepared, 1);
  // Indices outside the planter, negative ones included, must be answered with 1 as well.
  for (int row : {3, 10, -1, 54, 200}) EXPECT_EQ(status.row_prepared(row), 1) << row;
}

TEST(GlimoraPrepStatusTest, SecondPresenceRowsCountAsGlimoraWhenEnoughGlimoraRowsReport) {
  struct Case {
    const char* name;
    int glimora;      // rows 0.. with state 1
    int first_only;   // following rows with the first presence flag
    int second_only;  // following rows with the second presence flag
    uint8_t flags;
    int expected_rows;
  };
  // In the first case 2 state rows match 2 first-presence rows, so the 3 second-presence rows join
  // them: 2 + 3 = 5. First-presence rows are not counted themselves. The flags 0x09 set bits 0 and
  // 3 and so miss both withholding bits.
  const Case cases[] = {
      {"as many glimora rows as first-presence rows", 2, 2, 3, 0, 5},
      {"fewer glimora rows than first-presence rows", 1, 2, 3, 0, 1},
      {"no second-presence row", 2, 0, 0, 0, 2},
      {"system flag bit 1 withholds", 2, 0, 3, 0x02, 2},
      {"system flag bit 2 withholds", 2, 0, 3, 0x04, 2},
      {"other system flags do not", 2, 0, 3, 0x09, 5},
  };
  for (const Case& c : cases) {
    GlimoraPrepStatus status = status_with_rows(20);
    Reports reports{};
    // Runs on through the three loops, so the groups follow one another without overlap: rows 0 to
    // 1, 2 to 3 and 4 to 6 in the first case.
    int r = 0;
    for (int i = 0; i < c.glimora; ++i) reports[r++].sensor_state = 1;
    for (int i = 0; i < c.first_only; ++i) reports[r++].first_presence = true;
    for (int i = 0; i < c.second_only; ++i) reports[r++].second_presence = true;
    status.update_rows(reports, c.flags);
    EXPECT_EQ(status.glimora_rows, c.expected_rows) << c.name;
    // Index of the first row with only the second presence flag. In the case without such rows it
    // is a row that reports nothing, and 0 is expected there.
    const int first_second_only = c.glimora + c.first_only;
    EXPECT_EQ(status.row_glimora[first_second_only], c.expected_rows > c.glimora ? 1 : 0) << c.name;
  }
}

}  // namespace
