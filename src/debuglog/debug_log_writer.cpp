#include "debuglog/debug_log_writer.h"

#include <log4cplus/logger.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "options/version.h"
#include "platform/clock.h"
#include "platform/debugger_output.h"
#include "thread_comm/message_pool.h"

namespace {

constexpr char kLogFolder[] = "./log";
constexpr char kDetailedLogPath[] = "./log/Orvane_DetailedSystemLog.txt";
constexpr std::size_t kLineBufferSize = 1024;

std::atomic<DetailedLogListener> detailed_log_listener{nullptr};

void tell_detailed_log_change(DetailedLogChange change) {
  if (const DetailedLogListener listener = detailed_log_listener.load(std::memory_order_acquire)) listener(change);
}

}  // namespace

void set_detailed_log_listener(DetailedLogListener listener) {
  detailed_log_listener.store(listener, std::memory_order_release);
}

DebugLogWriter::~DebugLogWriter() { close_file(); }

void DebugLogWriter::close_file() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void DebugLogWriter::switch_detailed_off() {
  detailed_on_ = false;
  opt::d_detailed_log = saved_detailed_log_;
  log4cplus::Logger::getRoot().setLogLevel(saved_root_level_);
  tell_detailed_log_change(DetailedLogChange::switched_off);
  debug_log_post_control(DEBUG_LOG_DETAILED_CLOSED);
  debug_printf(DLOG_TS "Detailed system log disabled\n", get_current_time_us());
}

void DebugLogWriter::switch_detailed_on(int64_t now) {
  std::fprintf(output(), DLOG_TS "Detailed system log enabled for %s\n", now / 1000, kOrvVersion);
  close_file();
  detailed_on_ = true;
  saved_detailed_log_ = opt::d_detailed_log;
  log4cplus::Logger root = log4cplus::Logger::getRoot();
  saved_root_level_ = root.getLogLevel();
  opt::d_detailed_log = 1;
  root.setLogLevel(log4cplus::INFO_LOG_LEVEL);
  tell_detailed_log_change(DetailedLogChange::switched_on);
  detailed_start_ = now;
}

void DebugLogWriter::open_detailed_log() {
  if (g_mkdir_with_parents(kLogFolder, 0777) != 0) {
    debug_printf(DLOG_TS "Error creating log directory (%s).\n", get_current_time_us(), kLogFolder);
    return;
  }
  file_ = std::fopen(kDetailedLogPath, "a");
  if (file_ == nullptr) return;
  if (opt::d_flush_log) std::setvbuf(file_, nullptr, _IOLBF, kLineBufferSize);
  const std::time_t now = std::time(nullptr);
  char date[64];
  ctime_r(&now, date);
  std::fprintf(file_, "---- Log Started - Version %s - %s", kOrvVersion, date);
}

void DebugLogWriter::open_log_file() {
  gchar* folder = g_path_get_dirname(opt::d_logfile);
  const bool created = g_mkdir_with_parents(folder, 0777) == 0;
  if (!created) std::printf("ERROR: could not create log directory %s\n", folder);
  g_free(folder);
  if (!created) return;
  if (opt::d_clear_logfile) {
    std::remove(opt::d_logfile);
    opt::d_clear_logfile = 0;
  }
  file_ = std::fopen(opt::d_logfile, "a");
}

void DebugLogWriter::open_output() {
  if (file_ != nullptr) return;
  if (detailed_on_) {
    open_detailed_log();
  } else if (opt::d_logfile != nullptr) {
    open_log_file();
  }
}

void DebugLogWriter::write(DebugLogRecord* record, int64_t now) {
  if (detailed_on_ &&
      (record->type == DEBUG_LOG_DETAILED_OFF || now - detailed_start_ > kDetailedLogPeriodUs)) {
    switch_detailed_off();
  }
  if (!detailed_on_) {
    if (record->type == DEBUG_LOG_DETAILED_CLOSED) {
      close_file();
      tell_detailed_log_change(DetailedLogChange::closed);
      return;
    }
    if (record->type == DEBUG_LOG_DETAILED_ON) switch_detailed_on(now);
  }
  if (record->type == DEBUG_LOG_CLOSE) {
    std::fflush(output());
    close_file();
    return;
  }
  open_output();

  switch (record->type) {
    case DEBUG_LOG_LINE: {
      const auto* line = reinterpret_cast<DebugLogLine*>(record);
      line->print(output(), *line);
      if (debugger_attached()) debugger_output(line->to_string(*line).c_str());
      if (opt::d_flush_log) std::fflush(output());
      break;
    }
    default:
      break;
  }
}

namespace {

// The running writer thread, if any; the queue has one consumer, so a
// second writer never starts while one runs.
std::mutex writer_mutex;
GThread* writer_thread = nullptr;

}  // namespace

gpointer debug_logging_thread(gpointer) {
  DebugLogWriter writer;
  for (;;) {
    DebugLogRecord* record = debug_log_pop();
    const bool closing = record->type == DEBUG_LOG_CLOSE;
    writer.write(record, get_monotonic_time_us());
    release_packet(record);
    if (closing) return nullptr;
  }
}

bool debug_log_start_writer(GError** error) {
  std::lock_guard<std::mutex> lock(writer_mutex);
  if (writer_thread != nullptr) return true;
  writer_thread = g_thread_try_new("debug-log", debug_logging_thread, nullptr, error);
  if (writer_thread == nullptr) return false;
  // Queued under the lock, so always ahead of the close that ends this writer.
  g_log(nullptr, G_LOG_LEVEL_MESSAGE, "starting logging thread");
  return true;
}

void debug_log_close() {
  std::lock_guard<std::mutex> lock(writer_mutex);
  if (writer_thread == nullptr) return;
  debug_log_post_control(DEBUG_LOG_CLOSE);
  g_thread_join(writer_thread);
  writer_thread = nullptr;
}
