#include "dataproc/data_proc_thread.h"

#include "config_manager/config_loading.h"

#include "dataproc/performance_reporting.h"
#include "event/event_bus.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

int hardware_platform = 0;
int hardware_version = -1;

StopFlag& data_proc_stop_flag() {
  static StopFlag flag;
  return flag;
}

void data_proc_thread_request_stop() { data_proc_stop_flag().request(); }

gpointer data_proc_thread(gpointer) {
  ThreadComm::load_configuration_at_startup();
  PerformanceReporting performance(get_monotonic_time_us());
  while (!data_proc_stop_flag().requested()) {
    while (void* command = ThreadComm::data_proc_in_pop()) release_data_proc_packet(command);
    if (void* packet = ThreadComm::wait_data_comm_packet()) release_packet(packet);
    if (auto event = performance.step(get_monotonic_time_us())) veltrin::event::EventBus::instance().publish(event);
  }
  return nullptr;
}
