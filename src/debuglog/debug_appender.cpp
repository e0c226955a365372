/*
 * Gives log4cplus and GLib messages one way into the deferred debug log.
 */
#include "debuglog/debug_appender.h"

#include <glib.h>
#include <log4cplus/logger.h>
#include <log4cplus/loglevel.h>

#include "debuglog/debug_log.h"
#include "debuglog/odebug_appender.h"
#include "platform/clock.h"

namespace {

void glib_log_to_debug_log(const gchar* /*domain*/, GLogLevelFlags /*level*/, const gchar* message, gpointer) {
  // The text is passed as an argument and not as the format, so percent signs in it print as they
  // are.
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), message);
}

}  // namespace

void init_debug_appender() {
  log4cplus::SharedAppenderPtr appender(new ODebugAppender);
  appender->setName(LOG4CPLUS_TEXT("ODEBUG"));
  log4cplus::Logger root = log4cplus::Logger::getRoot();
  root.addAppender(appender);
  // The detailed system log lowers this to info while it is on.
  root.setLogLevel(log4cplus::FATAL_LOG_LEVEL);
  g_log_set_handler(nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                    glib_log_to_debug_log, nullptr);
}
