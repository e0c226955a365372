/*
 * Keeps finished test runs in an SQLite table and mirrors them in a map of short summaries that is
 * posted to the GUI. open comes first: it prepares the folder, creates or upgrades the tables and
 * records the format reached. load_summaries then fills the map from the stored rows, and insert
 * adds to both the table and the map. SQL text, bound values and result columns all follow the
 * order of the shared column table, so writing and reading match by position. read_test accepts
 * only runs already in the map, while deleting or editing a row leaves the map for the caller to
 * adjust.
 */
#include "dataproc/test_stand/test_log.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_log_statement.h"
#include "config/test_stand/test_stand_settings.h"
#include "debuglog/debug_log.h"
#include "options/version.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"

namespace {

// Each word begins with a space so that it can be appended straight to a column name.
const char* sql_type_word(TestLogSqlType type) {
  switch (type) {
    case TestLogSqlType::kInteger:
      return " integer";
    case TestLogSqlType::kReal:
      return " real";
    case TestLogSqlType::kBlob:
      return " blob";
    case TestLogSqlType::kText:
      break;
  }
  return " text";
}

void log_sqlite_failure(const char* failure, const char* message) {
  if (message != nullptr && *message != '\0') {
    debug_printf(DLOG_TS "%s: %s\n", get_current_time_us(), failure, message);
  } else {
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), failure);
  }
}

void log_drive_full(float usage) {
  debug_printf(DLOG_TS "Insufficient drive space on %s for Calvex Ultra test data (%.0f%% used).\n",
               get_current_time_us(), ".", static_cast<double>(usage));
}

// Names come out in column table order. Callers rely on this when they bind or read values by
// position, so a statement built from this list must be walked with the same in_list filter.
std::string joined_columns(bool in_list_only) {
  std::string names;
  for (const TestLogColumn& column : test_log_columns()) {
    if (in_list_only && !column.in_list) continue;
    if (!names.empty()) names += ", ";
    names += column.name;
  }
  return names;
}

// A negative figure counts as none. With A at -1 and B at 4.2 the result is 4.2; with both
// negative, or both present, A's is kept.
float first_figure(float sensor_a, float sensor_b) { return sensor_a < 0 && sensor_b >= 0 ? sensor_b : sensor_a; }

}  // namespace

CalvexUltraTestSummary test_summary_of(const CalvexUltraTestRecord& record) {
  CalvexUltraTestSummary summary{};
  summary.test_number = static_cast<int32_t>(record.test_number);
  summary.test_end_time = record.test_end_time;
  summary.customer_name = record.customer_name;
  // The name is copied as a whole array, so the last character is forced to a terminator in case
  // the source fills it.
  summary.customer_name.back() = '\0';
  summary.rotational_speed = record.rotational_speed;
  summary.seed_count = record.seed_count;
  summary.singulation = record.singulation;
  summary.skips_count = record.skips_count;
  summary.doubles_count = record.doubles_count;
  summary.seed_release_index = first_figure(record.seed_release_index_0, record.seed_release_index_1);
  summary.good_spacing = first_figure(record.good_spacing_0, record.good_spacing_1);
  summary.coefficient_of_precision = first_figure(record.coefficient_of_precision_0, record.coefficient_of_precision_1);
  return summary;
}

CalvexUltraTestLog::CalvexUltraTestLog(std::string data_folder) : data_folder_(std::move(data_folder)) {}

CalvexUltraTestLog::~CalvexUltraTestLog() { close(); }

std::string CalvexUltraTestLog::database_path() const { return data_folder_ + "/" + kTestLogFileName; }

bool CalvexUltraTestLog::exists() const {
  std::error_code error;
  return std::filesystem::exists(database_path(), error);
}

// Does nothing without an open database, so open and the destructor can both call it at any time.
void CalvexUltraTestLog::close() {
  if (database_ == nullptr) return;
  const int result = sqlite3_close(database_);
  if (result != SQLITE_OK) {
    debug_printf(DLOG_TS "ERROR: Failed to close CX Ultra test log database: %d\n", get_current_time_us(), result);
  }
  database_ = nullptr;
}

// Creates only the last level of the path: the parent has to exist already. For "./data" the
// parent is "."; a bare name without a parent is also taken as below the current folder.
bool CalvexUltraTestLog::make_data_folder() const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder(data_folder_);
  const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  if (fs::is_directory(folder, error)) return true;
  if (!fs::is_directory(parent, error)) {
    debug_printf(DLOG_TS "Data log directory (%s) does not exist.\n", get_current_time_us(), data_folder_.c_str());
    return false;
  }
  // create_directories also returns false when the folder is already there, so a second look
  // decides whether this is really an error.
  if (!fs::create_directories(folder, error) && !fs::is_directory(folder)) {
    debug_printf(DLOG_TS "Error creating data log directory (%s).\n", get_current_time_us(), data_folder_.c_str());
    return false;
  }
  fs::permissions(folder, fs::perms::all, fs::perm_options::replace, error);
  return true;
}

