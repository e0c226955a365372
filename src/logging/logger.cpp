/*
 * Wraps a log4cplus logger handle and translates between the program's level numbers and the
 * library's. Each operation first tests isShutDown, so late calls from destructors do not reach
 * the library. isEnabledFor also consults the process-wide switch, while log does not and relies
 * on the caller having asked.
 */
#include "logging/logger.h"

#include <log4cplus/helpers/property.h>
#include <log4cplus/logger.h>
#include <log4cplus/spi/factory.h>

#include "logging/logging_properties.h"

namespace veltrin::logging {

// Not fully reversible: 6 and 7 both become trace, which program_level gives back as 6.
int library_level(unsigned level) {
  switch (level) {
    case 1: return log4cplus::FATAL_LOG_LEVEL;
    case 2: return log4cplus::ERROR_LOG_LEVEL;
    case 3: return log4cplus::WARN_LOG_LEVEL;
    case 4: return log4cplus::INFO_LOG_LEVEL;
    case 5: return log4cplus::DEBUG_LOG_LEVEL;
    case 6:
    case 7: return log4cplus::TRACE_LOG_LEVEL;
    default: return log4cplus::OFF_LOG_LEVEL;
  }
}

unsigned program_level(int level) {
  switch (level) {
    case log4cplus::FATAL_LOG_LEVEL: return 1;
    case log4cplus::ERROR_LOG_LEVEL: return 2;
    case log4cplus::WARN_LOG_LEVEL: return 3;
    case log4cplus::INFO_LOG_LEVEL: return 4;
    case log4cplus::DEBUG_LOG_LEVEL: return 5;
    case log4cplus::TRACE_LOG_LEVEL: return 6;
    // Off, unset and in-between library levels all read as 0.
    default: return 0;
  }
}

Logger::Logger(const std::string& name)
    : logger_(std::make_unique<log4cplus::Logger>(log4cplus::Logger::getInstance(name))) {}

Logger::Logger(const log4cplus::Logger& library_logger)
    : logger_(std::make_unique<log4cplus::Logger>(library_logger)) {}

Logger::Logger(const Logger& other) : logger_(std::make_unique<log4cplus::Logger>(*other.logger_)) {}

Logger& Logger::operator=(const Logger& other) {
  // Rebinds the handle in place; copies refer to the same library logger, so a level set through
  // one shows in the others.
  if (this != &other) *logger_ = *other.logger_;
  return *this;
}

// Defined here because the header only forward-declares the library's class, which unique_ptr
// needs complete to delete.
Logger::~Logger() = default;

bool Logger::isEnabledFor(unsigned level) const {
  // The shut-down test comes first: at process exit the properties object may already be
  // destroyed. The first call that gets past it also loads the configuration.
  if (isShutDown() || !logging_properties().isEnabled()) return false;
  return logger_->isEnabledFor(library_level(level));
}

void Logger::log(unsigned level, const std::string& message, const char* source, int line) const {
  if (isShutDown()) return;
  logger_->log(library_level(level), message, source, line);
}

unsigned Logger::getLogLevel() const {
  if (isShutDown()) return 0;
  return program_level(logger_->getLogLevel());
}

void Logger::setLogLevel(unsigned level) {
  if (isShutDown()) return;
  logger_->setLogLevel(library_level(level));
}

std::string Logger::getName() const {
  if (isShutDown()) return std::string();
  return logger_->getName();
}

void Logger::addAppender(const std::string& appender_class) {
  if (isShutDown()) return;
  log4cplus::spi::AppenderFactory* factory = log4cplus::spi::getAppenderFactoryRegistry().get(appender_class);
  if (factory == nullptr) return;
  // The appender is made from empty properties, so it runs on its class's defaults.
  log4cplus::SharedAppenderPtr appender = factory->createObject(log4cplus::helpers::Properties());
  if (appender) logger_->addAppender(appender);
}

std::vector<Logger> Logger::getCurrentLoggers() {
  std::vector<Logger> loggers;
  if (isShutDown()) return loggers;
  for (const log4cplus::Logger& library_logger : log4cplus::Logger::getCurrentLoggers()) {
    // The constructor is private, so the object is built here; emplace_back could not reach it.
    loggers.push_back(Logger(library_logger));
  }
  return loggers;
}

}  // namespace veltrin::logging
