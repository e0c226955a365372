// The soil-map feature's loggers that write to the debug log: errors
// always, traces only with the option d_terravo (read when one is made).
#pragma once

#include "mapping/terravo/logging/logger.h"

namespace terravo::logging {

class DefaultLogger : public ::logging::ILogger {
 public:
  DefaultLogger();
  // Formats the line and queues "<time in us>: <line>" for the debug log.
  [[gnu::format(printf, 3, 0)]] void log(int32_t level, const char* format, va_list arguments) override;
};

// The process's maker of default loggers.
class TVLoggerFactory {
 public:
  virtual ~TVLoggerFactory() = default;
  static TVLoggerFactory& instance();
  // A new logger that the caller owns.
  DefaultLogger* create_logger() const;

 private:
  TVLoggerFactory() = default;
};

}  // namespace terravo::logging
