// Little-endian fields of one to three bytes inside a row module's
// configuration payload, read and written bit by bit. A value is stored in
// the field's width (its low bits); the other bits of the field are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

// Bits [first_bit, first_bit + bits) of the `width`-byte field (1 to 4) at `offset`.
inline uint32_t srm_field(std::span<const uint8_t> payload, std::size_t offset, std::size_t width, int first_bit = 0,
                          int bits = -1) {
  uint32_t field = 0;
  for (std::size_t i = 0; i < width; ++i) field |= static_cast<uint32_t>(payload[offset + i]) << (8 * i);
  if (bits < 0) bits = static_cast<int>(8 * width) - first_bit;
  const uint32_t mask = bits >= 32 ? ~0u : (1u << bits) - 1u;
  return (field >> first_bit) & mask;
}

inline void set_srm_field(std::span<uint8_t> payload, std::size_t offset, std::size_t width, int first_bit, int bits,
                          int64_t value) {
  const uint32_t mask = (bits >= 32 ? ~0u : (1u << bits) - 1u) << first_bit;
  uint32_t field = srm_field(payload, offset, width, 0, static_cast<int>(8 * width));
  field = (field & ~mask) | ((static_cast<uint32_t>(static_cast<uint64_t>(value)) << first_bit) & mask);
  for (std::size_t i = 0; i < width; ++i) payload[offset + i] = static_cast<uint8_t>(field >> (8 * i));
}

inline void set_srm_u8(std::span<uint8_t> payload, std::size_t offset, int64_t value) {
  set_srm_field(payload, offset, 1, 0, 8, value);
}

inline void set_srm_u16(std::span<uint8_t> payload, std::size_t offset, int64_t value) {
  set_srm_field(payload, offset, 2, 0, 16, value);
}

inline void set_srm_bit(std::span<uint8_t> payload, std::size_t offset, int bit, bool on) {
  set_srm_field(payload, offset, 1, bit, 1, on ? 1 : 0);
}

}  // namespace Comm
