// HEX text of bytes placed at any 32-bit address, for the image family tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "comm/firmware/hex_text.h"

// One run of bytes at an address.
struct HexPiece {
  uint32_t address;
  std::vector<uint8_t> bytes;
};

// The data records of the pieces in order (16 bytes a record at most, none
// across a 64 KiB boundary), each preceded by an extended address record
// when its upper address changes, then the end record.
inline std::string hex_text_of(const std::vector<HexPiece>& pieces) {
  std::string text;
  int upper = 0;
  for (const HexPiece& piece : pieces) {
    std::size_t i = 0;
    while (i < piece.bytes.size()) {
      const uint32_t address = piece.address + static_cast<uint32_t>(i);
      const std::size_t room = 0x10000 - (address & 0xFFFF);
      std::size_t take = piece.bytes.size() - i;
      if (take > 16) take = 16;
      if (take > room) take = room;
      if (static_cast<int>(address >> 16) != upper) {
        upper = static_cast<int>(address >> 16);
        text += hex_upper_line(upper);
      }
      text += hex_line(0, static_cast<int>(address & 0xFFFF),
                       std::vector<uint8_t>(piece.bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                            piece.bytes.begin() + static_cast<std::ptrdiff_t>(i + take)));
      i += take;
    }
  }
  return text + hex_end_line();
}

// count bytes first, first + 1, ...
inline std::vector<uint8_t> counting_bytes(std::size_t count, uint8_t first) {
  std::vector<uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// The HEX address of a byte of a 24-bit instruction image (three kept bytes
// of every four).
inline uint32_t family_instruction_address(uint32_t start, std::size_t index) {
  return start + static_cast<uint32_t>(4 * (index / 3) + index % 3);
}
