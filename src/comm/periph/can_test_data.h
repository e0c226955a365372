// The data of the two CAN test messages the display sends a module: the
// test start with its two values, and the numbered echo of a burst.
#pragma once

#include <array>
#include <cstdint>

namespace Comm {

// Byte 0: 1 when value_a is above 0; bytes 1-2 and 3-4: the low 16 bits of
// each value, little-endian.
constexpr std::array<uint8_t, 5> can_test_start_data(int32_t value_a, int32_t value_b) {
  const auto a = static_cast<uint16_t>(value_a);
  const auto b = static_cast<uint16_t>(value_b);
  return {static_cast<uint8_t>(value_a > 0 ? 1 : 0), static_cast<uint8_t>(a), static_cast<uint8_t>(a >> 8),
          static_cast<uint8_t>(b), static_cast<uint8_t>(b >> 8)};
}

// Bytes 0-3: the sequence number, little-endian; bytes 4-7: 0.
constexpr std::array<uint8_t, 8> can_test_sequence_data(uint32_t sequence) {
  return {static_cast<uint8_t>(sequence),
          static_cast<uint8_t>(sequence >> 8),
          static_cast<uint8_t>(sequence >> 16),
          static_cast<uint8_t>(sequence >> 24),
          0,
          0,
          0,
          0};
}

}  // namespace Comm