// Serves as a probe for tables and columns: preparing a SELECT fails when one it names is missing.
// An empty table still passes, because SQLITE_DONE counts as success. Nothing is logged, since a
// failed probe is an expected answer.
bool CalvexUltraTestLog::statement_runs(const std::string& sql) const {
  TestLogStatement statement(database_, sql);
  if (!statement.prepared()) return false;
  const int result = statement.step();
  return result == SQLITE_ROW || result == SQLITE_DONE;
}

// For statements that return no rows: one that yields SQLITE_ROW is reported as failed.
bool CalvexUltraTestLog::execute(const std::string& sql, const char* failure) const {
  TestLogStatement statement(database_, sql);
  if (statement.prepared() && statement.step() == SQLITE_DONE) return true;
  log_sqlite_failure(failure, statement.error());
  return false;
}

// Returns the stored format, -1 when the system table has no row, and -2 when it cannot be read,
// which open takes as a missing table.
int32_t CalvexUltraTestLog::read_format() const {
  TestLogStatement statement(database_, "SELECT database_format FROM system LIMIT 1");
  if (!statement.prepared()) return -2;
  const int result = statement.step();
  if (result == SQLITE_ROW) return std::atoi(std::string(statement.column_text(0)).c_str());
  return result == SQLITE_DONE ? -1 : -2;
}

bool CalvexUltraTestLog::create_system_table() {
  const bool created = execute(
      "CREATE TABLE system (\n  database_format integer,\n  display_unit_software_version text,\n"
      "  display_unit_hardware_version text,\n  display_unit_serial_number text\n)",
      "Error creating Calvex Ultra database system table");
  // The row starts with default values only, because store_system_row uses UPDATE and needs a row
  // to change.
  return created && execute("INSERT INTO system DEFAULT VALUES",
                            "Error adding a row to the Calvex Ultra database system table");
}

bool CalvexUltraTestLog::create_test_log_table() {
  std::string sql = "CREATE TABLE test_log (";
  bool first = true;
  for (const TestLogColumn& column : test_log_columns()) {
    if (!first) sql += ",";
    first = false;
    sql += "\n  ";
    sql += column.name;
    sql += sql_type_word(column.sql_type);
    // The primary key is what lets INSERT OR REPLACE in insert overwrite a run with the same
    // number instead of adding a second row.
    if (column.kind == TestLogValueKind::kTestNumber) sql += " PRIMARY KEY";
  }
  sql += "\n)";
  return execute(sql, "Error creating Calvex Ultra database test log table");
}

// Adds the columns that are newer than the given format. With format 1, a column added in format 2
// is considered and one added in format 1 is passed over.
bool CalvexUltraTestLog::upgrade_test_log_table(int32_t format) {
  bool upgraded = true;
  for (const TestLogColumn& column : test_log_columns()) {
    if (column.added_in_format <= format) continue;
    // A column that is already present is skipped, so an upgrade that stopped halfway can be run
    // again without a duplicate column error.
    if (statement_runs(std::string("SELECT ") + column.name + " FROM test_log LIMIT 1")) continue;
    const std::string sql = std::string("ALTER TABLE test_log ADD COLUMN ") + column.name +
                            (column.sql_type == TestLogSqlType::kInteger ? " integer" : " text");
    debug_printf(DLOG_TS "Updated CXUltra DB:  %s\n", get_current_time_us(), sql.c_str());
    // execute stands before && so that the remaining columns are still tried after one has failed.
    upgraded = execute(sql, "Error updating Calvex Ultra database test log table") && upgraded;
  }
  return upgraded;
}

bool CalvexUltraTestLog::store_system_row(int32_t format) {
  TestLogStatement statement(database_,
                             "UPDATE system SET database_format = ?, display_unit_software_version = ?, "
                             "display_unit_hardware_version = ?, display_unit_serial_number = ?");
  const bool stored = statement.prepared() && statement.bind_int(1, format) && statement.bind_text(2, kOrvVersion) &&
                      statement.bind_text(3, std::to_string(hardware_version_)) &&
                      statement.bind_text(4, std::to_string(serial_number_)) && statement.step() == SQLITE_DONE;
  if (!stored) log_sqlite_failure("Error updating the Calvex Ultra database system data", statement.error());
  return stored;
}

