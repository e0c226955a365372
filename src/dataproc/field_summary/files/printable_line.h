// The part of a line of the counters and summary files that is read: the
// leading run of printable ASCII.
#pragma once

#include <cstddef>
#include <string_view>

inline std::string_view printable_ascii_prefix(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c > 0x7e) return line.substr(0, i);
  }
  return line;
}
