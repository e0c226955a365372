// The test log's CSV export and import: the file's form, the skipped
// unchanged export, the round trip of every column, import by column name,
// the result messages, and damaged files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_log_csv_line.h"
#include "dataproc/test_stand/test_runs.h"
#include "dataproc/test_stand/test_stand_fixture.h"

namespace test_stand_test {
namespace {

// Exercises the CSV export and import through real files, and the line splitter by itself. The
// fixture stores sample runs in the shared test stand, an export writes them to a numbered file
// and an import puts them back, after which single runs are read for comparison. In the fixture's
// tests store comes first, even with no runs, as it starts the stand that the other calls use. The
// helpers take the stand's mutex before they touch its log.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TestLogCsvTest : public TestStandTest {
 protected:
  void store(const std::vector<CalvexUltraTestRecord>& runs) {
    start();
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    for (const CalvexUltraTestRecord& run : runs) {
      bool full = false;
      // A failed ASSERT leaves just this helper, not the calling test, which then goes on with
      // fewer runs stored.
      ASSERT_TRUE(calvex_ultra_test_stand().log.insert(run, &full, 0.0F));
    }
  }
  std::string export_file(int32_t n) const { return dir_.file("data/CalvexUltra/calvex_ultra_test_data_" + std::to_string(n) + ".csv"); }
  std::string write_import(const std::string& text) const {
    const std::string path = dir_.file("import.csv");
    write_file_text(path, text);
    return path;
  }
  static CalvexUltraTestRecord stored(uint32_t number) {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestRecord run{};
    calvex_ultra_test_stand().log.read_test(number, &run);
    return run;
  }
};

TEST_F(TestLogCsvTest, TheExportHoldsTheHeaderAndOneLinePerRun) {
  store({sample_test_run(9), sample_test_run(4)});
  ASSERT_TRUE(calvex_ultra_export_log(3, 3));
  const std::vector<std::string> lines = lines_of(read_file_text(export_file(3)));
  ASSERT_EQ(lines.size(), 8U);
  EXPECT_EQ(lines[0], "[Calvex Ultra Test Data]");
  EXPECT_EQ(lines[1].rfind("display_unit_software_version=", 0), 0U);
  EXPECT_EQ(lines[4], "[Data]");
  EXPECT_EQ(lines[5].substr(0, 28), "test_number,test_end_time,cu");
  EXPECT_EQ(lines[5].substr(lines[5].size() - 29), "kprism_select_tank,motor_type");
  EXPECT_EQ(lines[6].rfind("4,", 0), 0U) << "ascending test number";
  EXPECT_EQ(lines[7].rfind("9,", 0), 0U);
  // A field holding a comma is quoted and its own quotes are doubled, while North 16 goes out
  // plain.
  EXPECT_NE(lines[6].find(",\"O\"\"Neil, Farms\",North 16,"), std::string::npos);
  EXPECT_NE(lines[6].find(",\"0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\","), std::string::npos);
  const std::vector<std::string> fields = split_test_log_csv_line(lines[6]);
  ASSERT_EQ(fields.size(), 54U);
  EXPECT_EQ(fields.back(), "2");
  EXPECT_EQ(fields[1].size(), 19U) << "a local date and time";
  // The first argument numbers the file and the second is a lower bound: 2 under 3 succeeds
  // without writing.
  EXPECT_TRUE(calvex_ultra_export_log(2, 3)) << "below the minimum: nothing";
  EXPECT_TRUE(read_file_text(export_file(2)).empty());
}

// Sets the file's modification time.
void set_mtime(const std::string& path, const timespec& time) {
  // utimensat takes the access time first and the modification time second; both get the same
  // value, down to the nanosecond.
  const timespec times[2] = {time, time};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(TestLogCsvTest, AnUnchangedExportWritesNothingUntilTheFileIsTouched) {
  store({sample_test_run(1)});
  ASSERT_TRUE(calvex_ultra_export_log(5, 5));
  const std::string exported = read_file_text(export_file(5));
  struct stat written {};
  ASSERT_EQ(stat(export_file(5).c_str(), &written), 0);
  // Other bytes under the recorded time: the export takes the file as its own.
  write_file_text(export_file(5), "kept");
  // Has to follow the write, which itself changed the modification time.
  set_mtime(export_file(5), written.st_mtim);
  ASSERT_TRUE(calvex_ultra_export_log(5, 5));
  EXPECT_EQ(read_file_text(export_file(5)), "kept");
  // A touched file is written again.
  set_mtime(export_file(5), timespec{written.st_mtim.tv_sec - 100, 0});
  // The time was moved back 100 seconds, so an older file is written again as well, not just a
  // newer one.
  ASSERT_TRUE(calvex_ultra_export_log(5, 5));
  EXPECT_EQ(read_file_text(export_file(5)), exported);
  // So is a changed log, and another number.
  store({sample_test_run(2)});
  ASSERT_TRUE(calvex_ultra_export_log(5, 5));
  EXPECT_NE(read_file_text(export_file(5)), exported);
  ASSERT_TRUE(calvex_ultra_export_log(6, 6));
  EXPECT_FALSE(read_file_text(export_file(6)).empty());
}

TEST_F(TestLogCsvTest, AnEmptyLogRemovesTheExport) {
  store({sample_test_run(1)});
  ASSERT_TRUE(calvex_ultra_export_log(6, 6));
  ASSERT_TRUE(calvex_ultra_clear_log(0, 0, nullptr));
  // Still a success, but with no runs the earlier file is removed instead of rewritten with a
  // heading alone.
  ASSERT_TRUE(calvex_ultra_export_log(6, 6));
  EXPECT_FALSE(std::ifstream(export_file(6)).good());
}

TEST_F(TestLogCsvTest, AnExportedFileImportsBackEveryColumn) {
  const CalvexUltraTestRecord run = sample_test_run(21);
  CalvexUltraTestRecord vacuum_meter = sample_test_run(22);
  vacuum_meter.meter_type = 2;
  store({run, vacuum_meter});
  ASSERT_TRUE(calvex_ultra_export_log(1, 1));
  ASSERT_TRUE(calvex_ultra_clear_log(0, 0, nullptr));
  std::string message;
  ASSERT_TRUE(calvex_ultra_import_log(export_file(1), &message));
  EXPECT_EQ(message, "Successfully imported 2 test runs.");
  EXPECT_EQ(stored(21), run);
  CalvexUltraTestRecord expected = vacuum_meter;
  // Whole records are compared, so the expected finger counts must be zeroed: the export leaves
  // them empty for meter type 2 and the import yields zeros.
  std::memset(expected.skips_per_finger, 0, sizeof expected.skips_per_finger);  // not written for a White meter
  std::memset(expected.doubles_per_finger, 0, sizeof expected.doubles_per_finger);
  EXPECT_EQ(stored(22), expected);
}

TEST_F(TestLogCsvTest, ColumnsAreMatchedByName) {
  store({});
  const std::string path = write_import(
      "# a comment\n[Calvex Ultra Test Data]\nfile_format=1\n[Data]\n"
      " memo , unknown,test_number,memo,seed_count\n"
      "first,x,31,second,400\n"
      "no number,x,,y,5\n"
      "zero,x,0,y,5\n"
      "\"a, b\",x,32\n");
  std::string message;
  // Column names are trimmed, unknown ones skipped, and a line without a test number, or with 0,
  // is passed over without counting as an error. The short last line is still stored with the
  // fields it has.
  ASSERT_TRUE(calvex_ultra_import_log(path, &message));
  EXPECT_EQ(message, "Successfully imported 2 test runs.");
  EXPECT_STREQ(stored(31).memo.data(), "first") << "a column is taken once";
  EXPECT_EQ(+stored(31).seed_count, 400);
  EXPECT_STREQ(stored(32).memo.data(), "a, b");
  EXPECT_EQ(calvex_ultra_test_summaries().size(), 2U);
}

TEST_F(TestLogCsvTest, TheResultMessagesTellWhatHappened) {
  struct Case {
    const char* text;
    bool database_open;
    bool opened;
    const char* message;
  };
  const Case cases[] = {
      {"test_number\n1\n", true, true, "No data was found for importing."},
      {"# [Data]\ntest_number\n1\n", true, true, "No data was found for importing."},
      {"[Data]\nnothing,here\n1,2\n", true, true, "No data was found for importing."},
      {"[Data]\ntest_number\n1\n2\n", false, true, "No data was imported.  2 errors were encountered."},
      {nullptr, true, false, "Error opening the specified file for importing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    store({});
    // store has just started the stand, so this closes the database under it, and each run in the
    // file then counts as an error. The next case's store starts it again.
    if (!c.database_open) calvex_ultra_shutdown();
    std::string message;
    const std::string path = c.text != nullptr ? write_import(c.text) : dir_.file("missing.csv");
    // The return value tells whether the file could be opened, not whether anything was imported.
    EXPECT_EQ(calvex_ultra_import_log(path, &message), c.opened);
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(TestLogCsvTest, DamagedLinesAreBoundedAndCounted) {
  store({});
  std::string text = "[Data]\ntest_number,memo,skips_per_finger\n";
  text += "41,\"unterminated,\"1,2\"\n";
  text += "42," + std::string(5000, 'm') + "\n";
  // Between the outer quotes, 40 quotes are 20 escaped pairs, which makes a memo of 20 quotes.
  text += "43,\"" + std::string(40, '"') + "\",\"9,9\"\n";
  text += "44\n";
  std::string message;
  ASSERT_TRUE(calvex_ultra_import_log(write_import(text), &message));
  // Runs 41, 43 and 44 go in despite broken quoting or missing fields; the line of run 42, with
  // its 5000-character memo, is the one error.
  EXPECT_EQ(message, "Imported 3 test runs.  1 errors were encountered.");
  EXPECT_EQ(std::string(stored(43).memo.data()).size(), 20U);
  EXPECT_EQ(calvex_ultra_test_summaries().count(42), 0U) << "an overlong line is not stored";
}

// Blanks around a field are dropped, and a doubled quote inside quotes stands for one. An opening
// quote without a partner is kept as an ordinary character, so the comma after it still splits. A
// trailing comma adds an empty field, and an empty line is one empty field.
TEST(TestLogCsvLineTest, FieldsSplitAtCommasOutsideQuotes) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {" a , b ", {"a", "b"}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
      {"\"open,2", {"\"open", "2"}},
      {"a,", {"a", ""}},
      {"", {""}},
      {"\"\"", {""}},
      {"\"", {"\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(split_test_log_csv_line(c.line), c.fields);
  }
}

}  // namespace
}  // namespace test_stand_test
