// The writer side of the debug log: one thread pops the queued records,
// formats them and writes them to the log file (option d_logfile) or
// standard output, and to the debugger output, until it is closed. It also
// runs the detailed system log, a 60-second period of info-level logging
// into "./log/Orvane_DetailedSystemLog.txt". Text the output refuses (a full
// drive) is kept and written before the next line once the output takes it
// again; past kUnwrittenLimit it is dropped, and a line then says how many
// lines were lost.
#pragma once

#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct DebugLogRecord;

class DebugLogWriter {
 public:
  static constexpr int64_t kDetailedLogPeriodUs = 60000000;
  // Text kept while the output refuses it.
  static constexpr std::size_t kUnwrittenLimit = 1 << 20;
  // Without d_flush_log, text is written in pieces of this size.
  static constexpr std::size_t kWritePiece = 4096;
  // How long the writer thread waits before it tries refused text again.
  static constexpr int64_t kRetryMs = 200;

  DebugLogWriter() = default;
  ~DebugLogWriter();
  DebugLogWriter(const DebugLogWriter&) = delete;
  DebugLogWriter& operator=(const DebugLogWriter&) = delete;

  // Handles one record; now is the program clock in microseconds. A flush
  // record flushes the output and closes the file. The record stays the
  // caller's to release.
  void debug_log_write(DebugLogRecord* record, int64_t now);

  bool detailed_log_on() const { return detailed_on_; }
  // The text the output has refused so far.
  const std::string& unwritten() const { return unwritten_; }
  // Tries the refused text again.
  void retry() { write_unwritten(); }

 private:
  std::FILE* output() const { return file_ != nullptr ? file_ : stdout; }
  // Writes text after what is still unwritten, at once with d_flush_log.
  void emit(const std::string& text);
  void write_unwritten();
  void close_file();
  void switch_detailed_off();
  void switch_detailed_on(int64_t now);
  void open_output();
  void open_detailed_log();
  void open_log_file();

  std::FILE* file_ = nullptr;
  bool detailed_on_ = false;
  int64_t detailed_start_ = 0;
  int saved_detailed_log_ = 0;
  int saved_root_level_ = 0;
  std::string unwritten_;
  int64_t dropped_lines_ = 0;
};

// What the detailed system log did: switched on, switched off (its file is
// closed once the writer reaches the close record that follows), closed.
enum class DetailedLogChange { switched_on, switched_off, closed };

// Told on the writer thread of each change of the detailed system log. The
// program installs one at start-up; while none is, nobody is told.
using DetailedLogListener = void (*)(DetailedLogChange change);
void set_detailed_log_listener(DetailedLogListener listener);

// The writer thread body: writes records until a flush record, then closes
// its file and returns.
gpointer debug_logging_thread(gpointer);

// Creates the writer thread unless it runs already. False, with *error set,
// when the thread cannot be created.
bool debug_log_start_writer(GError** error);

// Ends the writer: returns once everything queued before the call has been
// written, the output flushed and the log file closed, and the thread has
// ended. At once when no writer runs. Records queued afterwards wait for the
// next start.
void debug_log_close();
