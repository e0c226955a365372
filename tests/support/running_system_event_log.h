// Test helper of the system event log: a fresh process-wide log whose
// thread runs for the helper's lifetime, with its files in a temporary
// folder of its own unless given one. The log has loaded its file when the
// helper is constructed. Posted events may ask the GUI for popups: the
// helper releases whatever the GUI inbox holds when it ends.
#pragma once

#include <glib.h>

#include <string>
#include <vector>

#include "platform/clock_source.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "syslog/system_event_log.h"

class RunningSystemEventLog {
 public:
  RunningSystemEventLog() : RunningSystemEventLog(std::string()) {}
  // Keeps the log's files in folder (when not empty) and times its saves
  // with clock.
  explicit RunningSystemEventLog(const std::string& folder, ClockSource& clock = system_clock_source()) {
    syslog_create(clock, folder.empty() ? own_folder_.path() : folder);
    thread_ = g_thread_new("syslog", syslog_thread, nullptr);
    // The thread loads the log file before it takes requests: once this
    // one has run, the load and its log lines are done.
    syslog_request_sync();
  }
  ~RunningSystemEventLog() {
    syslog_request_stop();
    g_thread_join(thread_);
    take_gui_inbox();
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
  TempDir own_folder_;
  GThread* thread_ = nullptr;
};