bool CalvexUltraTestLog::open(const TestLogDisplayInfo& info) {
  // Checked before the folder or file is touched; an already open database stays open in this
  // case.
  if (info.drive_usage_percent > kTestLogDriveLimitPercent) {
    log_drive_full(info.drive_usage_percent);
    return false;
  }
  if (!make_data_folder()) return false;
  // An earlier connection must be closed before sqlite3_open overwrites the handle.
  close();
  const std::string path = database_path();
  if (sqlite3_open(path.c_str(), &database_) != SQLITE_OK) {
    debug_printf(DLOG_TS "Error opening Calvex Ultra test log database (%s): %s\n", get_current_time_us(), path.c_str(),
                 database_ != nullptr ? sqlite3_errmsg(database_) : "out of memory");
    // SQLite can hand back a handle even when opening fails, and it has to be closed too; closing
    // a null handle does nothing.
    sqlite3_close(database_);
    database_ = nullptr;
    return false;
  }
  hardware_version_ = info.hardware_version;
  serial_number_ = info.serial_number;
  bool result = true;
  int32_t format = read_format();
  if (format == -2) {
    result = create_system_table();
    // From here a new database is handled like one whose system table is empty: the test log table
    // is created next.
    format = -1;
  }
  // A negative format goes straight to creation; otherwise the probe decides. A newly created
  // table already has every column, so it takes the current format and needs no upgrade.
  if (format < 0 || !statement_runs("SELECT test_number FROM test_log LIMIT 1")) {
    if (create_test_log_table()) {
      format = kTestLogDatabaseFormat;
    } else {
      result = false;
    }
  }
  if (format > 1) {
    // Formats 0 and 1 go on to the upgrade below. A format still at -1, left by a failed table
    // creation, enters neither branch.
    debug_printf(DLOG_TS "Calvex Ultra database is up to date at version %d.\n", get_current_time_us(), format);
  } else if (format >= 0) {
    if (upgrade_test_log_table(format)) {
      format = kTestLogDatabaseFormat;
    } else {
      result = false;
    }
  }
  // The row is stored even after an earlier step failed, hence the call before &&. After a failed
  // upgrade the old format is written back, so the next open tries the upgrade again.
  result = store_system_row(format) && result;
  database_format_ = format;
  return result;
}

bool CalvexUltraTestLog::insert(const CalvexUltraTestRecord& record, bool* insufficient_space,
                                float drive_usage_percent) {
  if (drive_usage_percent > kTestLogDriveLimitPercent) {
    log_drive_full(drive_usage_percent);
    // The flag is only ever set to true here, so the caller has to clear it beforehand.
    if (insufficient_space != nullptr) *insufficient_space = true;
    return false;
  }
  if (database_ == nullptr) return false;
  std::string sql = "INSERT OR REPLACE INTO test_log (" + joined_columns(false) + ") VALUES (";
  // Builds one placeholder per column, "?, ?, ?" for three. kTestLogColumnCount must therefore
  // equal the number of entries the binding loop walks.
  for (int index = 0; index < kTestLogColumnCount; ++index) sql += index == 0 ? "?" : ", ?";
  sql += ")";
  TestLogStatement statement(database_, sql);
  bool bound = statement.prepared();
  // SQLite numbers its parameters from 1, whereas the result columns read elsewhere in this class
  // start at 0.
  int parameter = 1;
  for (const TestLogColumn& column : test_log_columns()) {
    if (!bound) break;
    const std::string text = test_log_value_text(column, record);
    // Integer columns need text that starts with a number, because std::stoll throws otherwise.
    // Other columns are bound as text, and SQLite converts numeric text itself where the column is
    // declared real.
    bound = column.sql_type == TestLogSqlType::kInteger ? statement.bind_int(parameter, std::stoll(text))
                                                        : statement.bind_text(parameter, text);
    ++parameter;
  }
  if (!bound || statement.step() != SQLITE_DONE) {
    log_sqlite_failure("Error appending to the Calvex Ultra test log table", statement.error());
    return false;
  }
  // The run is listed only once its row is stored, so a failed insert leaves the list and the GUI
  // as they were.
  add_summary(record);
  return true;
}

void CalvexUltraTestLog::add_summary(const CalvexUltraTestRecord& record) {
  const CalvexUltraTestSummary summary = test_summary_of(record);
  summaries_[summary.test_number] = summary;
  post_gui_block(GUI_DATA_IN_CXULTRA_LOG_ROW, summary);
}

