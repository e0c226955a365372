#include "app/worker_threads.h"

#include <libxml/parser.h>

#include <cstdio>

#include "io/safe_xml_input.h"
#include "audio/audio_thread.h"
#include "comm/link/data_comm_thread.h"
#include "companion/remote_display.h"
#include "config_manager/config_file_lock.h"
#include "config_manager/config_manager.h"
#include "datalog/data_logging_thread.h"
#include "dataproc/thread/body/data_proc_thread.h"
#include "dataproc/planter_control/planter_control_thread.h"
#include "debuglog/debug_log.h"
#include "debuglog/debug_log_writer.h"
#include "fieldmap/field_map_requests.h"
#include "fieldmap/file_copy.h"
#include "gui/window/gui_toolkit.h"
#include "network/network_thread.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/system_event_log.h"
#include "util/file_write_gate.h"

namespace {

constexpr gint64 kJoinerPollUs = 50000;

// One joinable worker: how it is started and how it is told to stop.
struct Worker {
  const char* thread_name;
  const char* start_line;
  const char* failure_text;  // printed with ": <reason>"
  GThreadFunc body;
  StopFlag* stop_flag;  // null for a thread stopped by a request
  GThread* handle;
};

enum WorkerIndex { SYSLOG, DATA_COMM, DATA_PROC, AUDIO, NETWORK, PLANTER_CONTROL, DATA_LOGGING, WORKER_COUNT };

Worker workers[WORKER_COUNT] = {
    {"syslog", DLOG_TS "THREADS: Starting system event log thread\n", "Failed to create system event log thread",
     syslog_thread, nullptr, nullptr},
    {"data-comm", DLOG_TS "THREADS: Starting data comm thread\n", "Failed to create data communications thread",
     data_comm_thread, &data_comm_stop_flag(), nullptr},
    {"data-proc", DLOG_TS "THREADS: Starting data proc thread\n", "Failed to create data processing thread",
     data_proc_thread, &data_proc_stop_flag(), nullptr},
    {"audio", DLOG_TS "THREADS: Starting audio thread\n", "Failed to create audio thread", audio_thread,
     &audio_stop_flag(), nullptr},
    {"network", DLOG_TS "THREADS: Starting network thread\n", "Failed to create network thread", network_thread,
     &network_stop_flag(), nullptr},
    {"planter-control", DLOG_TS "THREADS: Starting planter control thread\n",
     "Failed to create planter control thread", planter_control_thread, &planter_control_stop_flag(), nullptr},
    {"data-logging", DLOG_TS "THREADS: Starting logging thread\n", "Failed to create logging thread",
     data_logging_thread, &data_logging_stop_flag(), nullptr},
};

// Logs a constant line whose only conversion is the time.
void log_now(const char* format) { debuglog::post_line(format, get_current_time_us()); }

// Logs the line before the wait, runs the stop step, waits, logs the line after.
template <typename StopStep>
void stop_and_join(Worker& worker, const char* waiting_line, StopStep stop_step, const char* done_line) {
  if (worker.handle == nullptr) return;
  log_now(waiting_line);
  stop_step();
  create_joiner_thread(worker.handle);
  worker.handle = nullptr;
  log_now(done_line);
}

struct JoinerRecord {
  GThread* thread;
  GMutex mutex;
  GCond cond;
  int done;
};

gpointer joiner_thread(gpointer data) {
  auto* record = static_cast<JoinerRecord*>(data);
  g_thread_join(record->thread);
  g_mutex_lock(&record->mutex);
  record->done = 1;
  g_cond_broadcast(&record->cond);
  g_mutex_unlock(&record->mutex);
  return nullptr;
}

}  // namespace

void create_joiner_thread(GThread* thread, ThreadCreator create) {
  gui_leave_lock();
  JoinerRecord record{thread, {}, {}, 0};
  g_mutex_init(&record.mutex);
  g_cond_init(&record.cond);
  GThread* joiner = create("joiner", joiner_thread, &record, nullptr);
  if (joiner == nullptr) {
    log_now(DLOG_TS "Failed to create joiner thread\n");
  } else {
    g_thread_unref(joiner);
    bool done = false;
    while (!done) {
      g_main_context_iteration(nullptr, FALSE);
      const gint64 deadline = g_get_monotonic_time() + kJoinerPollUs;
      g_mutex_lock(&record.mutex);
      if (!record.done) g_cond_wait_until(&record.cond, &record.mutex, deadline);
      done = record.done != 0;
      g_mutex_unlock(&record.mutex);
    }
  }
  // The joiner's last touch of the record is the unlock above.
  g_mutex_clear(&record.mutex);
  g_cond_clear(&record.cond);
  gui_enter_lock();
}

int start_threads(ThreadCreator create) {
  // Once per process: the parser's thread state lives until the process ends.
  static const bool xml_ready = [] {
    xmlInitParser();
    return register_safe_xml_input();
  }();
  if (!xml_ready) log_now(DLOG_TS "THREADS: Failed to register XML handler\n");

  GError* error = nullptr;
  if (opt::d_threads) log_now(DLOG_TS "THREADS: Starting debug logging thread\n");
  if (!debug_log_start_writer(&error)) {
    std::fprintf(stderr, "Failed to create logging thread: %s\n", error->message);
    g_error_free(error);
    return 0;
  }
  ThreadComm::DUConfigManagerImpl::start();
  // The files a previous data processing shut-down closed take writers again.
  ThreadComm::config_file_lock().open();
  user_notes_file_gate().open();
  open_file_copy();
  // Data processing starts the field-map writer: copies asked of it meanwhile wait for it.
  set_field_map_writer_expected(true);

  for (Worker& worker : workers) {
    if (worker.stop_flag != nullptr) worker.stop_flag->clear();
    if (opt::d_threads) log_now(worker.start_line);
    worker.handle = create(worker.thread_name, worker.body, nullptr, &error);
    if (worker.handle == nullptr) {
      std::fprintf(stderr, "%s: %s\n", worker.failure_text, error != nullptr ? error->message : "unknown error");
      g_clear_error(&error);
      return 0;
    }
  }
  return 1;
}

void stop_threads() {
  log_now(DLOG_TS "Requesting thread shutdown\n");
  set_field_map_writer_expected(false);
  data_proc_request_stop();
  data_comm_request_stop();
  audio_thread_request_stop();
  network_thread_request_stop();
  remote_display_request_stop();

  auto nothing = [] {};
  stop_and_join(workers[DATA_PROC], DLOG_TS "Waiting for data processing thread...\n", nothing,
                DLOG_TS "Data processing thread done.\n");
  stop_and_join(workers[DATA_COMM], DLOG_TS "Waiting for data comm thread...\n", nothing,
                DLOG_TS "Data comm thread done.\n");
  stop_and_join(workers[AUDIO], DLOG_TS "Waiting for audio thread...\n", nothing, DLOG_TS "Audio thread done.\n");
  stop_and_join(workers[NETWORK], DLOG_TS "Waiting for network thread...\n", nothing,
                DLOG_TS "Network thread done.\n");
  stop_and_join(workers[PLANTER_CONTROL], DLOG_TS "Waiting for planter control thread...\n",
                planter_control_request_stop, DLOG_TS "Planter control thread done.\n");
  stop_and_join(workers[SYSLOG], DLOG_TS "Waiting for system log thread...\n", syslog_request_stop,
                DLOG_TS "System log thread done.\n");
  ThreadComm::DUConfigManagerImpl::stop();
  stop_and_join(workers[DATA_LOGGING], DLOG_TS "Waiting for logging thread...\n", data_logging_request_stop,
                DLOG_TS "Logging thread done.\n");
}
