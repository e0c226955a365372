// Unpacking and packing of the row bus's bit-packed values, least
// significant bit first: value i of width w is bits w*i to w*i + w - 1 of
// the packed bytes.
#pragma once

#include <cstdint>
#include <span>

namespace Comm {

// 16 values of 5 bits from 10 bytes.
void unpack_5bit_values(std::span<const uint8_t, 10> packed, std::span<uint8_t, 16> values);
// 8 values of 14 bits from 14 bytes.
void unpack_14bit_values(std::span<const uint8_t, 14> packed, std::span<uint16_t, 8> values);
// The low 5 bits of 16 values into 10 bytes.
void pack_5bit_values(std::span<const uint8_t, 16> values, std::span<uint8_t, 10> packed);

}  // namespace Comm
