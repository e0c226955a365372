// The built-in planter row maps, record by record, the record chosen for a
// planter type and row count, and the output a planter's row is wired to.
#include "config/planter/planter_row_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using RowMapPlanter = PlanterConfig_Planter;

// One expected record in compact form; a run may count down, so "2.11-0" is twelve rows, from
// output 11 to output 0.
struct RowMapExpectation {
  RowMapPlanter::PlanterType type;
  int rows;
  const char* runs;  // "c.a-b, ...": connector c, outputs a to b, one row per output
};

// The position in this table is the record's index, which the lookup cases below use as plain
// numbers, so inserting an entry shifts them. The run lengths add up to the row count: 16 + 2 + 16
// + 2 = 36 for the first 36-row entry. A table shorter than the array would still compile, with
// null runs at its end.
const RowMapExpectation kRowMapExpectations[kPlanterRowMapCount] = {
    {RowMapPlanter::PLANTER_TYPE_STD, 54, "0.0-15, 1.0-15, 2.0-15, 3.0-5"},
    {RowMapPlanter::PLANTER_TYPE_DB2012, 54, "0.0-15, 1.0-15, 2.0-15, 3.0-5"},
    {RowMapPlanter::PLANTER_TYPE_DB32012, 54, "0.0-15, 1.0-15, 2.0-15, 3.0-5"},
    {RowMapPlanter::PLANTER_TYPE_DB, 24, "0.0-11, 2.0-11"},
    {RowMapPlanter::PLANTER_TYPE_DB, 26, "0.0-12, 2.0-12"},
    {RowMapPlanter::PLANTER_TYPE_DB, 32, "0.0-15, 2.0-15"},
    {RowMapPlanter::PLANTER_TYPE_DB, 36, "0.0-15, 1.0-1, 2.0-15, 3.0-1"},
    {RowMapPlanter::PLANTER_TYPE_DB, 48, "0.0-15, 1.0-7, 2.0-15, 3.0-7"},
    {RowMapPlanter::PLANTER_TYPE_DB, 54, "0.0-15, 1.0-5, 2.0-15, 3.0-15"},
    {RowMapPlanter::PLANTER_TYPE_DB3, 48, "0.0-15, 1.0-4, 2.0-15, 3.0-10"},
    {RowMapPlanter::PLANTER_TYPE_DB3, 54, "0.0-15, 1.0-5, 2.0-15, 3.0-15"},
    {RowMapPlanter::PLANTER_TYPE_KZ, 36, "0.0-15, 1.0-1, 2.0-15, 3.0-1"},
    {RowMapPlanter::PLANTER_TYPE_KZ, 54, "0.0-15, 1.0-5, 2.0-15, 3.0-15"},
    {RowMapPlanter::PLANTER_TYPE_CNH, 36, "0.0-15, 1.0-1, 2.0-15, 3.0-1"},
    {RowMapPlanter::PLANTER_TYPE_CNH, 54, "0.0-15, 1.0-5, 2.0-15, 3.0-15"},
    {RowMapPlanter::PLANTER_TYPE_CNH1215, 6, "0.3-8"},
    {RowMapPlanter::PLANTER_TYPE_CNH1215, 8, "0.4-11"},
    {RowMapPlanter::PLANTER_TYPE_CNH1225, 6, "0.3-8"},
    {RowMapPlanter::PLANTER_TYPE_CNH1225, 8, "0.4-11"},
    {RowMapPlanter::PLANTER_TYPE_CNH1235, 8, "0.0-7"},
    {RowMapPlanter::PLANTER_TYPE_CNH1235, 12, "0.0-11"},
    {RowMapPlanter::PLANTER_TYPE_CNH1235, 16, "0.0-15"},
    {RowMapPlanter::PLANTER_TYPE_CNH1245, 12, "0.0-11"},
    {RowMapPlanter::PLANTER_TYPE_CNH1245, 16, "0.0-15"},
    {RowMapPlanter::PLANTER_TYPE_CNH1245, 23, "0.0-11, 2.11-1"},
    {RowMapPlanter::PLANTER_TYPE_CNH1245, 24, "0.0-11, 2.11-0"},
    {RowMapPlanter::PLANTER_TYPE_CNH1245, 31, "0.0-15, 2.15-1"},
    {RowMapPlanter::PLANTER_TYPE_CNH1255, 12, "0.2-13"},
    {RowMapPlanter::PLANTER_TYPE_CNH1255, 16, "0.0-15"},
    {RowMapPlanter::PLANTER_TYPE_CNH1255, 24, "0.0-11, 2.11-0"},
    {RowMapPlanter::PLANTER_TYPE_CNH1265, 32, "0.0-15, 2.15-0"},
    {RowMapPlanter::PLANTER_TYPE_CNH1265, 36, "0.0-15, 1.0-1, 3.1-0, 2.15-0"},
    {RowMapPlanter::PLANTER_TYPE_GP, 12, "0.0-5, 2.0-5"},
    {RowMapPlanter::PLANTER_TYPE_GP, 16, "0.0-7, 2.0-7"},
    {RowMapPlanter::PLANTER_TYPE_GP, 18, "0.0-8, 2.0-8"},
    {RowMapPlanter::PLANTER_TYPE_GP, 24, "0.0-11, 2.0-11"},
    {RowMapPlanter::PLANTER_TYPE_GP, 32, "0.0-15, 2.0-15"},
    {RowMapPlanter::PLANTER_TYPE_GP, 54, "0.0-15, 1.0-10, 2.0-15, 3.0-10"},
    {RowMapPlanter::PLANTER_TYPE_GP3, 24, "0.0-8, 1.2-7, 2.0-8"},
    {RowMapPlanter::PLANTER_TYPE_GP3, 36, "0.0-13, 1.2-9, 2.0-13"},
    {RowMapPlanter::PLANTER_TYPE_GP3, 47, "0.0-15, 1.0-12, 2.0-15, 3.0-1"},
    {RowMapPlanter::PLANTER_TYPE_GP3, 48, "0.0-15, 1.0-13, 2.0-15, 3.0-1"},
    {RowMapPlanter::PLANTER_TYPE_GP3, 54, "0.0-15, 1.0-15, 2.0-15, 3.0-5"},
    {RowMapPlanter::PLANTER_TYPE_YP, 16, "0.0-4, 1.2-7, 2.0-4"},
    {RowMapPlanter::PLANTER_TYPE_YP, 24, "0.0-7, 1.2-9, 2.0-7"},
    {RowMapPlanter::PLANTER_TYPE_YP, 32, "0.0-9, 1.2-12, 2.0-10"},
    {RowMapPlanter::PLANTER_TYPE_YP, 54, "0.0-15, 1.0-15, 2.0-15, 3.0-5"},
    {RowMapPlanter::PLANTER_TYPE_YPTR, 54, "0.0-9, 1.2-13, 2.0-15, 3.0-15"},
    {RowMapPlanter::PLANTER_TYPE_SOR, 48, "0.0-15, 1.0-1, 2.0-15, 3.0-13"},
    {RowMapPlanter::PLANTER_TYPE_SOR, 54, "0.0-15, 1.0-15, 2.0-15, 3.0-5"},
};

