/*
 * Holds the process-wide logging configuration and the one-time shut-down of log4cplus. The first
 * call of logging_properties builds a static holder, which loads the default file; its destructor
 * shuts the library down at exit. Overrides are kept apart from the file's values and merged in on
 * each load. The shut-down flag is separate from the enabled switch and is never cleared.
 */
#include "logging/logging_properties.h"

#include <log4cplus/configurator.h>
#include <log4cplus/helpers/property.h>
#include <log4cplus/logger.h>

#include <atomic>
#include <fstream>

namespace veltrin::logging {
namespace {

constexpr char kDefaultPropertiesFile[] = "log4cplus.properties";

std::atomic<bool> logging_shut_down{false};

void load_logging_properties(LoggingProperties& properties) { properties.load(kDefaultPropertiesFile); }

// Runs the shut-down at process exit unless the program did it earlier.
struct ConfigurationHolder {
  LoggingProperties properties;
  // Runs while the static in logging_properties() is being initialized, so load must not call that
  // function: re-entering it is undefined.
  ConfigurationHolder() { load_logging_properties(properties); }
  ~ConfigurationHolder() { shutdown(); }
};

}  // namespace

struct LoggingProperties::Record {
  bool enabled = true;
  log4cplus::helpers::Properties overrides;
};

LoggingProperties::LoggingProperties() : record_(std::make_unique<Record>()) {}

LoggingProperties::~LoggingProperties() = default;

LoggingProperties& LoggingProperties::load(const std::string& file_name) {
  // A missing file reads as an empty set, without the library's complaint.
  std::ifstream file(file_name);
  log4cplus::helpers::Properties merged;
  if (file) merged = log4cplus::helpers::Properties(file);
  // Copied after the file's keys so that an override replaces a file value of the same key.
  for (const log4cplus::tstring& key : record_->overrides.propertyNames()) {
    merged.setProperty(key, record_->overrides.getProperty(key));
  }
  log4cplus::PropertyConfigurator configurator(merged, log4cplus::Logger::getDefaultHierarchy());
  configurator.configure();
  return *this;
}

// Only recorded here; the library sees it at the next load.
LoggingProperties& LoggingProperties::setProperty(const std::string& key, const std::string& value) {
  record_->overrides.setProperty(key, value);
  return *this;
}

bool LoggingProperties::isEnabled() const { return record_->enabled; }

void LoggingProperties::setEnabled(bool enabled) { record_->enabled = enabled; }

LoggingProperties& logging_properties() {
  static ConfigurationHolder holder;
  return holder.properties;
}

void shutdown() {
  // exchange lets just the first caller through, so an explicit shut-down and the one at exit do
  // not both reach the library.
  if (logging_shut_down.exchange(true)) return;
  log4cplus::Logger::shutdown();
}

bool isShutDown() { return logging_shut_down.load(); }

}  // namespace veltrin::logging
