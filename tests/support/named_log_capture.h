// Collects what one named logger writes while a test runs; the logger's own
// level is set for the test and cleared again afterwards.
#pragma once

#include <log4cplus/appender.h>
#include <log4cplus/logger.h>
#include <log4cplus/spi/loggingevent.h>

#include <mutex>
#include <string>
#include <vector>

#include "logging/logger.h"

class NamedLogCapture {
 public:
  struct Record {
    std::string message;
    std::string source;
    int line = 0;
  };

  NamedLogCapture(const std::string& logger_name, unsigned level)
      : logger_(logger_name), library_logger_(log4cplus::Logger::getInstance(logger_name)) {
    logger_.setLogLevel(level);
    library_logger_.addAppender(shared_);
  }
  ~NamedLogCapture() {
    library_logger_.removeAppender(shared_);
    logger_.setLogLevel(0);
  }
  NamedLogCapture(const NamedLogCapture&) = delete;
  NamedLogCapture& operator=(const NamedLogCapture&) = delete;

  // The records since the last call, oldest first.
  std::vector<Record> take_records() { return appender_->take(); }
  // Their messages only.
  std::vector<std::string> take() {
    std::vector<std::string> messages;
    for (Record& record : take_records()) messages.push_back(std::move(record.message));
    return messages;
  }

 private:
  class Appender : public log4cplus::Appender {
   public:
    ~Appender() override { destructorImpl(); }
    void close() override {}
    std::vector<Record> take() {
      std::lock_guard<std::mutex> hold(mutex_);
      std::vector<Record> taken;
      taken.swap(records_);
      return taken;
    }

   protected:
    void append(const log4cplus::spi::InternalLoggingEvent& event) override {
      std::lock_guard<std::mutex> hold(mutex_);
      records_.push_back(Record{event.getMessage(), event.getFile(), event.getLine()});
    }

   private:
    std::mutex mutex_;
    std::vector<Record> records_;
  };

  veltrin::logging::Logger logger_;
  log4cplus::Logger library_logger_;
  Appender* appender_ = new Appender;  // owned by shared_
  log4cplus::SharedAppenderPtr shared_{appender_};
};
