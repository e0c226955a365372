// The pixels of one 256 x 256 tile: bytes (pixel (px, py) at index
// py * 256 + px, 1-bit pixels least significant bit first), or one value
// for every pixel.
#pragma once

#include <cstdint>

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
};

}  // namespace veltrin::mapping
