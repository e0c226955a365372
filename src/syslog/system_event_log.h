// The system event log service: one object whose worker thread runs the
// requests posted to its inbox one at a time, in posting order.
#pragma once

#include <glib.h>

#include <cstdint>

#include "thread_comm/pooled_inbox.h"

enum SyslogRequestCode : int32_t {
  SYSLOG_REQUEST_STOP = 9,
};

struct SyslogRequest {
  int32_t code;
};

class SystemEventLog {
 public:
  // Queues a request for the worker. Always true.
  bool post_request(int32_t code);

  // The worker loop: runs requests until a stop request has been run.
  void run_worker();

 private:
  PooledInbox inbox_;
};

// The process-wide instance; null until syslog_create.
SystemEventLog* system_event_log();

// Replaces the process-wide instance with a new one.
void syslog_create();

// The thread entry of the system event log thread.
gpointer syslog_thread(gpointer);

// Asks the worker to leave its loop after the requests posted before.
bool syslog_request_stop();
