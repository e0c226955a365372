// The test log's column table: its consistency with the record, and the
// reading and writing of each kind of value, at the edges of its range.
#include "dataproc/test_stand/test_log_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace test_log_columns_test {
namespace {

// Holds the column table to the record's memory layout and then sends text through it in both
// directions. A column is looked up by name, parse_test_log_value puts text into the record field
// it describes, and test_log_value_text turns that field back into text. Rejected input has to
// leave the field as it was, so the stored value is looked at after a refusal too. For the end
// time the display form differs from the stored text, and the parser takes both.
TEST(TestLogColumnsTest, TableMatchesTheRecordInOrder) {
  const auto columns = test_log_columns();
  ASSERT_EQ(columns.size(), 54U);
  std::set<std::string> names;
  // Sorted by offset, so the overlap check further down walks the record in memory order even
  // where the table's order differs.
  std::map<std::size_t, std::size_t> fields;  // offset to size
  int added_in_format_1 = 0;
  int added_in_format_2 = 0;
  for (const TestLogColumn& column : columns) {
    SCOPED_TRACE(column.name);
    EXPECT_TRUE(names.insert(column.name).second);
    // Compares addresses: the lookup has to return the table's own entry, not a copy of it.
    EXPECT_EQ(find_test_log_column(column.name), &column);
    EXPECT_LE(column.offset + column.size, sizeof(CalvexUltraTestRecord));
    switch (column.kind) {
      case TestLogValueKind::kFingerCounts:
        EXPECT_EQ(column.size, 4U * kCxFingerCells);
        break;
      case TestLogValueKind::kDouble:
        EXPECT_EQ(column.size, 8U);
        break;
      case TestLogValueKind::kText:
        EXPECT_GT(column.size, 1U);
        break;
      default:
        EXPECT_EQ(column.size, 4U);
    }
    fields[column.offset] = column.size;
    added_in_format_1 += column.added_in_format == 1 ? 1 : 0;
    added_in_format_2 += column.added_in_format == 2 ? 1 : 0;
  }
  std::size_t end_of_previous = 0;
  for (const auto& [offset, size] : fields) {
    EXPECT_GE(offset, end_of_previous) << "fields overlap at " << offset;
    end_of_previous = offset + size;
  }
  // Two columns at the same offset would share one map entry and slip past the overlap check, so
  // the sizes are compared too.
  EXPECT_EQ(fields.size(), columns.size());
  EXPECT_EQ(added_in_format_1, 4);
  EXPECT_EQ(added_in_format_2, 2);
  EXPECT_STREQ(columns.front().name, "test_number");
  EXPECT_STREQ(columns.back().name, "motor_type");
  EXPECT_EQ(find_test_log_column("test_numbers"), nullptr);
  EXPECT_EQ(find_test_log_column(""), nullptr);
}

// Out-of-range numbers are refused, while overlong text is cut to fit: 12345 as a row is kept as
// 123. A finger count too large for its range is lowered to 500000 instead, and a list with 25
// entries is refused.
TEST(TestLogColumnsTest, ValuesParseWithinTheirRangesAndWriteBack) {
  struct Case {
    const char* column;
    const char* text;
    bool accepted;
    const char* written;  // the stored text afterwards; null: same as text
  };
  const Case cases[] = {
      {"test_number", "10000000", true, nullptr},
      {"test_number", "10000001", false, "7"},
      {"test_number", "-1", false, "7"},
      {"test_number", "12x", false, "7"},
      {"test_end_time", "4294967295", true, nullptr},
      {"test_end_time", "4294967296", false, "0"},
      {"customer_name", "O'Neil, \"Farms\"", true, nullptr},
      {"customer_name", "0123456789012345678901234567890123", true, "012345678901234567890123456789"},
      {"row", "12345", true, "123"},
      {"seeds_per_test", "5000", true, nullptr},
      {"seeds_per_test", "5001", false, "0"},
      {"cells_per_revolution", "2", false, "12"},
      {"meter_type", "White", true, nullptr},
      {"meter_type", "white", false, "Finger"},
      {"row_spacing", "30", true, "30.000000"},
      {"row_spacing", "241", false, "0.000000"},
      {"population_set_point", "34000.5", true, "34000.500000"},
      {"ground_speed", "0.4", false, "0.000000"},
      {"loss_per_acre", "inf", false, "0.000000"},
      {"loss_per_acre", "nan", false, "0.000000"},
      {"seed_release_index_0", "-1", true, ""},
      {"seed_release_index_0", "99.5", true, "99.500000"},
      {"good_spacing_0", "", true, ""},
      {"good_spacing_1", "-1.5", false, "0.000000"},
      {"coefficient_of_precision_0", "0", true, ""},
      {"coefficient_of_precision_1", "", true, ""},
      {"kprism_select_tank", "2", false, "0"},
      {"motor_type", "2", true, nullptr},
      {"skips_per_finger", "\"1, 2, 3\"", true, "\"1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0\""},
      {"skips_per_finger", "4,5", true, "\"4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\""},
      {"skips_per_finger", "1, x", false, "\"0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\""},
      {"skips_per_finger", "99999999999999999999", true, "\"500000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\""},
      {"doubles_per_finger", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25", false,
       "\"0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " <- " + c.text);
    const TestLogColumn* column = find_test_log_column(c.column);
    ASSERT_NE(column, nullptr);
    CalvexUltraTestRecord record{};
    record.test_number = 7;
    // Nonzero start values make a refused parse visible, since the 7 or 12 must survive it. The 12
    // also sets how many finger counts are written back.
    record.cells_per_revolution = 12;
    EXPECT_EQ(parse_test_log_value(*column, c.text, &record), c.accepted);
    EXPECT_EQ(test_log_value_text(*column, record), c.written != nullptr ? c.written : c.text);
  }
}

TEST(TestLogColumnsTest, FingerCountsAreWrittenOnlyForFingerMeters) {
  const TestLogColumn& skips = *find_test_log_column("skips_per_finger");
  CalvexUltraTestRecord record{};
  record.skips_per_finger[0] = 3;
  record.skips_per_finger[1] = 1;
  // The cells per revolution decide how many counts appear: 2 gives two values, and 30 is held to
  // kCxFingerCells, with one comma fewer than values.
  record.cells_per_revolution = 2;
  EXPECT_EQ(test_log_value_text(skips, record), "\"3, 1\"");
  record.cells_per_revolution = 30;
  const std::string all_cells = test_log_value_text(skips, record);
  EXPECT_EQ(std::count(all_cells.begin(), all_cells.end(), ','), kCxFingerCells - 1);
  record.meter_type = 1;
  // Meter type 1, and a finger meter with no cells, give empty text rather than zeros.
  EXPECT_EQ(test_log_value_text(skips, record), "");
  record.meter_type = 0;
  record.cells_per_revolution = 0;
  EXPECT_EQ(test_log_value_text(skips, record), "");
}

TEST(TestLogColumnsTest, EndTimeReadsTheExportsLocalTime) {
  const TestLogColumn& end_time = *find_test_log_column("test_end_time");
  CalvexUltraTestRecord record{};
  record.test_end_time = 1'600'000'000;
  const std::string shown = test_log_display_text(end_time, record);
  // The digits depend on the machine's time zone, so just the length of a form like 2020-09-13
  // 12:26:40 is checked, and then the way back through the parser.
  EXPECT_EQ(shown.size(), 19U);
  CalvexUltraTestRecord read{};
  ASSERT_TRUE(parse_test_log_value(end_time, shown, &read));
  EXPECT_EQ(read.test_end_time, record.test_end_time);
  // Seconds are required, and the separator has to be a blank, not a T.
  EXPECT_FALSE(parse_test_log_value(end_time, "2020-09-13 12:26", &read));
  EXPECT_FALSE(parse_test_log_value(end_time, "2020-09-13T12:26:40", &read));
  EXPECT_EQ(test_log_display_text(*find_test_log_column("memo"), record), "");
}

// A damaged text field (no zero byte) is written up to the array's end.
TEST(TestLogColumnsTest, UnterminatedTextStopsAtItsArray) {
  CalvexUltraTestRecord record{};
  std::memset(record.row.data(), 'R', record.row.size());
  // A different letter here would show in the result if reading ran on from the row into this
  // field.
  std::memset(record.crop_name.data(), 'C', record.crop_name.size());
  EXPECT_EQ(test_log_value_text(*find_test_log_column("row"), record), "RRRR");
}

}  // namespace
}  // namespace test_log_columns_test
