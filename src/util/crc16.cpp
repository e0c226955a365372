// CRC-16/CCITT-FALSE over byte and word sequences.
#include "util/crc16.h"

uint16_t crc16_ccitt(std::span<const uint8_t> bytes) {
  uint16_t crc = kCrc16Initial;
  for (const uint8_t byte : bytes) crc16_ccitt_update(byte, crc);
  return crc;
}

uint16_t crc16_ccitt_words(std::span<const uint16_t> words) {
  uint16_t crc = kCrc16Initial;
  for (const uint16_t word : words) {
    crc16_ccitt_update(static_cast<uint8_t>(word >> 8), crc);
    crc16_ccitt_update(static_cast<uint8_t>(word & 0xFF), crc);
  }
  return crc;
}
