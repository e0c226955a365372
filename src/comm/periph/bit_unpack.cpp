// Bit-packed value unpacking and packing.
#include "comm/periph/bit_unpack.h"

#include <algorithm>

namespace Comm {
namespace {

// Value index of width bits from packed, which holds every bit it asks for.
uint32_t packed_value(std::span<const uint8_t> packed, std::size_t index, unsigned width) {
  uint32_t value = 0;
  for (unsigned bit = 0; bit < width; ++bit) {
    const std::size_t position = index * width + bit;
    value |= static_cast<uint32_t>((packed[position / 8] >> (position % 8)) & 1u) << bit;
  }
  return value;
}

}  // namespace

void unpack_5bit_values(std::span<const uint8_t, 10> packed, std::span<uint8_t, 16> values) {
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint8_t>(packed_value(packed, i, 5));
}

void pack_5bit_values(std::span<const uint8_t, 16> values, std::span<uint8_t, 10> packed) {
  std::fill(packed.begin(), packed.end(), uint8_t{0});
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (unsigned bit = 0; bit < 5; ++bit) {
      const std::size_t position = i * 5 + bit;
      packed[position / 8] = static_cast<uint8_t>(packed[position / 8] | (((values[i] >> bit) & 1u) << (position % 8)));
    }
  }
}

void unpack_14bit_values(std::span<const uint8_t, 14> packed, std::span<uint16_t, 8> values) {
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(packed_value(packed, i, 14));
}

}  // namespace Comm
