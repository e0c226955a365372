#include "app/data_logging_thread.h"

#include "thread_comm/thread_inboxes.h"
#include "thread_comm/worker_loop.h"

StopFlag& data_logging_stop_flag() {
  static StopFlag flag;
  return flag;
}

void data_logging_request_stop() { data_logging_stop_flag().request(); }

gpointer data_logging_thread(gpointer) {
  drain_inbox_until_stopped(data_logging_stop_flag(), ThreadComm::logging_in_wait_pop);
  return nullptr;
}
