// The hexadecimal pair decoding shared by the HEX file readers: of a pair
// that is not valid hexadecimal only the valid leading part counts ("4G"
// is 4, "G4" is 0).
#pragma once

#include <cstdint>

namespace Comm {

constexpr int hex_digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr uint8_t hex_pair_value(int first, int second) {
  const int high = hex_digit_value(first);
  if (high < 0) return 0;
  const int low = hex_digit_value(second);
  return static_cast<uint8_t>(low < 0 ? high : high * 16 + low);
}

}  // namespace Comm
