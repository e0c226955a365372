// The logging configuration: the logging properties file, overrides that
// win over it, and the switch that enables all named-logger output.
#pragma once

#include <memory>
#include <string>

namespace veltrin::logging {

class LoggingProperties {
 public:
  LoggingProperties();
  ~LoggingProperties();
  LoggingProperties(const LoggingProperties&) = delete;
  LoggingProperties& operator=(const LoggingProperties&) = delete;

  // Reads the property file (a missing file reads as empty), applies the
  // overrides and configures the library's loggers from the result.
  LoggingProperties& load(const std::string& file_name);
  LoggingProperties& setProperty(const std::string& key, const std::string& value);

  bool isEnabled() const;
  void setEnabled(bool enabled);

 private:
  struct Record;
  std::unique_ptr<Record> record_;
};

// The process-wide configuration, created and loaded from
// "log4cplus.properties" on first use.
LoggingProperties& logging_properties();

// Shuts the library's logger hierarchy down once; from then on every logger
// operation does nothing.
void shutdown();
bool isShutDown();

}  // namespace veltrin::logging