// The record's rows in the same notation, a run per connector change or
// step of more than one output.
std::string row_map_runs(const PlanterRowMapRecord& record) {
  std::ostringstream text;
  int row = 0;
  while (row < record.rows) {
    const RowOutput first = record.outputs[static_cast<std::size_t>(row)];
    int end = row + 1;
    // Zero means that the direction is still open; the run's second row fixes it as +1 or -1.
    int step = 0;
    while (end < record.rows) {
      const RowOutput next = record.outputs[static_cast<std::size_t>(end)];
      const RowOutput last = record.outputs[static_cast<std::size_t>(end - 1)];
      const int delta = next.output - last.output;
      // A run ends at a new connector, at a jump or repeat of the output, or where the direction
      // turns. In the 23-row record, row 12 moves from connector 0 to connector 2, so output 11
      // opens a new run although the number itself repeats.
      if (next.connector != first.connector || (delta != 1 && delta != -1) || (step != 0 && delta != step)) break;
      step = delta;
      ++end;
    }
    if (row > 0) text << ", ";
    // A run of one row would print its output twice, as in "0.4-4", because end - 1 is then the
    // first row itself.
    text << first.connector << '.' << first.output << '-' << record.outputs[static_cast<std::size_t>(end - 1)].output;
    // end is at least row + 1 here, so the outer loop moves on with each run and finishes.
    row = end;
  }
  return text.str();
}

// The parameter is the record index, so each record passes or fails as a test of its own.
class PlanterRowMapRecordTest : public testing::TestWithParam<int> {};

TEST_P(PlanterRowMapRecordTest, RecordHoldsItsRowsAndNothingBeyond) {
  const int index = GetParam();
  const RowMapExpectation& expected = kRowMapExpectations[index];
  const PlanterRowMapRecord& record = planter_row_map(index);
  EXPECT_EQ(record.planter_type, expected.type);
  EXPECT_EQ(record.rows, expected.rows);
  EXPECT_EQ(row_map_runs(record), expected.runs);
  // The array has the same size in each record, so the places after the last row must hold the
  // default RowOutput, not leftovers that could be taken for wiring.
  for (int row = record.rows; row < kPlanterRowMapRows; ++row) {
    EXPECT_EQ(record.outputs[static_cast<std::size_t>(row)], RowOutput{}) << "row " << row;
  }
}

// Range leaves out its upper end, so the indices run from 0 to kPlanterRowMapCount - 1.
INSTANTIATE_TEST_SUITE_P(AllRecords, PlanterRowMapRecordTest, testing::Range(0, kPlanterRowMapCount));

