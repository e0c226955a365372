// The program's log levels (logging/logger.h) that the lines of the link
// and of the services above it use.
#pragma once

namespace veltrin::mfi {

inline constexpr unsigned kLinkErrorLevel = 2;
inline constexpr unsigned kLinkWarningLevel = 3;
inline constexpr unsigned kLinkInfoLevel = 4;
inline constexpr unsigned kLinkTraceLevel = 6;

}  // namespace veltrin::mfi
