// The system event log service: one object whose worker thread runs the
// requests posted to its inbox one at a time, in posting order, and is the
// only thread that touches the event store.
#pragma once

#include <glib.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "syslog/event_store.h"
#include "syslog/syslog_event_record.h"
#include "thread_comm/pooled_inbox.h"

enum SyslogRequestCode : int32_t {
  SYSLOG_REQUEST_SYNC = 0,
  SYSLOG_REQUEST_TRIM = 1,
  SYSLOG_REQUEST_DISPLAY_UNIT_INFO = 2,
  SYSLOG_REQUEST_SEND_EVENT = 3,
  SYSLOG_REQUEST_FILTER = 4,
  SYSLOG_REQUEST_CLEAR = 5,
  SYSLOG_REQUEST_STOP = 9,
};

// Which entries the system log screen sees.
struct SyslogFilter {
  int32_t system_id = 0;         // 0: every system
  int32_t component_id = 0;      // 0: every component
  int32_t component_index = -1;  // -1: any place
};

// The display unit's identity, written into the log file's header.
struct SyslogDisplayUnitInfo {
  uint32_t hardware_version = 0;
  uint32_t serial_number = 0;
};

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
};

class SystemEventLog {
 public:
  SystemEventLog() = default;
  // Frees the requests that were never run.
  ~SystemEventLog();
  SystemEventLog(const SystemEventLog&) = delete;
  SystemEventLog& operator=(const SystemEventLog&) = delete;

  // A new request with the given code, from the request pool; it is freed
  // when it has been completed.
  SyslogRequest* new_request(int32_t code);

  // Queues an asynchronous request. Always true.
  bool post_request(SyslogRequest* request);

  // Queues a synchronous request and waits until the worker has run it;
  // returns its result. A request that nobody would run (posted after the
  // stop request, or on the log thread itself) is not queued and gives no
  // result, at once.
  std::optional<int32_t> post_request_and_wait(SyslogRequest* request);

  // The worker loop: clears the store, then runs requests until a stop
  // request has been run.
  void run_worker();

  // Read it on the log thread, or on another thread once syslog_request_sync
  // has returned while nothing else posts.
  const SyslogEventStore& event_store() const { return store_; }
  const SyslogDisplayUnitInfo& display_unit() const { return display_unit_; }
  const SyslogFilter& filter() const { return filter_; }

 private:
  void run_request(SyslogRequest& request);
  // Wakes a synchronous poster, which frees the request; frees any other.
  void complete_request(SyslogRequest* request);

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

// Replaces the process-wide instance with a new one.
void syslog_create();

// The thread entry of the system event log thread.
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

// Asks the worker to leave its loop after the requests posted before.
bool syslog_request_stop();
