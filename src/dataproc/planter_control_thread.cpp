/*
 * Runs a planter control thread that only drains its inbox, handing the pop and release functions
 * to a shared loop until a stop is requested.
 */
#include "dataproc/planter_control_thread.h"

#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"
#include "thread_comm/worker_loop.h"

StopFlag& planter_control_stop_flag() {
  static StopFlag flag;
  return flag;
}

void planter_control_thread_request_stop() { planter_control_stop_flag().request(); }

gpointer planter_control_thread(gpointer) {
  drain_inbox_until_stopped(planter_control_stop_flag(), ThreadComm::planter_control_in_wait_pop,
                            release_planter_control_packet);
  return nullptr;
}
