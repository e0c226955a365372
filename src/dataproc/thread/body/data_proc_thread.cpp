/*
 * Runs the data processing thread and starts and stops the field-map services. The thread function
 * keeps its services on its own stack for the whole run and shares one stop flag with whoever
 * requests the end.
 */
#include "dataproc/thread/body/data_proc_thread.h"

#include <memory>

#include "config/field_data/field_map_folder.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/program_links/program_cycle_services.h"
#include "event/event_bus.h"
#include "event/initializer_registry.h"
#include "fieldmap/field_map_decompressor.h"
#include "fieldmap/field_map_jobs.h"
#include "options/options.h"

int hardware_platform = 0;
int hardware_version = -1;

// Built on first use, so a stop requested before the thread runs reaches the same flag.
StopFlag& data_proc_stop_flag() {
  static StopFlag flag;
  return flag;
}

void data_proc_request_stop() { data_proc_stop_flag().request(); }

void start_field_map_services() {
  veltrin::event::InitializerRegistry::instance().initializeAll();
  // The initializers have already run when this event goes out.
  veltrin::event::EventBus::instance().publish(std::make_shared<veltrin::event::FieldMapCompressorInitEvent>());
  if (opt::enable_decompression) start_field_map_decompressor({kFieldMapDataFolder}, kFieldMapDataFolder);
}

void stop_field_map_services() {
  veltrin::event::InitializerRegistry::instance().deinitializeAll();
  stop_field_map_jobs();
}

gpointer data_proc_thread(gpointer) {
  ProgramCycleServices services;
  run_data_proc(services, data_proc_stop_flag());
  return nullptr;
}
