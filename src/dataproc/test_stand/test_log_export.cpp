// The test log's CSV export: a header, the column names and one line per
// run in ascending test number, written only when something changed.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/test_stand/test_log.h"
#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_log_statement.h"
#include "dataproc/test_stand/test_stand.h"
#include "debuglog/debug_log.h"
#include "options/version.h"
#include "platform/clock.h"

namespace {

// Used both for the file's path and for the folder made before writing, which must agree.
constexpr const char* kExportFolder = "CalvexUltra";

// The file's modification time in nanoseconds; 0 when it cannot be read.
int64_t modification_time_ns(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// A value as one CSV field: quoted, inner quotes doubled, when it holds a
// comma or a quote and is not already a quoted list.
std::string csv_field(const std::string& value) {
  // A finger list arrives with its own quotes, and quoting it again would double them. Other text
  // such as a"b is written as "a""b".
  const bool quoted_list = value.size() >= 2 && value.front() == '"' && value.back() == '"' &&
                           value.find('"', 1) == value.size() - 1;
  if (quoted_list || value.find_first_of(",\"") == std::string::npos) return value;
  std::string field = "\"";
  for (const char c : value) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + "\"";
}

bool make_folder(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  // create_directories returns false when it had nothing to create, so the folder is looked for
  // once more before this counts as a failure.
  if (std::filesystem::create_directories(path, error) || std::filesystem::is_directory(path, error)) return true;
  debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), path.c_str());
  return false;
}

}  // namespace

std::string CalvexUltraTestLog::export_path(int32_t n) const {
  return data_folder_ + "/" + kExportFolder + "/calvex_ultra_test_data_" + std::to_string(n) + ".csv";
}

// The caller must hold the test stand's mutex and have made the folder. The result is false when
// the file can't be opened, and the remembered state is then left alone so the next call tries
// again.
bool CalvexUltraTestLog::export_csv(int32_t n) {
  const std::string path = export_path(n);
  const int32_t highest = summaries_.empty() ? 0 : summaries_.rbegin()->first;
  // The count alone would miss a run deleted and another added: going from runs 1 to 5 to runs 1,
  // 2, 4, 5, 6 keeps the count at 5 but moves the highest from 5 to 6.
  if (n == exported_number_ && summaries_.size() == exported_runs_ && highest == exported_highest_) {
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    // A file changed or replaced by something else has another time and is written again. A
    // remembered 0 means the time couldn't be read, so it proves nothing.
    if (exists && modification_time_ns(path) == exported_mtime_ns_ && exported_mtime_ns_ != 0) return true;
    if (!exists && summaries_.empty()) return true;
  }
  if (summaries_.empty()) {
    std::remove(path.c_str());
    exported_mtime_ns_ = 0;
  } else {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
      debug_printf(DLOG_TS "Error opening Calvex Ultra export file %s\n", get_current_time_us(), path.c_str());
      return false;
    }
    std::fprintf(file, "[Calvex Ultra Test Data]\ndisplay_unit_software_version=%s\n", kOrvVersion);
    std::fprintf(file, "display_unit_hardware_version=%d\ndisplay_unit_serial_number=%d\n[Data]\n",
                 static_cast<int>(hardware_version_), static_cast<int>(serial_number_));
    std::string line;
    std::string names;
    // The same string is the CSV's names line and the SELECT's column list, which lets the loops
    // below pair values with columns by position.
    for (const TestLogColumn& column : test_log_columns()) names += std::string(names.empty() ? "" : ",") + column.name;
    std::fprintf(file, "%s\n", names.c_str());
    TestLogStatement statement(database_, "SELECT " + names + " FROM test_log ORDER BY test_number ASC");
    // A statement that wasn't prepared skips the loop and goes straight to the error message.
    int result = statement.prepared() ? statement.step() : SQLITE_ERROR;
    for (; result == SQLITE_ROW; result = statement.step()) {
      if (statement.column_count() != kTestLogColumnCount) continue;
      // A fresh zeroed record for each row: a value that doesn't parse stays zero and doesn't take
      // over the previous run's. The whole row is parsed before printing because the finger lists
      // depend on other fields.
      CalvexUltraTestRecord record{};
      int index = 0;
      for (const TestLogColumn& column : test_log_columns()) {
        parse_test_log_value(column, statement.column_text(index++), &record);
      }
      line.clear();
      for (const TestLogColumn& column : test_log_columns()) {
        // The comma goes before each field but the first, which works because the test number is
        // the table's first column and the only one of its kind.
        if (column.kind != TestLogValueKind::kTestNumber) line += ',';
        line += csv_field(test_log_display_text(column, record));
      }
      std::fprintf(file, "%s\n", line.c_str());
    }
    if (result != SQLITE_DONE) {
      debug_printf(DLOG_TS "Error querying the Calvex Ultra test data for exporting: %s\n", get_current_time_us(),
                   statement.error());
    }
    std::fclose(file);
    // Read after closing, since closing writes out buffered data and can still move the file's
    // time.
    exported_mtime_ns_ = modification_time_ns(path);
  }
  exported_number_ = n;
  exported_runs_ = summaries_.size();
  exported_highest_ = highest;
  return true;
}

bool calvex_ultra_export_log(int32_t number, int32_t minimum) {
  // A number below the minimum means nothing is to be exported and counts as success.
  if (number < minimum) return true;
  const float usage = shared_storage_used_percent();
  if (usage > kTestLogDriveLimitPercent) {
    debug_printf(DLOG_TS "Insufficient drive space on %s to export Calvex Ultra test data (%.0f%% used).\n",
                 get_current_time_us(), ".", static_cast<double>(usage));
    return false;
  }
  // Held until the export is done, as the log's runs and its remembered export state are read and
  // changed under it. The storage use is measured before it is taken.
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestLog& log = calvex_ultra_test_stand().log;
  // Without runs there is only a file to remove: no folder is made for it.
  if (!log.summaries().empty() &&
      (!make_folder(log.data_folder()) || !make_folder(log.data_folder() + "/" + kExportFolder))) {
    return false;
  }
  return log.export_csv(number);
}
