// The pixels of one 256 x 256 tile: bytes (pixel (px, py) at index
// py * 256 + px, 1-bit pixels least significant bit first), or one value
// for every pixel.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "geo/tiles/segment.h"

namespace veltrin::mapping {

inline constexpr uint32_t kTileSide = 256;

// Bytes of one tile's pixels.
constexpr uint32_t tile_bytes(uint32_t bits_per_pixel) { return bits_per_pixel * 8192u; }

struct TileData {
  TileData(Segment bytes, uint32_t bits_per_pixel);
  // Every pixel has value; the segment has the length but no bytes.
  TileData(uint32_t value, uint32_t length, uint32_t bits_per_pixel);

  // Sets every pixel; the data must have bytes.
  void fill(uint32_t pixel_value);
  // Whether every pixel has one value, and which.
  bool is_solid(uint32_t& pixel_value) const;
  // ORs source into these pixels; overlap, when given, first gains the
  // pixels set in both.
  void merge(const TileData& source, TileData* overlap);

  bool busy = false;
  Segment segment;
  uint32_t bits_per_pixel = 0;
  bool solid = false;
  uint32_t value = 0;
  // Set on solid data once its tile holds bytes in its place: a reader
  // holding it takes the tile's data again.
  std::atomic<bool> replaced = false;
};

// Whether bits_per_pixel is a depth the pixel reads know.
constexpr bool readable_depth(uint32_t bits_per_pixel) {
  return bits_per_pixel == 1 || bits_per_pixel == 8 || bits_per_pixel == 16 || bits_per_pixel == 32;
}

// The pixel at index (row * 256 + column) of a whole tile's bytes at depth
// Bits (1, 8, 16 or 32); the caller keeps index inside the bytes.
template <uint32_t Bits>
inline uint32_t stored_tile_pixel(const uint8_t* bytes, uint32_t index) {
  static_assert(readable_depth(Bits));
  if constexpr (Bits == 1) {
    uint32_t word;
    std::memcpy(&word, bytes + (index / 32) * 4, sizeof word);
    return (word >> (index & 31)) & 1u;
  } else if constexpr (Bits == 8) {
    return bytes[index];
  } else if constexpr (Bits == 16) {
    uint16_t unit;
    std::memcpy(&unit, bytes + index * 2, sizeof unit);
    return unit;
  } else {
    uint32_t word;
    std::memcpy(&word, bytes + index * 4, sizeof word);
    return word;
  }
}

// Whether data holds bytes for every pixel of its tile at bits_per_pixel, a
// readable depth: stored_tile_pixel may read any of them.
inline bool holds_whole_tile(const TileData& data, uint32_t bits_per_pixel) {
  return data.segment.data != nullptr && readable_depth(bits_per_pixel) &&
         data.segment.length >= tile_bytes(bits_per_pixel);
}

// The stored pixel at index (row * 256 + column) of data's bytes at
// bits_per_pixel (callers take a solid tile's value themselves); 0 for another depth,
// without bytes, or when the bytes are too short to hold it.
inline uint32_t read_tile_pixel(const TileData& data, uint32_t index, uint32_t bits_per_pixel) {
  const uint8_t* bytes = data.segment.data;
  const uint32_t length = data.segment.length;
  if (bytes == nullptr) return 0;
  switch (bits_per_pixel) {
    case 1:
      return (index / 32) * 4 + 4 > length ? 0 : stored_tile_pixel<1>(bytes, index);
    case 8:
      return index < length ? stored_tile_pixel<8>(bytes, index) : 0;
    case 16:
      return uint64_t{index} * 2 + 2 > length ? 0 : stored_tile_pixel<16>(bytes, index);
    case 32:
      return uint64_t{index} * 4 + 4 > length ? 0 : stored_tile_pixel<32>(bytes, index);
    default:
      return 0;
  }
}

}  // namespace veltrin::mapping
