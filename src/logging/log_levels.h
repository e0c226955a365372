// The program's level numbers of the named loggers (logger.h), by name.
#pragma once

namespace veltrin::logging::level {

inline constexpr unsigned kFatal = 1;
inline constexpr unsigned kError = 2;
inline constexpr unsigned kWarn = 3;
inline constexpr unsigned kInfo = 4;
inline constexpr unsigned kDebug = 5;
inline constexpr unsigned kTrace = 6;

}  // namespace veltrin::logging::level
