#include "debuglog/odebug_appender.h"

#include <log4cplus/spi/loggingevent.h>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

ODebugAppender::ODebugAppender() = default;

ODebugAppender::~ODebugAppender() { destructorImpl(); }

void ODebugAppender::close() {}

void ODebugAppender::append(const log4cplus::spi::InternalLoggingEvent& event) {
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), event.getMessage().c_str());
}
