#include "dataproc/planter_control/planter_control_thread.h"

#include <optional>

#include "options/options.h"
#include "packets/planter_control_packets.h"
#include "profiling/load_profiler.h"
#include "profiling/profiler.h"
#include "thread_comm/thread_inboxes.h"

StopFlag& planter_control_stop_flag() {
  static StopFlag flag;
  return flag;
}

void planter_control_thread_request_stop() { planter_control_stop_flag().request(); }

gpointer planter_control_thread(gpointer) {
  std::optional<LoadProfiler> load;
  if (opt::d_threads != 0) load.emplace("Planter Control thread", 1.0f);
  int64_t mark = Profiler::start("planter_control_thread");
  while (!planter_control_stop_flag().requested()) {
    if (load) load->end();
    void* packet = ThreadComm::planter_control_in_wait_pop();
    if (load) load->begin();
    if (packet != nullptr) release_planter_control_packet(packet);
    Profiler::stop("planter_control_thread", "Processing time End", mark);
    mark = Profiler::start("planter_control_thread");
  }
  return nullptr;
}
