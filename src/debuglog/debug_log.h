// The deferred debug log. debug_printf copies its format pointer, the time
// and the argument values into a pooled record and queues it; the writer
// thread formats and writes it later, so a call costs no formatting and no
// I/O. Formats must be constant texts beginning with DLOG_TS, and the first
// argument is the wall-clock time (get_current_time_us):
//
//   debug_printf(DLOG_TS "Received signal %d\n", get_current_time_us(), signum);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "debuglog/debug_log_record.h"
#include "platform/log_format.h"

// Returns the payload of a new record of size bytes (node header included)
// from the debug-log pool; the caller fills it and queues it.
void* debug_log_alloc(std::size_t size);

// Queues a filled record for the writer.
void debug_log_post(void* record);

// Queues a control record that carries nothing but its type.
void debug_log_post_control(DebugLogType type);

// The writer's pop: waits without limit while the queue is empty.
DebugLogRecord* debug_log_pop();
// The same waiting at most timeout_ms; null when nothing came.
DebugLogRecord* debug_log_pop_within(int64_t timeout_ms);

// Queues "+++ TS: name = <program clock in ms>ms".
void debug_log_timestamp(const char* name);

// Asks the writer to switch the detailed system log on or off.
void debug_log_set_detailed(bool on);


namespace debuglog {

template <typename... Args>
void post_line(const char* format, int64_t time, const Args&... args) {
  std::array<std::size_t, string_count<stored_t<Args>...>()> lengths{};
  [[maybe_unused]] std::size_t* measured = lengths.data();
  std::size_t size = sizeof(void*) * 2 + sizeof(DebugLogLine);
  ((size += packed_size<stored_t<Args>>(args, measured)), ...);
  auto* line = static_cast<DebugLogLine*>(debug_log_alloc(size));
  line->header.type = DEBUG_LOG_LINE;
  line->format = format;
  line->print = &print_line<stored_t<Args>...>;
  line->to_string = &line_to_string<stored_t<Args>...>;
  line->time = time;
  [[maybe_unused]] unsigned char* out = line->arguments();
  [[maybe_unused]] const std::size_t* stored = lengths.data();
  ((out = pack<stored_t<Args>>(out, args, stored)), ...);
  debug_log_post(line);
}

// Never called: lets the compiler check each call's format against its arguments.
[[gnu::format(printf, 1, 2)]] inline int check_format(const char*, ...) { return 0; }

}  // namespace debuglog

#define debug_printf(...) \
  (static_cast<void>(sizeof(::debuglog::check_format(__VA_ARGS__))), ::debuglog::post_line(__VA_ARGS__))
