// Test helper of the system event log: a fresh process-wide log whose
// thread runs for the helper's lifetime.
#pragma once

#include <glib.h>

#include <vector>

#include "support/scoped_option.h"
#include "syslog/system_event_log.h"

class RunningSystemEventLog {
 public:
  RunningSystemEventLog() {
    syslog_create();
    thread_ = g_thread_new("syslog", syslog_thread, nullptr);
  }
  ~RunningSystemEventLog() {
    syslog_request_stop();
    g_thread_join(thread_);
  }
  RunningSystemEventLog(const RunningSystemEventLog&) = delete;
  RunningSystemEventLog& operator=(const RunningSystemEventLog&) = delete;

  // The stored events, oldest first, once every request posted before has
  // run; the caller must be the only one posting meanwhile.
  static std::vector<SyslogEventRecord> events() {
    syslog_request_sync();
    const SyslogEventStore::EventList& stored = system_event_log()->event_store().events();
    return {stored.begin(), stored.end()};
  }

 private:
  GThread* thread_ = nullptr;
};

