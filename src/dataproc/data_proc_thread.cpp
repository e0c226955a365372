#include "dataproc/data_proc_thread.h"

#include <memory>

#include "config/field_map_folder.h"
#include "config_manager/config_loading.h"
#include "dataproc/data_proc_events.h"
#include "dataproc/performance_reporting.h"
#include "event/event_bus.h"
#include "event/initializer_registry.h"
#include "fieldmap/field_map_decompressor.h"
#include "fieldmap/field_map_jobs.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

int hardware_platform = 0;
int hardware_version = -1;

StopFlag &data_proc_stop_flag() {
  static StopFlag flag;
  return flag;
}

void data_proc_thread_request_stop() { data_proc_stop_flag().request(); }

void start_field_map_services() {
  veltrin::event::InitializerRegistry::instance().initializeAll();
  veltrin::event::EventBus::instance().publish(
      std::make_shared<veltrin::event::FieldMapCompressorInitEvent>());
  if (opt::enable_decompression)
    start_field_map_decompressor({kFieldMapDataFolder}, kFieldMapDataFolder);
}

void stop_field_map_services() {
  veltrin::event::InitializerRegistry::instance().deinitializeAll();
  stop_field_map_jobs();
}

gpointer data_proc_thread(gpointer) {
  ThreadComm::load_configuration_at_startup();
  start_field_map_services();
  PerformanceReporting performance(get_monotonic_time_us());
  while (!data_proc_stop_flag().requested()) {
    while (void *command = ThreadComm::data_proc_in_pop())
      release_data_proc_packet(command);
    if (void *packet = ThreadComm::wait_data_comm_packet())
      release_packet(packet);
    if (auto event = performance.step(get_monotonic_time_us()))
      veltrin::event::EventBus::instance().publish(event);
  }
  stop_field_map_services();
  return nullptr;
}
