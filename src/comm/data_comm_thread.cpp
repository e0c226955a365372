#include "comm/data_comm_thread.h"

#include <optional>

#include "options/options.h"
#include "profiling/load_profiler.h"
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
  std::optional<LoadProfiler> load;
  if (opt::d_threads != 0) load.emplace("Comm thread", 1.0f);
  while (!data_comm_stop_flag().requested()) {
    if (load) load->end();
    auto* command = ThreadComm::comm_in_wait_pop(kLoopPeriodMs);
    if (load) load->begin();
    delete command;
  }
  return nullptr;
}
