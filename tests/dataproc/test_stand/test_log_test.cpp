// The test log database: creating, upgrading older formats, storing and
// reading runs with every column, the list of runs and damaged rows.
#include "dataproc/test_stand/test_log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dataproc/gui_block_inbox.h"
#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_runs.h"
#include "packets/gui_packets.h"
#include "support/temp_dir.h"

// The record types are packed: fields are compared as copies (unary plus).
namespace test_log_test {
namespace {

// Checks the SQLite store of test runs from two sides: through CalvexUltraTestLog and through
// RawDatabase, which opens the same file directly. The raw side builds older or damaged files and
// looks at the schema; the log side opens, upgrades, stores and lists. One side's object is closed
// or goes out of scope before the other opens the file. Inserting a run also posts its summary as
// a GUI block, whose size the fixture learns from this function; other block types get 0.
std::size_t block_size(int32_t type) { return type == GUI_DATA_IN_CXULTRA_LOG_ROW ? sizeof(CalvexUltraTestSummary) : 0; }

// Runs statements on the database file directly.
class RawDatabase {
 public:
  // Creates the file if there is none, which the upgrade test relies on to build an old database.
  explicit RawDatabase(const std::string& path) { sqlite3_open(path.c_str(), &database_); }
  ~RawDatabase() { sqlite3_close(database_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void run(const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
    // SQLite allocated the message, so SQLite must free it; the null pointer left by a success is
    // fine here.
    sqlite3_free(error);
  }
  // The first column of every row.
  std::vector<std::string> values(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    // If preparing failed, the statement is null and the first step returns an error, so the
    // result is empty.
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // The text belongs to the statement and lasts until the next step, so it is copied; an SQL
      // NULL arrives as a null pointer.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      out.emplace_back(text != nullptr ? text : "NULL");
    }
    // An unfinalized statement would keep sqlite3_close from closing the database.
    sqlite3_finalize(statement);
    return out;
  }
  std::vector<std::string> column_names() { return values("SELECT name FROM pragma_table_info('test_log')"); }

 private:
  sqlite3* database_ = nullptr;
};

// The columns of the first format, as an older program made them.
std::string format_0_schema() {
  std::string sql = "CREATE TABLE test_log (";
  for (const TestLogColumn& column : test_log_columns()) {
    // Leaves out the six columns that formats 1 and 2 added, so 48 of the 54 remain.
    if (column.added_in_format > 0) continue;
    sql += std::string(column.name) + (column.sql_type == TestLogSqlType::kInteger ? " integer" : " text");
    if (std::string(column.name) == "test_number") sql += " PRIMARY KEY";
    sql += ",";
  }
  // The loop leaves a comma after the last column, which becomes the closing bracket.
  sql.back() = ')';
  return sql;
}

class TestLogTest : public GuiBlockPostsTest {
 protected:
  TestLogTest() : GuiBlockPostsTest(&block_size), data_(dir_.file("data")) {}

