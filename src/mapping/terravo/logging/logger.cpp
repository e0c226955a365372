/*
 * Packs variadic arguments into a va_list for the virtual log, at a fixed level. The threshold is
 * not tested here, so an override of log has to do it.
 */
#include "mapping/terravo/logging/logger.h"

namespace logging {

void ILogger::log_error(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  log(kLogError, format, arguments);
  va_end(arguments);
}

void ILogger::log_trace(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  log(kLogTrace, format, arguments);
  va_end(arguments);
}

void NullLogger::log(int32_t, const char*, va_list) {}

}  // namespace logging
