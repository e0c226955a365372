// The log thread and its file: the save timer, the log surviving a restart
// with the events left active ended at start-up, and the export request.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "platform/clock_source.h"
#include "published_entries.h"
#include "support/clean_bus.h"
#include "support/running_system_event_log.h"
#include "support/temp_dir.h"
#include "syslog/log_file.h"
#include "syslog/system_event_log.h"
#include "test_event_codes.h"

namespace {

constexpr int64_t kServiceSecondUs = 1'000'000;
constexpr int32_t kLowCommQuality = 201;  // lasting

// A program clock that the test moves, read by the log thread. While its
// save timer is armed, the log thread reads it once before and once after
// each wait for a request, so an odd number of reads means that it waits.
class SteppedClock final : public ClockSource {
 public:
  // The log thread reads the clock before and after each wait with its
  // timer armed; a step is applied at the read after a wait, so that wait
  // counts it even when the test thread is late to make it.
  int64_t monotonic_us() override {
    if (++reads_ % 2 == 0) now_us_ += pending_us_.exchange(0);
    return now_us_.load();
  }
  int64_t wall_us() override { return now_us_.load(); }

  // Moves the clock on once every request posted before has run and the
  // log thread waits for the next one with its timer armed.
  void step_while_waiting(int64_t step_us) {
    syslog_request_sync();
    while (reads_.load() % 2 == 0) std::this_thread::yield();
    pending_us_ += step_us;
  }
  void advance(int64_t step_us) { now_us_ += step_us; }

 private:
  std::atomic<int64_t> now_us_{1'000 * kServiceSecondUs};
  std::atomic<int64_t> reads_{0};
  std::atomic<int64_t> pending_us_{0};
};

SyslogEventRecord service_grounded() {
  SyslogEventRecord record;
  record.event_code = kDaisyGrounded;
  record.component_index = -1;
  return record;
}

SyslogEventRecord service_started(int32_t code, int32_t index) {
  SyslogEventRecord record;
  record.event_code = code;
  record.component_index = index;
  record.active = true;
  record.start_time_absolute = 1'700'000'000 * kServiceSecondUs;
  record.start_absolute_valid = true;
  return record;
}

class LogFileServiceTest : public BusTest {
 protected:
  std::string log_path() const { return dir_.file("system_log.txt"); }
  // Whether the log file exists once every request posted before has run;
  // removes it.
  bool take_saved_file() {
    syslog_request_sync();
    return std::filesystem::remove(log_path());
  }

  TempDir dir_;
};

TEST_F(LogFileServiceTest, TheSaveTimerCountsOnlyWaitingAndIsArmedAgainByAnEvent) {
  SteppedClock clock;
  RunningSystemEventLog log(dir_.path(), clock);
  clock.step_while_waiting(kSyslogSaveDelayUs - 1);
  EXPECT_FALSE(take_saved_file());
  clock.step_while_waiting(1);
  EXPECT_TRUE(take_saved_file()) << "the first save comes a minute after the start, with no events";

  clock.advance(10 * kSyslogSaveDelayUs);
  syslog_request_clear();
  syslog_request_trim();
  syslog_request_sync();
  clock.advance(10 * kSyslogSaveDelayUs);
  EXPECT_FALSE(take_saved_file()) << "only an event arms the timer again";

  syslog_request_send_event(service_grounded());
  clock.step_while_waiting(kSyslogSaveDelayUs / 2);
  syslog_request_send_event(service_grounded());
  clock.step_while_waiting(kSyslogSaveDelayUs / 2 - 1);
  EXPECT_FALSE(take_saved_file());
  clock.step_while_waiting(1);
  syslog_request_sync();
  SyslogEventStore saved;
  ASSERT_TRUE(syslog_load(saved, dir_.path()));
  EXPECT_EQ(saved.events().size(), 2u) << "one save, a minute after the first of the events";
  EXPECT_TRUE(take_saved_file());
}

TEST_F(LogFileServiceTest, TheLogSurvivesARestartAndItsActiveEventsEndAtTheStart) {
  {
    RunningSystemEventLog log(dir_.path());
    syslog_request_display_unit_info(3, 42);
    syslog_request_send_event(service_grounded());
    syslog_request_send_event(service_started(kRowFailure, 6));
    syslog_request_send_event(service_started(kLowCommQuality, -1));
  }  // saved at the stop
  EXPECT_NE(read_file_text(log_path()).find("# Display Unit Serial Number = 42\n"), std::string::npos);

  PublishedEntries published;
  RunningSystemEventLog log(dir_.path());
  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].event_code, kDaisyGrounded);
  for (const SyslogEventRecord& event : {events[1], events[2]}) {
    SCOPED_TRACE(event.event_code);
    EXPECT_FALSE(event.active);
    EXPECT_GT(event.end_time_since_startup, 0);
  }
  EXPECT_EQ(events[1].combined_component_indexes, (std::set<int32_t>{6}));
  EXPECT_EQ(system_event_log()->event_store().row_failure_count(), 1u);

  // Only the ends are published, not the loading.
  const std::vector<veltrin::protobuf::SystemLogEntry> entries = published.take();
  ASSERT_EQ(entries.size(), 2u);
  for (const veltrin::protobuf::SystemLogEntry& entry : entries) {
    EXPECT_EQ(entry.state(), veltrin::protobuf::SystemLogEntry::EVENT_STATE_INACTIVE);
    EXPECT_TRUE(entry.has_end_time_since_startup());
  }
}

TEST_F(LogFileServiceTest, TheExportRequestReportsWhetherTheFileWasWritten) {
  RunningSystemEventLog log(dir_.path());
  syslog_request_send_event(service_grounded());
  syslog_request_filter(2, 0, -1);
  EXPECT_TRUE(syslog_request_export());
  EXPECT_EQ(read_file_text(dir_.file("Orvane_SystemLog.csv")),
            "Event Code,Start Time,End Time,System,Component,Description,Details\r\n");
  syslog_request_filter(0, 0, -1);
  EXPECT_TRUE(syslog_request_export());
  EXPECT_NE(read_file_text(dir_.file("Orvane_SystemLog.csv")).find("\"Daisy Chain Grounded\""), std::string::npos);

  std::filesystem::remove(dir_.file("Orvane_SystemLog.csv"));
  std::filesystem::create_directory(dir_.file("Orvane_SystemLog.csv"));
  EXPECT_FALSE(syslog_request_export());
}

}  // namespace