  TempDir dir_;
  // Declared after dir_ because its initial value is taken from it.
  const std::string data_;
  // Drive fill level, hardware version and serial number, the last two as they appear in the
  // system table.
  const TestLogDisplayInfo info_{10.0F, 3, 123456};
};

TEST_F(TestLogTest, FreshOpenCreatesBothTablesAtTheCurrentFormat) {
  CalvexUltraTestLog log(data_);
  EXPECT_FALSE(log.exists());
  ASSERT_TRUE(log.open(info_));
  EXPECT_TRUE(log.exists());
  EXPECT_EQ(log.database_format(), 2);
  log.close();
  RawDatabase raw(log.database_path());
  std::vector<std::string> expected;
  for (const TestLogColumn& column : test_log_columns()) expected.emplace_back(column.name);
  EXPECT_EQ(raw.column_names(), expected);
  EXPECT_EQ(raw.values("SELECT lower(type) FROM pragma_table_info('test_log') WHERE pk = 1"),
            std::vector<std::string>{"integer"});
  EXPECT_EQ(raw.values("SELECT database_format || ' ' || display_unit_hardware_version || ' ' || "
                       "display_unit_serial_number FROM system"),
            std::vector<std::string>{"2 3 123456"});
}

TEST_F(TestLogTest, OlderFormatsGainTheirColumnsAndKeepTheirRuns) {
  struct Case {
    int32_t format;
    std::vector<const char*> existing_later_columns;
  };
  const Case cases[] = {{0, {}}, {1, {"good_spacing_0", "good_spacing_1", "coefficient_of_precision_0",
                                      "coefficient_of_precision_1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    TempDir dir;
    const std::string data = dir.file("data");
    {
      CalvexUltraTestLog folder_maker(data);
      // Opened just so that the log creates its folder; the fresh database is then deleted to make
      // room for a hand-built old one under the same name.
      ASSERT_TRUE(folder_maker.open(info_));
      folder_maker.close();
      std::remove(folder_maker.database_path().c_str());
      RawDatabase raw(folder_maker.database_path());
      raw.run("CREATE TABLE system (database_format integer, display_unit_software_version text, "
              "display_unit_hardware_version text, display_unit_serial_number text)");
      raw.run("INSERT INTO system (database_format) VALUES (" + std::to_string(c.format) + ")");
      raw.run(format_0_schema());
      // Format 1 already has these four, so the upgrade has to add just the two of format 2;
      // format 0 needs all six.
      for (const char* name : c.existing_later_columns) raw.run(std::string("ALTER TABLE test_log ADD COLUMN ") + name);
      raw.run("INSERT INTO test_log (test_number, customer_name, seed_release_index_0) VALUES (4, 'Ann', '50')");
      raw.run("INSERT INTO test_log (test_number, customer_name, seed_release_index_0) VALUES (9, 'Bo', '60')");
    }
    CalvexUltraTestLog log(data);
    ASSERT_TRUE(log.open(info_));
    EXPECT_EQ(log.database_format(), 2);
    // Returns the highest stored test number, 9 here, not the number of runs.
    EXPECT_EQ(log.load_summaries(), 9U);
    ASSERT_EQ(log.summaries().size(), 2U);
    CalvexUltraTestRecord run{};
    ASSERT_TRUE(log.read_test(4, &run));
    EXPECT_STREQ(run.customer_name.data(), "Ann");
    EXPECT_EQ(+run.good_spacing_0, -1.0F);  // a NULL of an added column reads as empty
    EXPECT_EQ(+run.coefficient_of_precision_1, -1.0F);
    EXPECT_EQ(+run.seed_release_index_0, 50.0F);
    log.close();
    RawDatabase raw(log.database_path());
    EXPECT_EQ(raw.column_names().size(), 54U);
    EXPECT_EQ(raw.values("SELECT database_format FROM system"), std::vector<std::string>{"2"});
  }
}

TEST_F(TestLogTest, CurrentFormatIsLeftAlone) {
  {
    CalvexUltraTestLog log(data_);
    ASSERT_TRUE(log.open(info_));
    bool full = false;
    ASSERT_TRUE(log.insert(sample_test_run(3), &full, 10.0F));
  }
  CalvexUltraTestLog log(data_);
  ASSERT_TRUE(log.open(info_));
  EXPECT_EQ(log.load_summaries(), 3U);
  log.close();
  RawDatabase raw(log.database_path());
  EXPECT_EQ(raw.column_names().size(), 54U);
  // A second open must not add another system row.
  EXPECT_EQ(raw.values("SELECT count(*) FROM system"), std::vector<std::string>{"1"});
}

TEST_F(TestLogTest, StoredRunReadsBackWithEveryColumn) {
  CalvexUltraTestLog log(data_);
  ASSERT_TRUE(log.open(info_));
  const CalvexUltraTestRecord stored = sample_test_run(12);
  bool full = false;
  ASSERT_TRUE(log.insert(stored, &full, 10.0F));
  EXPECT_FALSE(full);
  const CalvexUltraTestSummary posted = last_posted<CalvexUltraTestSummary>(GUI_DATA_IN_CXULTRA_LOG_ROW);
  EXPECT_EQ(+posted.test_number, 12);
  EXPECT_STREQ(posted.customer_name.data(), "O\"Neil, Farms");
  EXPECT_EQ(+posted.coefficient_of_precision, 12.5F);
  CalvexUltraTestRecord read{};
  ASSERT_TRUE(log.read_test(12, &read));
  EXPECT_EQ(read, stored);

  // Replacing keeps one row and one list entry.
  CalvexUltraTestRecord changed = stored;
  std::strcpy(changed.memo.data(), "second");
  ASSERT_TRUE(log.insert(changed, &full, 10.0F));
  EXPECT_EQ(log.summaries().size(), 1U);
  ASSERT_TRUE(log.read_test(12, &read));
  EXPECT_STREQ(read.memo.data(), "second");
  EXPECT_FALSE(log.read_test(13, &read));
}

TEST_F(TestLogTest, ListTakesSensorBFiguresWhenSensorAHasNone) {
  CalvexUltraTestRecord run = sample_test_run(5);
  run.seed_release_index_0 = -1.0F;
  run.seed_release_index_1 = 77.0F;
  run.good_spacing_0 = -1.0F;
  run.good_spacing_1 = -1.0F;
  const CalvexUltraTestSummary summary = test_summary_of(run);
  // Each figure falls back by itself: the release index takes sensor B's 77, while good spacing
  // stays -1 because both sensors lack it.
  EXPECT_EQ(+summary.seed_release_index, 77.0F);
  EXPECT_EQ(+summary.good_spacing, -1.0F);
  EXPECT_EQ(+summary.coefficient_of_precision, 12.5F);
  EXPECT_EQ(+summary.seed_count, 498);
  EXPECT_EQ(+summary.doubles_count, 3);
}

TEST_F(TestLogTest, FullDriveStoresNothing) {
  CalvexUltraTestLog log(data_);
  // Open refuses at 96.0 and insert at 95.5, while 10.0 passes. The same log can still be opened
  // after the refusal.
  EXPECT_FALSE(log.open({96.0F, 0, 0}));
  EXPECT_FALSE(log.is_open());
  ASSERT_TRUE(log.open(info_));
  bool full = false;
  EXPECT_FALSE(log.insert(sample_test_run(2), &full, 95.5F));
  // Tells a full drive from a failure for lack of a database, which leaves the flag false in the
  // next test.
  EXPECT_TRUE(full);
  EXPECT_TRUE(log.summaries().empty());
  EXPECT_TRUE(posted<CalvexUltraTestSummary>(GUI_DATA_IN_CXULTRA_LOG_ROW).empty());
}

TEST_F(TestLogTest, WithoutADatabaseEveryOperationFails) {
  // The folder above data is missing as well, and open does not make both levels.
  CalvexUltraTestLog log(dir_.file("missing/data"));
  EXPECT_FALSE(log.open(info_));
  bool full = false;
  EXPECT_FALSE(log.insert(sample_test_run(2), &full, 10.0F));
  EXPECT_FALSE(full);
  EXPECT_EQ(log.load_summaries(), 0U);
  CalvexUltraTestRecord read{};
  EXPECT_FALSE(log.read_test(2, &read));
}

TEST_F(TestLogTest, RecordTextNamesEveryColumn) {
  const std::string path = dir_.file("record.txt");
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  CalvexUltraTestLog::write_record_text(file, sample_test_run(4));
  // Closing flushes the text, so it has to come before the file is read.
  std::fclose(file);
  const std::string text = read_file_text(path);
  // Values are in stored form: the end time as a plain number and the quote in the name not
  // doubled. Searching with rfind from position 0 matches just the start of the text.
  EXPECT_EQ(text.rfind("test_number=4\ntest_end_time=1700000004\ncustomer_name=O\"Neil, Farms\n", 0), 0U);
  EXPECT_NE(text.find("\nseed_release_index_1=\n"), std::string::npos);
  EXPECT_NE(text.find("\nmotor_type=2\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 54);
}

TEST_F(TestLogTest, DamagedRowsAreBoundedOrNotListed) {
  {
    CalvexUltraTestLog log(data_);
    ASSERT_TRUE(log.open(info_));
  }
  {
    RawDatabase raw(data_ + "/" + kTestLogFileName);
    raw.run("INSERT INTO test_log (test_number, customer_name, row, seed_count, skips_per_finger) VALUES (0, 'zero', "
            "'1', '5', '1,2')");
    raw.run("INSERT INTO test_log (test_number, customer_name, row, seed_count, skips_per_finger) VALUES (6, '" +
            std::string(200, 'x') + "', 'ABCDEFG', 'many', 'a,b')");
    raw.run("INSERT INTO test_log (test_number) VALUES (20000000)");
  }
  CalvexUltraTestLog log(data_);
  ASSERT_TRUE(log.open(info_));
  // Runs 0 and 20000000 lie outside the accepted numbers and count neither in the list nor for the
  // highest number, so 6 is returned.
  EXPECT_EQ(log.load_summaries(), 6U);
  ASSERT_EQ(log.summaries().size(), 1U);
  CalvexUltraTestRecord read{};
  ASSERT_TRUE(log.read_test(6, &read));
  // Overlong text is cut to its field, here 30 and 3 characters, and text that is no number reads
  // as 0.
  EXPECT_EQ(std::string(read.customer_name.data()), std::string(30, 'x'));
  EXPECT_STREQ(read.row.data(), "ABC");
  EXPECT_EQ(+read.seed_count, 0);
  EXPECT_EQ(+read.skips_per_finger[0], 0);
}

}  // namespace
}  // namespace test_log_test
