/*
 * Runs the data processing thread from startup to shutdown. Startup loads the configuration,
 * settles companion communication, migrates the field directories and starts the field map
 * services. Each loop turn then empties the command inbox, waits for a data communication packet
 * and runs the performance step. Other threads end the loop through a shared stop flag, after
 * which the services are stopped.
 */
#include "dataproc/thread/data_proc_thread.h"

#include <memory>

#include "config/field_map_folder.h"
#include "config/display_config.h"
#include "config_manager/backlight.h"
#include "config_manager/companion_comm.h"
#include "config_manager/config_loading.h"
#include "config_manager/demo_config.h"
#include "config_manager/display_settings.h"
#include "config_manager/system_info.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/thread/performance_reporting.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "event/initializer_registry.h"
#include "fieldmap/field_map_decompressor.h"
#include "fieldmap/field_map_jobs.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/pooled_inbox.h"
#include "thread_comm/thread_inboxes.h"

int hardware_platform = 0;
int hardware_version = -1;

// The function-local static is built on first use, so all callers share one flag and none depends
// on the order in which source files are initialized.
StopFlag &data_proc_stop_flag() {
  static StopFlag flag;
  return flag;
}

// Only sets the flag; the thread notices when it next tests the loop condition, after finishing
// its current turn.
void data_proc_thread_request_stop() { data_proc_stop_flag().request(); }

void start_field_map_services() {
  veltrin::event::InitializerRegistry::instance().initializeAll();
  // Published after initializeAll(), so any handler an initializer registers is in place to get
  // the event.
  veltrin::event::EventBus::instance().publish(
      std::make_shared<veltrin::event::FieldMapCompressorInitEvent>());
  if (opt::enable_decompression)
    start_field_map_decompressor({kFieldMapDataFolder}, kFieldMapDataFolder);
}

void stop_field_map_services() {
  veltrin::event::InitializerRegistry::instance().deinitializeAll();
  stop_field_map_jobs();
}

// Companion communication stays off when the settings or the process say so.
void disable_companion_on_startup() {
  DisplayConfig display;
  get_display_config(&display);
  // Communication is never switched on here: when setting and process both agree, the function
  // leaves things as they are. A setting of 1 with an inactive process still ends in the disabling
  // call.
  if (display.companion_comm_enabled != 0 && ThreadComm::companion_comm_active()) return;
  debug_printf(DLOG_TS "Disabling companion app on startup\n", get_current_time_us());
  ThreadComm::set_companion_comm_enabled(0);
}

void handle_command(void *command, ThreadComm::DemoConfigFollower &demo_config) {
  const int32_t type = packet_type(command);
  // Demo mode and its field decide the configuration in use.
  if (type == PROC_CMD_CHANGE_FIELD || data_proc_packet_carries_config(type))
    demo_config.on_config_changed(ThreadComm::system_info().demo);
  // The cast to the light packet is valid only behind this type check.
  if (type == PROC_CMD_AMBIENT_LIGHT)
    ThreadComm::update_backlight(nullptr, false, static_cast<const DataProcLightPacket *>(command)->volts);
}

gpointer data_proc_thread(gpointer) {
  ThreadComm::load_configuration_at_startup();
  disable_companion_on_startup();
  FieldConfig::migrate_field_data_directories();
  start_field_map_services();
  PerformanceReporting performance(get_monotonic_time_us());
  ThreadComm::DemoConfigFollower demo_config;
  while (!data_proc_stop_flag().requested()) {
    // Commands are drained before the wait, so a configuration change takes effect before the next
    // packet. This inner loop does not test the stop flag: commands already queued are still
    // handled after a stop request.
    while (void *command = ThreadComm::data_proc_in_pop()) {
      handle_command(command, demo_config);
      release_data_proc_packet(command);
    }
    // At most one packet is taken per turn; a null result just moves on to the performance step.
    if (void *packet = ThreadComm::wait_data_comm_packet())
      release_packet(packet);
    if (auto event = performance.step(get_monotonic_time_us()))
      veltrin::event::EventBus::instance().publish(event);
  }
  stop_field_map_services();
  // The true argument marks the end of backlight work, and the 0.0 is no light reading.
  ThreadComm::update_backlight(nullptr, true, 0.0f);
  return nullptr;
}
