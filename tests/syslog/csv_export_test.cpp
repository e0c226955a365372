// The CSV export: its exact bytes, the filter, the names of systems and
// components, quoting, and what a failed export reports and leaves.
#include "syslog/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"
#include "test_event_codes.h"

namespace {

constexpr int64_t kCsvFiveSeconds = 5'000'000;

// Start and end are the same moment, printed as "Startup + 00:00:05" in both columns. The
// component index of -1 names no part.
SyslogEventRecord csv_grounded(int32_t system_id, int32_t component_id, const std::string& details) {
  SyslogEventRecord record;
  record.event_code = kDaisyGrounded;
  record.system_id = system_id;
  record.component_id = component_id;
  record.component_index = -1;
  record.start_time_absolute = kCsvFiveSeconds;
  record.end_time_absolute = kCsvFiveSeconds;
  record.details = details;
  return record;
}

class CsvExportTest : public BusTest {
 protected:
  // Drops lines logged before the test, since the tests compare the complete list of lines.
  void SetUp() override { take_log_lines(); }

  std::string csv_path() const { return dir_.file("Orvane_SystemLog.csv"); }

  TempDir dir_;
  SyslogEventStore store_;
  SyslogFilter filter_;
};

TEST_F(CsvExportTest, WritesTheHeaderAndOneQuotedLinePerVisibleEntry) {
  store_.syslog_process_event(csv_grounded(4, 1, "said \"stop\", twice"));
  // System 14 has no name in the export, so its System and Component columns stay empty.
  store_.syslog_process_event(csv_grounded(14, 1, ""));
  SyslogEventRecord failure;
  failure.event_code = kRowFailure;
  failure.system_id = 4;
  failure.component_index = 2;
  // The entry is still active and has no end time, which leaves its End Time column empty.
  failure.active = true;
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, printed as 01:02:05.
  failure.start_time_absolute = 3725 * 1'000'000LL;
  // The text is appended to the event's description, and its quotes are doubled there too.
  // Component index 2 reads as "Row 3", as the text counts rows from 1.
  failure.text = " \"now\"";
  store_.syslog_process_event(failure);

  ASSERT_TRUE(syslog_export_csv(store_, filter_, dir_.path()));
  EXPECT_EQ(read_file_text(csv_path()),
            "Event Code,Start Time,End Time,System,Component,Description,Details\r\n"
            "6,Startup + 00:00:05,Startup + 00:00:05,Row Unit Module,Lift Switch,\"Daisy Chain Grounded\","
            "\"said \"\"stop\"\", twice\"\r\n"
            "6,Startup + 00:00:05,Startup + 00:00:05,,,\"Daisy Chain Grounded\",\"\"\r\n"
            "5,Startup + 01:02:05,,Row Unit Module,,\"Row 3 Failed \"\"now\"\"\",\"\"\r\n");

  // Only the second record passes this filter. The second export replaces the file, so no line of
  // the first one may remain.
  filter_.system_id = 14;
  ASSERT_TRUE(syslog_export_csv(store_, filter_, dir_.path()));
  EXPECT_EQ(read_file_text(csv_path()),
            "Event Code,Start Time,End Time,System,Component,Description,Details\r\n"
            "6,Startup + 00:00:05,Startup + 00:00:05,,,\"Daisy Chain Grounded\",\"\"\r\n");
}

TEST_F(CsvExportTest, QuotingDoublesEveryDoubleQuote) {
  // The function doubles quotes but does not add the enclosing pair: the three quotes in the last
  // text become six.
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {{"", ""}, {"plain", "plain"}, {"\"", "\"\""}, {"a\"\"b\"", "a\"\"\"\"b\"\""}};
  for (const auto& test : cases) EXPECT_EQ(syslog_csv_quote(test.text), test.quoted) << test.text;
}

TEST_F(CsvExportTest, AFailedExportReportsItAndLeavesNoPartFile) {
  // The details alone come to 33 characters an entry, 3,300 in all, far beyond the limit of 200
  // set below.
  for (int i = 0; i < 100; ++i) store_.syslog_process_event(csv_grounded(4, 1, "details that fill the export file"));
  {
    // Lives only in this block, so that the checks after it run without the limit.
    const FileSizeLimit full_drive(200);
    EXPECT_FALSE(syslog_export_csv(store_, filter_, dir_.path()));
  }
  EXPECT_FALSE(std::filesystem::exists(csv_path()));
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SYSLOG: Error writing system log export file " + csv_path() + "\n"});

  // A folder under the file's name makes the opening fail rather than the writing, which has its
  // own message. It can be created only because the failed export above left no file there.
  std::filesystem::create_directory(csv_path());
  EXPECT_FALSE(syslog_export_csv(store_, filter_, dir_.path()));
  // The earlier message was already taken, so just the new one is expected.
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SYSLOG: Error opening system log export file " + csv_path() + "\n"});
}

}  // namespace
