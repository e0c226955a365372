// A base that gives an object a logger name of its own.
#pragma once

#include <memory>
#include <string>

namespace veltrin::logging {

struct LoggableImpl {
  std::string name;
};

class Loggable {
 public:
  explicit Loggable(const std::string& name);

  std::string getLoggerName() const;
  void setLoggerName(const std::string& name);

 private:
  std::shared_ptr<LoggableImpl> impl_;
};

}  // namespace veltrin::logging
