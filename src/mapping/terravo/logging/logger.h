// The logger every object of the soil-map feature is handed (not owned):
// a line is written only when its level is at most the logger's threshold.
// Levels: 1 for errors, 5 for traces.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace logging {

inline constexpr int32_t kLogError = 1;
inline constexpr int32_t kLogTrace = 5;

class ILogger {
 public:
  virtual ~ILogger() = default;
  [[gnu::format(printf, 3, 0)]] virtual void log(int32_t level, const char* format, va_list arguments) = 0;

  void set_level(int32_t level) { level_ = level; }
  int32_t level() const { return level_; }
  [[gnu::format(printf, 2, 3)]] void log_error(const char* format, ...);
  [[gnu::format(printf, 2, 3)]] void log_trace(const char* format, ...);

 private:
  int32_t level_ = 2;
};

// Swallows every line.
class NullLogger : public ILogger {
 public:
  [[gnu::format(printf, 3, 0)]] void log(int32_t level, const char* format, va_list arguments) override;
};

}  // namespace logging
