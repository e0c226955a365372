// Building NMEA test sentences with their checksum.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// "$" body "*" and the two upper-case hexadecimal digits of the body's XOR.
inline std::string nmea(const std::string& body) {
  uint8_t sum = 0;
  for (const char c : body) sum ^= static_cast<uint8_t>(c);
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", sum);
  return "$" + body + "*" + digits;
}
