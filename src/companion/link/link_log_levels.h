// The program's log levels (logging/logger.h) that the link's lines use.
#pragma once

namespace veltrin::mfi {

inline constexpr unsigned kLinkErrorLevel = 2;
inline constexpr unsigned kLinkWarningLevel = 3;
inline constexpr unsigned kLinkInfoLevel = 4;

}  // namespace veltrin::mfi
