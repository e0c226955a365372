// The system event log service: one object whose worker thread runs the
// requests posted to its inbox one at a time, in posting order, and is the
// only thread that touches the event store.
#pragma once

#include <glib.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/clock_source.h"
#include "syslog/event_store.h"
#include "syslog/event_view.h"
#include "syslog/log_file.h"
#include "packets/syslog_event_record.h"
#include "thread_comm/pooled_inbox.h"

enum SyslogRequestCode : int32_t {
  SYSLOG_REQUEST_SYNC = 0,
  SYSLOG_REQUEST_TRIM = 1,
  SYSLOG_REQUEST_DISPLAY_UNIT_INFO = 2,
  SYSLOG_REQUEST_SEND_EVENT = 3,
  SYSLOG_REQUEST_FILTER = 4,
  SYSLOG_REQUEST_CLEAR = 5,
  SYSLOG_REQUEST_PAGE = 6,
  SYSLOG_REQUEST_LAST_PAGE = 7,
  SYSLOG_REQUEST_EVENT = 8,
  SYSLOG_REQUEST_STOP = 9,
  SYSLOG_REQUEST_EXPORT = 10,
};

// The log is saved this long after the first event since the last save,
// counting only the time the worker waits for requests.
inline constexpr int64_t kSyslogSaveDelayUs = 60'000'000;

// What the poster of a synchronous request waits on; the worker sets done
// under the mutex.
struct SyslogCompletion {
  std::mutex mutex;
  std::condition_variable condition;
  bool done = false;
};

struct SyslogRequest {
  int32_t code = 0;
  SyslogCompletion* completion = nullptr;  // synchronous requests only
  int32_t result = 0;
  SyslogEventRecord record;  // the event of a send-event request
  SyslogDisplayUnitInfo display_unit;
  SyslogFilter filter;
  int32_t page_offset = 0;   // entries to move the cursor by
  int32_t page_entries = 0;  // entries of the page to send
  int32_t event_code = 0;    // the event whose newest entry is wanted
};

class SystemEventLog {
 public:
  // The save timer reads the clock's program time; the log file and the
  // CSV export are kept in folder.
  explicit SystemEventLog(ClockSource& clock = system_clock_source(), std::string folder = ".")
      : clock_(clock), folder_(std::move(folder)) {}
  // Frees the requests that were never run.
  ~SystemEventLog();
  SystemEventLog(const SystemEventLog&) = delete;
  SystemEventLog& operator=(const SystemEventLog&) = delete;

  // A new request with the given code, from the request pool; it is freed
  // when it has been completed.
  SyslogRequest* new_request(int32_t code);

  // Queues an asynchronous request. Always true.
  bool syslog_post_request(SyslogRequest* request);

  // Queues a synchronous request and waits until the worker has run it;
  // returns its result. A request that nobody would run (posted after the
  // stop request, or on the log thread itself) is not queued and gives no
  // result, at once.
  std::optional<int32_t> syslog_post_request_and_wait(SyslogRequest* request);

  // The worker loop: clears the store, loads the log file and ends the
  // events left active in it, then runs requests until a stop request has
  // been run, saving the log when the save timer runs out and at the end.
  void syslog_worker();

  // Read it on the log thread, or on another thread once syslog_request_sync
  // has returned while nothing else posts.
  const SyslogEventStore& event_store() const { return store_; }
  const SyslogDisplayUnitInfo& display_unit() const { return display_unit_; }
  const SyslogFilter& filter() const { return filter_; }

 private:
  void run_request(SyslogRequest& request);
  // Wakes a synchronous poster, which frees the request; frees any other.
  void complete_request(SyslogRequest* request);

  // Waits for the next request; saves the log when the save timer runs
  // out meanwhile. Null when the timer ran out first.
  SyslogRequest* next_request();

  ClockSource& clock_;
  const std::string folder_;
  std::optional<int64_t> save_remaining_us_;  // the save timer, when armed
  SyslogDisplayUnitInfo display_unit_;
  SyslogEventStore store_;
  SyslogFilter filter_;
  PooledInbox inbox_;
  // Orders the stop request against synchronous requests: a synchronous
  // request is queued only while no stop request has been.
  std::mutex stop_mutex_;
  bool stop_posted_ = false;
};

// The process-wide instance; null until syslog_create.
SystemEventLog* system_event_log();

// Replaces the process-wide instance with a new one, keeping its files in
// the working folder unless told otherwise.
void syslog_create(ClockSource& clock = system_clock_source(), const std::string& folder = ".");

// Logs the start (with d_system_log) and runs the process-wide instance's
// worker until it stops.
void syslog_start();
// The thread entry of the system event log thread: syslog_start.
gpointer syslog_thread(gpointer);

// Returns once every request posted before it has been run: always false.
bool syslog_request_sync();

// The asynchronous requests below return false only when there is no log.

// Purges the store to its limits.
bool syslog_request_trim();

bool syslog_request_display_unit_info(uint32_t hardware_version, uint32_t serial_number);

// As syslog_request_display_unit_info, or true and nothing posted while the
// log is disabled.
bool syslog_set_display_unit_info(uint32_t hardware_version, uint32_t serial_number);

// Queues an event for the store.
bool syslog_request_send_event(SyslogEventRecord record);

// Sets the filter of the system log screen; sends no page.
void syslog_request_filter(int32_t system_id, int32_t component_id, int32_t component_index);

// Empties the store.
bool syslog_request_clear();

// Moves the screen's cursor by offset visible entries, stops following new
// entries and sends the page of entries that ends there.
bool syslog_request_page(int32_t offset, int32_t entries);

// Sends the newest page and follows new entries.
bool syslog_request_last_page();

// Sends the newest visible entry with the event code alone.
void syslog_request_event(int32_t event_code);

// Asks the worker to leave its loop after the requests posted before.
bool syslog_request_stop();

// Writes the CSV export of the entries visible under the filter; true when
// it was written whole.
bool syslog_request_export();