// Checks the notation against raw entries, independently of row_map_runs(). Rows 0 to 11 use
// connector 0; row 12 starts connector 2 at output 11 and counts down, so row 22 is at 11 - 10 =
// 1.
TEST(PlanterRowMapTest, NotationCountsOneRowPerOutput) {
  const PlanterRowMapRecord& record = planter_row_map(24);  // CNH1245, 23 rows
  EXPECT_EQ(record.outputs[11], (RowOutput{0, 11}));
  EXPECT_EQ(record.outputs[12], (RowOutput{2, 11}));
  EXPECT_EQ(record.outputs[22], (RowOutput{2, 1}));
}

struct RowMapLookupCase {
  RowMapPlanter::PlanterType type;
  int rows;
  // The index into the record table, or empty when the type has no record with enough rows.
  std::optional<int> record;
};

// For the DB type the records hold 24, 26, 32 and more rows: 25 rows take the 26-row record, 30
// the 32-row one, and a single row the 24-row one. There is no fall back to a smaller record, so
// nine rows of a type ending at eight find nothing, and a custom planter has no records at all.
TEST(PlanterRowMapTest, TheSmallestRecordCoveringThePlanterIsChosen) {
  const RowMapLookupCase cases[] = {
      {RowMapPlanter::PLANTER_TYPE_DB, 30, 5},
      {RowMapPlanter::PLANTER_TYPE_DB, 24, 3},
      {RowMapPlanter::PLANTER_TYPE_DB, 25, 4},
      {RowMapPlanter::PLANTER_TYPE_DB, 1, 3},
      {RowMapPlanter::PLANTER_TYPE_CNH1245, 23, 24},
      {RowMapPlanter::PLANTER_TYPE_STD, 16, 0},
      {RowMapPlanter::PLANTER_TYPE_SOR, 54, 49},
      {RowMapPlanter::PLANTER_TYPE_GP, 60, std::nullopt},
      {RowMapPlanter::PLANTER_TYPE_CNH1215, 9, std::nullopt},
      {RowMapPlanter::PLANTER_TYPE_CUSTOM, 16, std::nullopt},
  };
  for (const RowMapLookupCase& c : cases) {
    EXPECT_EQ(find_planter_row_map(c.type, c.rows), c.record)
        << RowMapPlanter::PlanterType_Name(c.type) << " " << c.rows;
  }
}

struct RowOutputCase {
  RowMapPlanter::PlanterType type;
  int rows;
  int row;
  // Connector and output in one number, connector * 16 + output, or -1 for a row with no output.
  int32_t output;
};

// Twenty rows of CNH1245 use the 23-row record, where row 12 is connector 2, output 11, hence 43.
// With 60 GP rows no record is large enough, and row 53 gives 53. That is the ending of the maps
// closing with "3.0-5"; GP's own 54-row record would give 3 * 16 + 10 = 58.
TEST(PlanterRowMapTest, ARowsOutputIsACustomPlantersOwnElseItsBuiltInMaps) {
  const RowOutputCase cases[] = {
      // Connector 2, output 11: the second run of the 23-row record.
      {RowMapPlanter::PLANTER_TYPE_CNH1245, 20, 12, 2 * 16 + 11},
      {RowMapPlanter::PLANTER_TYPE_STD, 16, 15, 15},
      // Beyond the planter's rows, and beyond every record (the 54-row one).
      {RowMapPlanter::PLANTER_TYPE_STD, 16, 16, -1},
      {RowMapPlanter::PLANTER_TYPE_GP, 60, 53, 3 * 16 + 5},
      {RowMapPlanter::PLANTER_TYPE_STD, 16, -1, -1},
      // A custom planter's entries, whatever its row count; -7 names none.
      {RowMapPlanter::PLANTER_TYPE_CUSTOM, 2, 1, 17},
      {RowMapPlanter::PLANTER_TYPE_CUSTOM, 2, 2, -1},
      {RowMapPlanter::PLANTER_TYPE_CUSTOM, 2, 3, -1},
  };
  for (const RowOutputCase& c : cases) {
    PlanterConfig config;
    config.mutable_planter()->set_type(c.type);
    config.mutable_planter()->set_num_rows(static_cast<uint32_t>(c.rows));
    // The three entries are added for each type, although only the custom planter may use them.
    // There row 1 reads 17, row 2 meets the negative entry and row 3 lies past the end of the
    // list; the last two both come out as -1.
    for (int32_t output : {3, 17, -7}) config.mutable_planter()->add_row_tk_output(output);
    EXPECT_EQ(row_connector_output(config, c.row), c.output)
        << RowMapPlanter::PlanterType_Name(c.type) << " row " << c.row;
  }
}

}  // namespace
}  // namespace veltrin::config