// Goes through add_summary for every usable row, so a reload also posts each listed run to the GUI
// again.
uint32_t CalvexUltraTestLog::load_summaries() {
  summaries_.clear();
  if (database_ == nullptr) return 0;
  TestLogStatement statement(database_, "SELECT " + joined_columns(true) + " FROM test_log ORDER BY test_number ASC");
  // A statement that could not be prepared becomes SQLITE_ERROR, which skips the loop and is
  // logged after it.
  int result = statement.prepared() ? statement.step() : SQLITE_ERROR;
  int requested = 0;
  for (const TestLogColumn& column : test_log_columns()) requested += column.in_list ? 1 : 0;
  for (; result == SQLITE_ROW; result = statement.step()) {
    if (statement.column_count() != requested) continue;
    // A fresh record for each row keeps values of the previous run out of the columns this query
    // does not select.
    CalvexUltraTestRecord record{};
    int index = 0;
    for (const TestLogColumn& column : test_log_columns()) {
      // The index moves only for selected columns, which keeps it in step with the SELECT list.
      if (column.in_list) parse_test_log_value(column, statement.column_text(index++), &record);
    }
    if (record.test_number != 0) add_summary(record);
  }
  if (result != SQLITE_DONE) log_sqlite_failure("Error querying the Calvex Ultra test log table", statement.error());
  // The map is sorted by number, so its last key is the highest: runs 3, 7 and 12 give 12.
  return summaries_.empty() ? 0 : static_cast<uint32_t>(summaries_.rbegin()->first);
}

bool CalvexUltraTestLog::read_test(uint32_t test_number, CalvexUltraTestRecord* record) const {
  // The list decides, not the table: a stored run that was never loaded or inserted through this
  // object is refused, and *record stays untouched.
  if (database_ == nullptr || summaries_.count(static_cast<int32_t>(test_number)) == 0) {
    debug_printf(DLOG_TS "Error querying the Calvex Ultra test data: %s\n", get_current_time_us(),
                 "The database is unavailable or the test was not found");
    return false;
  }
  *record = CalvexUltraTestRecord{};
  TestLogStatement statement(database_,
                             "SELECT " + joined_columns(false) + " FROM test_log WHERE test_number = ? LIMIT 1");
  int result = statement.prepared() && statement.bind_int(1, test_number) ? statement.step() : SQLITE_ERROR;
  // After the single row, the next step returns SQLITE_DONE, which the check below takes as a
  // clean end.
  for (; result == SQLITE_ROW; result = statement.step()) {
    if (statement.column_count() != kTestLogColumnCount) continue;
    int index = 0;
    for (const TestLogColumn& column : test_log_columns()) {
      parse_test_log_value(column, statement.column_text(index++), record);
    }
  }
  if (result != SQLITE_DONE) {
    log_sqlite_failure("Error querying the Calvex Ultra test data", statement.error());
    return false;
  }
  // A query without a matching row also ends in SQLITE_DONE, so the test number tells whether a
  // run was read.
  return record->test_number > 0;
}

void CalvexUltraTestLog::write_record_text(std::FILE* file, const CalvexUltraTestRecord& record) {
  for (const TestLogColumn& column : test_log_columns()) {
    std::fprintf(file, "%s=%s\n", column.name, test_log_value_text(column, record).c_str());
  }
}

// Returns true for a number without a row as well, since a DELETE that matches nothing still
// completes.
bool CalvexUltraTestLog::delete_test(uint32_t test_number) {
  TestLogStatement statement(database_, "DELETE FROM test_log WHERE test_number = ?");
  if (statement.prepared() && statement.bind_int(1, test_number) && statement.step() == SQLITE_DONE) return true;
  log_sqlite_failure("Error deleting Calvex Ultra test data", statement.error());
  return false;
}

// Changes only the stored row. The value is bound as text for every column type, and a number that
// matches no row still returns true.
bool CalvexUltraTestLog::update_column(uint32_t test_number, const TestLogColumn& column, const std::string& value) {
  // The column name comes from the table, never from the caller.
  TestLogStatement statement(database_,
                             std::string("UPDATE test_log SET ") + column.name + " = ? WHERE test_number = ?");
  if (statement.prepared() && statement.bind_text(1, value) && statement.bind_int(2, test_number) &&
      statement.step() == SQLITE_DONE) {
    return true;
  }
  log_sqlite_failure("Error altering Calvex Ultra test data", statement.error());
  return false;
}

// Changes only the list entry; the stored name is a matter for update_column. An unlisted number
// is ignored and nothing is posted.
void CalvexUltraTestLog::rename_summary(int32_t test_number, const std::string& customer_name) {
  const auto found = summaries_.find(test_number);
  if (found == summaries_.end()) return;
  veltrin::config::assign_fixed_text(&found->second.customer_name, customer_name);
  post_gui_block(GUI_DATA_IN_CXULTRA_LOG_ROW, found->second);
}

bool CalvexUltraTestLog::delete_all() {
  // The list is emptied only after the rows are gone, so on failure it still matches the table.
  if (!execute("DELETE FROM test_log", "Error deleting all Calvex Ultra test data")) return false;
  summaries_.clear();
  return true;
}
