// Test helpers of the system event log: a fresh process-wide log whose
// thread runs for the helper's lifetime, and an option set for a scope.
#pragma once

#include <glib.h>

#include <vector>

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

class ScopedOption {
 public:
  ScopedOption(int& option, int value) : option_(option), saved_(option) { option_ = value; }
  ~ScopedOption() { option_ = saved_; }
  ScopedOption(const ScopedOption&) = delete;
  ScopedOption& operator=(const ScopedOption&) = delete;

 private:
  int& option_;
  int saved_;
};
