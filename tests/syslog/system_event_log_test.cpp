// The request queue of the system event log: order of running, the
// synchronous barrier, the stop request and the trace lines.
#include "syslog/system_event_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"
#include "gui_pages.h"
#include "test_event_codes.h"

namespace {

// Posts requests to the system event log and checks what its thread has made of them. Requests go
// into a queue and are run in the order posted, up to a stop request. syslog_request_sync holds
// the caller until the earlier requests have run, so a test calls it before it looks at the log's
// state directly. Most tests let RunningSystemEventLog start and stop the thread; one does these
// steps by hand to see what happens to requests behind the stop.
SyslogEventRecord row_failure(int32_t row, bool active) {
  SyslogEventRecord record;
  record.event_code = kRowFailure;
  record.component_index = row;
  record.active = active;
  return record;
}

// Throws away the pages that the page requests have sent to the GUI, so a later test does not find
// them.
void drain_pages() { take_pages(); }

// Lines are logged with their line end, which the callers leave out and which is added here.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line + "\n") != lines.end();
}

TEST(SystemEventLogTest, SyncReturnsFalseOnceEveryEarlierRequestHasRun) {
  RunningSystemEventLog log;
  for (int32_t row = 0; row < 200; ++row) ASSERT_TRUE(syslog_request_send_event(row_failure(row, true)));
  // False is the good result. The sync also gives false when it cannot wait, so the count below is
  // what proves that the requests have run.
  EXPECT_FALSE(syslog_request_sync());
  const SyslogEventStore::EventList& events = system_event_log()->event_store().events();
  ASSERT_EQ(events.size(), 200u);
  int32_t row = 0;
  // Rows were posted in rising order, so any request run out of turn would show here.
  for (const SyslogEventRecord& event : events) EXPECT_EQ(event.component_index, row++);
}

TEST(SystemEventLogTest, RequestsAfterTheStopRequestAreNotRunAndSyncFailsAtOnce) {
  const TempDir folder;
  // Creates the log without a thread, so the requests below stay queued and their order around the
  // stop request is fixed.
  syslog_create(system_clock_source(), folder.path());
  ASSERT_TRUE(syslog_request_send_event(row_failure(1, true)));
  ASSERT_TRUE(syslog_request_stop());
  // Nobody would ever run these: the sync must not wait.
  ASSERT_TRUE(syslog_request_send_event(row_failure(2, true)));
  // A sync that waited here would hang the test, as no thread is running.
  EXPECT_FALSE(syslog_request_sync());

  // The thread runs the queue as far as the stop request and then returns, which is what lets the
  // join come back. The event for row 2 stays behind it and never reaches the store.
  GThread* thread = g_thread_new("syslog", syslog_thread, nullptr);
  g_thread_join(thread);
  EXPECT_FALSE(syslog_request_sync());
  const SyslogEventStore::EventList& events = system_event_log()->event_store().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front().component_index, 1);
}

TEST(SystemEventLogTest, TracesTheRequestsWithTheOption) {
  take_log_lines();
  {
    // Declared before the log and so destroyed after it: the option is still on when the log
    // stops, and "SYSLOG: Stopping" gets traced.
    ScopedOption trace(opt::d_system_log, 1);
    RunningSystemEventLog log;
    syslog_request_send_event(row_failure(6, true));
    syslog_request_send_event(row_failure(6, false));
    syslog_request_sync();
  }
  const std::vector<std::string> lines = take_log_lines();
  for (const char* line : {"SYSLOG: Starting", "SYSLOG: Sending event 5 - TRUE", "SYSLOG: Sending event 5 - FALSE",
                           "SYSLOG: Processing event 5[6] - TRUE", "SYSLOG: Processing event 5[6] - FALSE",
                           "SYSLOG: Deactivating event 5[6]", "SYSLOG: Processing events synchronously",
                           "SYSLOG: Stopping"}) {
    EXPECT_TRUE(has_line(lines, line)) << line;
  }
}

// Not active and without a row. Posted repeatedly, these stay separate entries, which makes them
// fit to fill the store to a chosen count.
SyslogEventRecord grounded() {
  SyslogEventRecord record;
  record.event_code = kDaisyGrounded;
  record.component_index = -1;
  return record;
}

