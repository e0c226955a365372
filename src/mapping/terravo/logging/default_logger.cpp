/*
 * Fixes a logger's threshold from the option at construction; log then filters, formats and queues
 * each line against it.
 */
#include "mapping/terravo/logging/default_logger.h"

#include <string>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace terravo::logging {
namespace {

// Traces have level 5, so a threshold of 5 lets them through and 4 drops them, while errors at
// level 1 pass both.
constexpr int32_t kTerravoDebugLevel = 5;
constexpr int32_t kTerravoQuietLevel = 4;

}  // namespace

DefaultLogger::DefaultLogger() { set_level(opt::d_terravo != 0 ? kTerravoDebugLevel : kTerravoQuietLevel); }

void DefaultLogger::log(int32_t level, const char* format, va_list arguments) {
  // Tested before formatting, so a dropped line costs no string work.
  if (level > this->level() || format == nullptr) return;
  std::string text;
  vstring_printf(&text, format, arguments);
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
}

TVLoggerFactory& TVLoggerFactory::instance() {
  // Constructed on the first call, and only once even when several threads arrive together.
  static TVLoggerFactory factory;
  return factory;
}

DefaultLogger* TVLoggerFactory::create_logger() const { return new DefaultLogger(); }

}  // namespace terravo::logging
