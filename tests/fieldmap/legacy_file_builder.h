// Builders of older field-map files for the reader's tests: a header of
// key=value lines and records of any version laid out byte by byte, every
// field zero unless given.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian bytes.
struct LeBytes {
  std::string bytes;

  LeBytes& u8(uint32_t v) {
    bytes.push_back(static_cast<char>(v));
    return *this;
  }
  LeBytes& u16(uint32_t v) { return u8(v).u8(v >> 8); }
  LeBytes& u32(uint32_t v) { return u16(v).u16(v >> 16); }
  LeBytes& f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  LeBytes& f64(double v, bool high_first = false) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return high_first ? u32(bits >> 32).u32(bits) : u32(bits).u32(bits >> 32);
  }
  LeBytes& raw(const std::string& more) {
    bytes += more;
    return *this;
  }
  LeBytes& zeros(std::size_t n) {
    bytes.append(n, '\0');
    return *this;
  }
};

// "[Field Map]" header with the lines given, then "[Data]".
inline std::string legacy_header(const std::vector<std::string>& lines) {
  std::string text = "[Field Map]\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "[Data]\n";
}

struct OldRecord {
  int version = 16;
  int rows = 0;
  double latitude = 0;
  // Versions -1 and 0: 16 bytes per row (old row block); from 1: 8 per row.
  std::string row_block;
  // Versions 2 and 3: 16 bytes per row; from 4: 32 per entry.
  std::string rum_block;
  int rum_count = 0;
  // From version 11.
  uint8_t lintrel_status = 0;
  std::string lintrel_blocks;
};

inline std::string old_record_bytes(const OldRecord& r) {
  LeBytes b;
  b.u32(1).u32(0).u32(0).f64(r.latitude, r.version == -1).f64(0, r.version == -1).f32(0).u16(0);
  if (r.version < 4) {
    b.u16(r.rows);
  } else {
    b.u8(r.rows).u8(r.rum_count).u8(0).u8(0).u16(0).u16(0).u16(0).u32(0).u16(0).u8(0).u8(0).f32(0).u32(0).u32(0);
  }
  const std::size_t row_block_size = r.version <= 0 ? 16u * r.rows : 8u * r.rows;
  b.raw(r.row_block.empty() ? std::string(row_block_size, '\0') : r.row_block);
  if (r.version == 2 || r.version == 3) b.raw(r.rum_block.empty() ? std::string(16u * r.rows, '\0') : r.rum_block);
  if (r.version >= 4) b.raw(r.rum_block);
  b.zeros(6u * r.rows);
  if (r.version >= 4) b.zeros(6u * r.rows);
  if (r.version >= 3) b.zeros(16);
  if (r.version >= 10) b.zeros(36);
  if (r.version >= 11) {
    b.zeros(r.version >= 13 ? 15 + 48 : 15);
    b.u8(r.lintrel_status).raw(r.lintrel_blocks);
  }
  return b.bytes;
}
