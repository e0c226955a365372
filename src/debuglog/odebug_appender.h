// A logging-library appender that queues each event's message text into the
// debug log as "<time>: <message>\n".
#pragma once

#include <log4cplus/appender.h>

class ODebugAppender : public log4cplus::Appender {
 public:
  ODebugAppender();
  ~ODebugAppender() override;
  void close() override;

 protected:
  void append(const log4cplus::spi::InternalLoggingEvent& event) override;
};
