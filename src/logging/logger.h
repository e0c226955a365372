// A named logger of the logging library with the program's level numbers:
// 1 fatal, 2 error, 3 warning, 4 info, 5 debug, 6 and 7 trace; 0 and every
// value above 7 switch the logger off.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace log4cplus {
class Logger;
}

namespace veltrin::logging {

class Logger {
 public:
  explicit Logger(const std::string& name);
  Logger(const Logger& other);
  Logger& operator=(const Logger& other);
  virtual ~Logger();

  // False once logging is shut down or while named-logger output is
  // disabled; otherwise the library's test for the level.
  bool isEnabledFor(unsigned level) const;

  // Hands a built message to the library; callers test isEnabledFor first.
  void log(unsigned level, const std::string& message, const char* source, int line) const;

  // The logger's own level (not an inherited one); 0 when it has none.
  unsigned getLogLevel() const;
  void setLogLevel(unsigned level);
  std::string getName() const;

  // Attaches a new appender of a registered class; unknown names do nothing.
  void addAppender(const std::string& appender_class);

  static std::vector<Logger> getCurrentLoggers();

 private:
  explicit Logger(const log4cplus::Logger& library_logger);

  std::unique_ptr<log4cplus::Logger> logger_;
};

// Library level numbers of the program's levels, and back.
int library_level(unsigned program_level);
unsigned program_level(int library_level);

}  // namespace veltrin::logging
