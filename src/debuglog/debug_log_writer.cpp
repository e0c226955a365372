/*
 * A single thread pops the queued records, turns them into text and gathers it in unwritten_ until
 * a piece is large enough to write. Output goes to the configured log file or, for a limited
 * period, to the detailed system log, and control records in the same queue switch between them.
 * Files are opened only when a record needs one. Starting and closing the writer share a mutex,
 * and closing waits until everything queued earlier has been handled.
 */
#include "debuglog/debug_log_writer.h"

#include <log4cplus/logger.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "options/version.h"
#include "platform/clock.h"
#include "platform/debugger_output.h"
#include "platform/local_time.h"
#include "thread_comm/message_pool.h"

namespace {

constexpr char kLogFolder[] = "./log";
constexpr char kDetailedLogPath[] = "./log/Orvane_DetailedSystemLog.txt";

// Atomic because it may be set while the writer thread reads it; the release store and acquire
// load make what was prepared before setting it visible to that thread.
std::atomic<DetailedLogListener> detailed_log_listener{nullptr};

void tell_detailed_log_change(DetailedLogChange change) {
  if (const DetailedLogListener listener = detailed_log_listener.load(std::memory_order_acquire)) listener(change);
}

}  // namespace

void set_detailed_log_listener(DetailedLogListener listener) {
  detailed_log_listener.store(listener, std::memory_order_release);
}

DebugLogWriter::~DebugLogWriter() { close_file(); }

void DebugLogWriter::emit(const std::string& text) {
  unwritten_ += text;
  if (opt::d_flush_log || unwritten_.size() >= kWritePiece) write_unwritten();
}

void DebugLogWriter::write_unwritten() {
  // The note goes in front of the waiting text, which puts it where the lost lines would have
  // stood.
  if (dropped_lines_ > 0) {
    char note[160];
    std::snprintf(note, sizeof note, DLOG_TS "Debug log: %" PRId64 " lines could not be written\n",
                  get_current_time_us(), dropped_lines_);
    unwritten_.insert(0, note);
    dropped_lines_ = 0;
  }
  std::FILE* out = output();
  // ::write bypasses the stdio buffer, so anything still in it must go out first to keep the
  // order.
  std::fflush(out);
  const int fd = fileno(out);
  std::size_t done = 0;
  while (done < unwritten_.size()) {
    const ssize_t written = ::write(fd, unwritten_.data() + done, unwritten_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // Other failures end the loop without losing text: only the written part is erased, and the
    // rest waits for the next write or retry.
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  unwritten_.erase(0, done);
  // Bounds the memory used while the output refuses text. All of the rest is dropped, and its
  // newlines are counted for the next note.
  if (unwritten_.size() > kUnwrittenLimit) {
    dropped_lines_ += std::count(unwritten_.begin(), unwritten_.end(), '\n');
    unwritten_.clear();
  }
}

void DebugLogWriter::close_file() {
  // Written first, because the waiting text belongs to the file about to be closed.
  write_unwritten();
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

void DebugLogWriter::switch_detailed_off() {
  detailed_on_ = false;
  opt::d_detailed_log = saved_detailed_log_;
  log4cplus::Logger::getRoot().setLogLevel(saved_root_level_);
  tell_detailed_log_change(DetailedLogChange::switched_off);
  // The file stays open until this marker comes back through the queue, so lines queued before it
  // still reach the detailed log. The line posted after it goes to the normal output.
  debug_log_post_control(DEBUG_LOG_DETAILED_CLOSED);
  debug_printf(DLOG_TS "Detailed system log disabled\n", get_current_time_us());
}

void DebugLogWriter::switch_detailed_on(int64_t now) {
  char line[160];
  std::snprintf(line, sizeof line, DLOG_TS "Detailed system log enabled for %s\n", now / 1000, kOrvVersion);
  // Emitted before the close, so the announcement ends up in the output used until now.
  emit(line);
  close_file();
  detailed_on_ = true;
  // Runs only while the detailed log is off, so the saved values are the normal ones and not those
  // set below.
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
  // With file_ still null, the next record that needs output tries again.
  if (file_ == nullptr) return;
  emit(std::string("---- Log Started - Version ") + kOrvVersion + " - " + local_ctime_text(std::time(nullptr)));
}

void DebugLogWriter::open_log_file() {
  gchar* folder = g_path_get_dirname(opt::d_logfile);
  const bool created = g_mkdir_with_parents(folder, 0777) == 0;
  if (!created) std::printf("ERROR: could not create log directory %s\n", folder);
  g_free(folder);
  if (!created) return;
  if (opt::d_clear_logfile) {
    std::remove(opt::d_logfile);
    // Cleared after the first removal, so opening the file again later in the run appends to it.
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

void DebugLogWriter::debug_log_write(DebugLogRecord* record, int64_t now) {
  // The period is checked only when a record arrives, so a quiet queue keeps the detailed log on
  // for longer.
  if (detailed_on_ && (record->type == DEBUG_LOG_DETAILED_OFF || now - detailed_start_ > kDetailedLogPeriodUs)) {
    switch_detailed_off();
  }
  if (!detailed_on_) {
    // Returns before open_output(), so the marker opens no file. If the detailed log was switched
    // on again before the marker arrived, the marker is ignored and the file stays open.
    if (record->type == DEBUG_LOG_DETAILED_CLOSED) {
      close_file();
      tell_detailed_log_change(DetailedLogChange::closed);
      return;
    }
    if (record->type == DEBUG_LOG_DETAILED_ON) switch_detailed_on(now);
  }
  if (record->type == DEBUG_LOG_FLUSH) {
    close_file();
    return;
  }
  open_output();

  switch (record->type) {
    case DEBUG_LOG_LINE: {
      const auto* line = reinterpret_cast<DebugLogLine*>(record);
      const std::string text = line->to_string(*line);
      emit(text);
      if (debugger_attached()) debugger_output(text.c_str());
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
    // Refused text is tried again while no record comes.
    DebugLogRecord* record =
        writer.unwritten().empty() ? debug_log_pop() : debug_log_pop_within(DebugLogWriter::kRetryMs);
    // Only the timed pop, used while refused text is waiting, returns null.
    if (record == nullptr) {
      writer.retry();
      continue;
    }
    // Read now because the record must not be touched after release_packet.
    const bool closing = record->type == DEBUG_LOG_FLUSH;
    writer.debug_log_write(record, get_monotonic_time_us());
    release_packet(record);
    if (closing) return nullptr;
  }
}

bool debug_log_start_writer(GError** error) {
  std::lock_guard<std::mutex> lock(writer_mutex);
  // A second start while a writer runs counts as success and leaves error untouched.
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
  // Queued behind all earlier lines, so the writer handles those before it ends. The join is made
  // under the lock, which the writer thread itself does not take.
  debug_log_post_control(DEBUG_LOG_FLUSH);
  g_thread_join(writer_thread);
  writer_thread = nullptr;
}
