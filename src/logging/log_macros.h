// The one way code writes through a named logger: the message is built in
// a string stream only when the logger is enabled for the level.
//
//   VLOG(logger_, 5, "Opening firmware: " << path);
#pragma once

#include <sstream>

#include "logging/logger.h"

#define VLOG(logger, level, message)                                     \
  do {                                                                   \
    if ((logger).isEnabledFor(level)) {                                  \
      std::ostringstream vlog_message_;                                  \
      vlog_message_ << message;                                          \
      (logger).log(level, vlog_message_.str(), __PRETTY_FUNCTION__, __LINE__); \
    }                                                                    \
  } while (0)
