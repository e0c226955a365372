#include "comm/data_comm_thread.h"

#include "thread_comm/queue_packet.h"

namespace {
constexpr int64_t kLoopPeriodMs = 10;
}  // namespace

StopFlag& data_comm_stop_flag() {
  static StopFlag flag;
  return flag;
}

void data_comm_thread_request_stop() { data_comm_stop_flag().request(); }

gpointer data_comm_thread(gpointer) {
  while (!data_comm_stop_flag().requested()) {
    delete ThreadComm::comm_in_wait_pop(kLoopPeriodMs);
  }
  return nullptr;
}
