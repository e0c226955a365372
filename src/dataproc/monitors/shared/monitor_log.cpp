/*
 * Formats the caller's arguments into one line, then prints it after the wall time; when disabled
 * it formats nothing.
 */
#include "dataproc/monitors/shared/monitor_log.h"

#include <cstdarg>
#include <string>

#include "debuglog/debug_log.h"
#include "util/string_printf.h"

void monitor_log(bool enabled, ClockSource& clock, const char* format, ...) {
  if (!enabled) return;
  std::string line;
  va_list args;
  va_start(args, format);
  vstring_printf(&line, format, args);
  va_end(args);
  debug_printf(DLOG_TS "%s\n", clock.wall_us(), line.c_str());
}