TEST(SystemEventLogTest, TrimPurgesAndClearEmptiesTheStore) {
  RunningSystemEventLog log;
  for (size_t i = 0; i < kSyslogMaxEvents + 2; ++i) syslog_request_send_event(grounded());
  // Posting alone does not cut the store to its maximum; the two surplus entries stay until the
  // trim.
  EXPECT_EQ(RunningSystemEventLog::events().size(), kSyslogMaxEvents + 2);
  ASSERT_TRUE(syslog_request_trim());
  const std::vector<SyslogEventRecord> trimmed = RunningSystemEventLog::events();
  ASSERT_EQ(trimmed.size(), kSyslogMaxEvents);
  // Ids count from 0, so the trim has removed the oldest two, 0 and 1, and kept the newest.
  EXPECT_EQ(trimmed.front().internal_id, 2u);
  ASSERT_TRUE(syslog_request_clear());
  EXPECT_TRUE(RunningSystemEventLog::events().empty());
  take_log_lines();
}

TEST(SystemEventLogTest, DisplayUnitInfoAndFilterAreKeptByTheLog) {
  RunningSystemEventLog log;
  EXPECT_EQ(system_event_log()->filter().component_index, -1);
  ASSERT_TRUE(syslog_set_display_unit_info(7, 123456));
  syslog_request_filter(5, 2, 9);
  syslog_request_sync();
  EXPECT_EQ(system_event_log()->display_unit().hardware_version, 7u);
  EXPECT_EQ(system_event_log()->display_unit().serial_number, 123456u);
  EXPECT_EQ(system_event_log()->filter().system_id, 5);
  EXPECT_EQ(system_event_log()->filter().component_id, 2);
  EXPECT_EQ(system_event_log()->filter().component_index, 9);
  {
    // With the log disabled the call still returns true but has no effect: the version stays 7 and
    // does not become 8.
    ScopedOption disabled(opt::disable_system_log, 1);
    EXPECT_TRUE(syslog_set_display_unit_info(8, 1));
  }
  // Without this barrier the check below could pass just because a wrongly posted request had not
  // run yet.
  syslog_request_sync();
  EXPECT_EQ(system_event_log()->display_unit().hardware_version, 7u);
}

TEST(SystemEventLogTest, UnknownRequestsCompleteWithoutEffect) {
  RunningSystemEventLog log;
  syslog_request_send_event(grounded());
  // Codes that the log does not act on. They must still complete, or the caller in
  // syslog_post_request_and_wait would never return; the result is 0 and the stored entry stays.
  for (int32_t code : {-1, 11, 12, 1000}) {
    SystemEventLog* service = system_event_log();
    EXPECT_TRUE(service->syslog_post_request(service->new_request(code)));
    EXPECT_EQ(service->syslog_post_request_and_wait(service->new_request(code)), 0);
  }
  EXPECT_EQ(RunningSystemEventLog::events().size(), 1u);
}

TEST(SystemEventLogTest, TracesTheOtherRequestsWithTheOption) {
  take_log_lines();
  {
    ScopedOption trace(opt::d_system_log, 1);
    RunningSystemEventLog log;
    syslog_request_trim();
    syslog_request_filter(4, 2, -1);
    // Empties the store ahead of the page and export requests, so their lines give counts of 0.
    syslog_request_clear();
    syslog_request_page(-12, 12);
    syslog_request_last_page();
    syslog_request_event(204);
    syslog_request_export();
    syslog_request_sync();
  }
  const std::vector<std::string> lines = take_log_lines();
  for (const char* line :
       {"SYSLOG: Forcing trim log", "SYSLOG: Removing old events", "SYSLOG: Setting filter system 4, component 2",
        "SYSLOG: Clearing log", "SYSLOG: Requesting page offset -12 (12 entries)",
        "SYSLOG: Requesting last page (12 entries)", "SYSLOG: Requesting event 204", "SYSLOG: Exporting log",
        "SYSLOG: Exporting 0 events to export file", "SYSLOG: Sending 0 events (of 0) to the GUI: <Head> <Tail>"}) {
    EXPECT_TRUE(has_line(lines, line)) << line;
  }
  drain_pages();
}

TEST(SystemEventLogTest, NothingIsTracedWithoutTheOption) {
  // The test brings its own folder because the expected error line holds the full path of the log
  // file.
  const TempDir folder;
  take_log_lines();
  {
    RunningSystemEventLog log(folder.path());
    syslog_request_send_event(row_failure(6, true));
    syslog_request_trim();
    syslog_request_filter(4, 2, -1);
    syslog_request_clear();
    syslog_request_last_page();
    syslog_request_page(-12, 12);
    syslog_request_event(kRowFailure);
    syslog_request_sync();
  }
  // Only the error line of the log file that a new unit does not have yet.
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SYSLOG: Error opening system log file " + folder.file("system_log.txt") + "\n"});
  drain_pages();
}

}  // namespace
