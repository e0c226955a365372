// The test stand's log of finished runs: an SQLite database
// "<data>/calvex_ultra_data.db" (tables `system` and `test_log`, database
// format 2, older formats upgraded on opening) and the list of the stored
// runs by test number, each posted to the GUI as GUI_DATA_IN_CXULTRA_LOG_ROW
// when it enters the list. Every outside value of a statement is a bound
// parameter. Not locked: the test-stand module holds its mutex around
// every call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "packets/gui_live_records.h"

struct sqlite3;
struct TestLogColumn;

inline constexpr const char* kTestLogFileName = "calvex_ultra_data.db";
inline constexpr float kTestLogDriveLimitPercent = 95.0F;

// What opening reads of the data processing thread's system information.
struct TestLogDisplayInfo {
  float drive_usage_percent = 0.0F;
  uint32_t hardware_version = 0;
  uint32_t serial_number = 0;
};

using CalvexUltraTestSummaries = std::map<int32_t, CalvexUltraTestSummary>;

class CalvexUltraTestLog {
 public:
  // Files go below data_folder ("./data" in the program).
  explicit CalvexUltraTestLog(std::string data_folder = "./data");
  ~CalvexUltraTestLog();
  CalvexUltraTestLog(const CalvexUltraTestLog&) = delete;
  CalvexUltraTestLog& operator=(const CalvexUltraTestLog&) = delete;

  // Opens or creates the database and brings it to the current format;
  // false when the drive is too full, the folder cannot be made, the file
  // cannot be opened or a step failed (the database then stays open).
  bool open(const TestLogDisplayInfo& info);
  void close();
  bool is_open() const { return database_ != nullptr; }
  // Whether the database file exists.
  bool exists() const;
  // The format the last open reached; -1 before.
  int32_t database_format() const { return database_format_; }

  // Stores a run (insert or replace) and lists it; with the drive above
  // 95 % sets *insufficient_space and stores nothing.
  bool insert(const CalvexUltraTestRecord& record, bool* insufficient_space, float drive_usage_percent);
  // Lists the run (replacing an entry of the same number) and posts it.
  void add_summary(const CalvexUltraTestRecord& record);
  // Rebuilds the list from the database; returns the highest listed test
  // number, 0 when none.
  uint32_t load_summaries();
  // Reads one listed run into *record; true when its test number is above 0.
  bool read_test(uint32_t test_number, CalvexUltraTestRecord* record) const;
  // Deletes a run's row; the list keeps it until forget_summary.
  bool delete_test(uint32_t test_number);
  void forget_summary(int32_t test_number) { summaries_.erase(test_number); }
  // Sets one column of a run's row to the value text.
  bool update_column(uint32_t test_number, const TestLogColumn& column, const std::string& value);
  // The listed run's customer takes the value's first 30 characters and
  // is posted again.
  void rename_summary(int32_t test_number, const std::string& customer_name);
  // Deletes every row and empties the list.
  bool delete_all();
  // Writes the export numbered n below the data folder unless nothing
  // changed since the last one; with no runs removes the file instead.
  bool export_csv(int32_t n);
  std::string export_path(int32_t n) const;
  // Writes every column as "name=value" lines.
  static void write_record_text(std::FILE* file, const CalvexUltraTestRecord& record);

  const CalvexUltraTestSummaries& summaries() const { return summaries_; }
  const std::string& data_folder() const { return data_folder_; }
  std::string database_path() const;
  uint32_t hardware_version() const { return hardware_version_; }
  uint32_t serial_number() const { return serial_number_; }

 private:
  bool make_data_folder() const;
  int32_t read_format() const;
  bool create_system_table();
  bool create_test_log_table();
  bool upgrade_test_log_table(int32_t format);
  bool store_system_row(int32_t format);
  bool statement_runs(const std::string& sql) const;
  bool execute(const std::string& sql, const char* failure) const;

  const std::string data_folder_;
  sqlite3* database_ = nullptr;
  int32_t database_format_ = -1;
  uint32_t hardware_version_ = 0;
  uint32_t serial_number_ = 0;
  CalvexUltraTestSummaries summaries_;
  // What the last export wrote: its number, run count, highest run and the
  // file's modification time after it (0: none).
  int32_t exported_number_ = -1;
  std::size_t exported_runs_ = 0;
  int32_t exported_highest_ = 0;
  int64_t exported_mtime_ns_ = 0;
};

// The list entry of a run: sensor A's spacing figures, or B's when A has
// none and B has.
CalvexUltraTestSummary test_summary_of(const CalvexUltraTestRecord& record);
