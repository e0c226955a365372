// Test helper: file contents for transfers, their CRC, and whether a path
// exists.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "util/crc16.h"

namespace transfer_test {

inline std::string pattern_bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

inline uint16_t crc_of(const std::string& bytes) {
  return crc16_ccitt(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

inline bool path_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace transfer_test
