// CRC-16/CCITT-FALSE (polynomial 0x1021, initial value 0xFFFF, no
// reflection, no final XOR): the checksum of the module links, their packet
// headers and the firmware images. Table-free: four shift-and-XOR steps a byte.
#pragma once

#include <cstdint>
#include <span>

inline constexpr uint16_t kCrc16Initial = 0xFFFF;

// Updates a running CRC with one byte.
constexpr void crc16_ccitt_update(uint8_t byte, uint16_t& crc) {
  unsigned value = ((crc >> 8) | (crc << 8)) & 0xFFFFu;
  value ^= byte;
  value ^= (value & 0xFFu) >> 4;
  value ^= (value << 12) & 0xFFFFu;
  value ^= ((value & 0xFFu) << 5) & 0xFFFFu;
  crc = static_cast<uint16_t>(value);
}

// The CRC of the bytes; 0xFFFF for none.
uint16_t crc16_ccitt(std::span<const uint8_t> bytes);

// The CRC of 16-bit words, each entering high byte first whatever the memory order.
uint16_t crc16_ccitt_words(std::span<const uint16_t> words);
