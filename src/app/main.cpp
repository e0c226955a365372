// The entry point: the fixed orders of start-up and shut-down.
#include <glib.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/area_links.h"
#include "app/service_factory.h"
#include "app/signal_handler.h"
#include "app/start_up_subscribers.h"
#include "app/worker_threads.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "dataproc/system_info/companion_link_stats.h"
#include "dataproc/thread/program_links/companion_stats_mailbox.h"
#include "dataproc/thread/body/data_proc_thread.h"
#include "dataproc/thread/program_links/mapping_thread_link.h"
#include "debuglog/debug_appender.h"
#include "debuglog/debug_log.h"
#include "debuglog/debug_log_writer.h"
#include "event/event_bus.h"
#include "event/initializer.h"
#include "config_manager/staged_restore.h"
#include "fieldmap/usb_drive.h"
#include "gui/window/gui_toolkit.h"
#include "gui/gui_data/gui_data.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "io/disk_usage.h"
#include "logging/logging_properties.h"
#include "options/options.h"
#include "options/version.h"
#include "platform/clock.h"
#include "platform/clock_source.h"
#include "syslog/system_event_log.h"
#include "util/threading/background_jobs.h"

namespace {

constexpr char kDataFolder[] = "./data";
constexpr char kHybridCatalogueFile[] = "./hybrids/hybrids.hydb";
constexpr char kLoggingPropertiesFile[] = "./log4cplus.properties";

void configure_logging() {
  veltrin::logging::LoggingProperties& properties = veltrin::logging::logging_properties();
  properties.load(kLoggingPropertiesFile);
  properties.setEnabled(opt::common_logging == 1);
}

void shut_down_logging() {
  if (!veltrin::logging::isShutDown()) veltrin::logging::shutdown();
}

bool mapping_thread_left_running() {
  const MappingThreadLink* link = mapping_thread_link();
  return link != nullptr && link->left_running();
}

// How long the end waits for the background jobs still running (a
// screenshot being saved, a file list being read).
constexpr std::chrono::seconds kBackgroundJobsWait{5};

// The program's other threads have stopped and saved what they keep; a
// thread that would not stop still uses the objects a normal return
// destroys, so the process ends here.
[[noreturn]] void end_with_thread_running(const char* which) {
  debug_printf(DLOG_TS "oRv application done, %s still running.\n", get_current_time_us(), which);
  debug_log_close();
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  // Until the log is closed, SIGINT and SIGTERM only ask the main loop to
  // end: one during start-up ends it as soon as it runs, later ones are
  // logged and otherwise ignored.
  install_signal_sources();
  Service::ServiceFactory::instance() = std::make_unique<ServiceImpl::ServiceFactoryImpl>();
  const bool have_display = gui_init_toolkit(&argc, &argv);
  init_debug_appender();
  parse_command_line(&argc, &argv);
  if (opt::d_gui_expose_visual) gui_show_debug_updates();
  configure_logging();
  syslog_create();
  gui_apply_resource_settings();

  if (opt::version) {
    g_log(nullptr, G_LOG_LEVEL_MESSAGE, "Veltrin oRv Application v%s", kOrvVersion);
    std::printf("Veltrin oRv Application v%s\n", kOrvVersion);
    return 0;
  }

  if (!have_display) {
    std::fprintf(stderr, "orvane: cannot open display %s\n", g_getenv("DISPLAY") != nullptr ? g_getenv("DISPLAY") : "");
    return 1;
  }

  debug_printf(DLOG_TS "Starting oRv v%s\n", get_current_time_us(), kOrvVersion);
  hardware_platform = 0;
  hardware_version = -1;
  debug_printf(DLOG_TS "Hardware platform = %i, version = %i\n", get_current_time_us(), hardware_platform,
               hardware_version);
  if (g_mkdir_with_parents(kDataFolder, 0777) != 0) {
    debug_printf(DLOG_TS "Error creating data directory (%s).\n", get_current_time_us(), kDataFolder);
  }
  // A restore staged before the restart, before the configuration loads.
  apply_staged_restore();
  // The data drive holds the working folder; 0 when it cannot be measured.
  const double storage_usage = measure_disk_usage(".").value_or(DiskUsage{}).used_fraction * 100.0;
  debug_printf(DLOG_TS "SD Card Usage: %.0f%%\n", get_current_time_us(), storage_usage);

  install_area_links();
  // Before the configuration is loaded, whose crops and hybrids it names.
  veltrin::config::open_hybrid_database(kHybridCatalogueFile);
  // Subscribed until the event bus shuts down.
  std::shared_ptr<DataProc::MFIStatsSubscriber> companion_stats =
      DataProc::MFIStatsSubscriber::create(program_companion_link_stats(), system_clock_source());
  // Registered before data processing starts, which runs their passes; they
  // leave the registry when main returns.
  std::vector<std::unique_ptr<veltrin::event::Initializer>> start_up_subscribers;
  add_start_up_subscribers(start_up_subscribers);
  if (!opt::d_gui_stress && !start_threads()) {
    std::printf("Threads failed to start, returning from main\n");
    stop_threads();
    debug_log_close();
    remove_signal_sources();
    return 1;
  }

  if (opt::d_threads) {
    debug_printf(DLOG_TS "THREADS: made it past mic_button_init\n", get_current_time_us());
    debug_printf(DLOG_TS "THREADS: calling initialize_windows\n", get_current_time_us());
  }
  Gui::create_gui_data();
  Gui::initialize_windows();
  if (opt::d_threads) debug_printf(DLOG_TS "THREADS: starting gtk_main()\n", get_current_time_us());
  gui_run_main_loop();

  debug_printf(DLOG_TS "GTK main loop done.\n", get_current_time_us());
  if (!opt::d_gui_stress) {
    stop_threads();
    if (mapping_thread_left_running()) end_with_thread_running("its mapping control thread");
  }
  // Nothing starts a background job any more: the main loop has ended.
  if (threading::wait_for_background_jobs(kBackgroundJobsWait) > 0) end_with_thread_running("a background job");
  if (!opt::d_gui_stress) Gui::destroy_windows();
  Gui::destroy_gui_data();
  Gui::release_fonts();
  companion_stats.reset();
  veltrin::event::EventBus::instance().shutdown();
  shut_down_logging();
  debug_printf(DLOG_TS "Closing log file...\n", get_current_time_us());
  if (!opt::x86) unmount_usb();
  debug_printf(DLOG_TS "oRv application done.\n", get_current_time_us());
  // The writer thread ends here: nothing writes the log while the process exits.
  debug_log_close();
  remove_signal_sources();
  gui_leave_lock();
  xmlCleanupParser();  // last: no thread parses any more
  return 0;
}
